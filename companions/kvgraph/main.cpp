// kvgraph: charts what fills a directory. KVML starts it with "$#" (files) or "$%"
// (subdirectories) and the current directory.
#include <cstdio>
#include <iostream>

#include <QApplication>
#include <QPixmap>

#include "arguments.h"
#include "graph_window.h"
#include "ui/common_look.h"

// Reads the command line and finds the directory before QApplication exists, so that help and
// usage errors work without a display. The exit status is 2 for a usage error, otherwise what the
// event loop returns.
int main(int argc, char** argv) {
    kvgraph::Arguments arguments;
    kvgraph::Target target;
    try {
        arguments = kvgraph::parseArguments(std::vector<std::string>(argv + 1, argv + argc));
        if (arguments.help) {
            std::cout << kvgraph::usageText();
            return 0;
        }
        target = kvgraph::resolveTarget(arguments.path);
    } catch (const kvgraph::UsageError& e) {
        std::cerr << "kvgraph: " << e.what() << "\nTry 'kvgraph --help'.\n";
        return 2;
    }

    QApplication app(argc, argv);
    ui::applyApplicationLook();
    kvgraph::GraphWindow window(target.host, target.name, arguments.mode);
    if (!arguments.screenshot.empty()) {
        const QString file = QString::fromStdString(arguments.screenshot);
        // Connected before the count starts, so the signal cannot be missed. Saving ends the event
        // loop with 0 or 1; without a screenshot the program runs until its window is closed.
        QObject::connect(&window, &kvgraph::GraphWindow::countFinished, &app, [&window, &app, file] {
            const bool saved = window.grab().save(file, "PNG");
            if (!saved) std::cerr << "kvgraph: cannot save " << file.toStdString() << "\n";
            app.exit(saved ? 0 : 1);
        });
    }
    window.show();
    window.start();
    return app.exec();
}
