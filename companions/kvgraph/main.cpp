// kvgraph: charts what fills a directory. KVML starts it with "$#" (files) or "$%"
// (subdirectories) and the current directory.
#include <unistd.h>

#include <cstdio>
#include <iostream>

#include <QApplication>
#include <QPixmap>
#include <QScreen>

#include "arguments.h"
#include "chart_text.h"
#include "graph_window.h"
#include "tally.h"
#include "ui/common_look.h"
#include "window_place.h"

// Exits with 2 for a usage error, and with 1 when a printed count cannot open its directory or a
// screenshot cannot be saved.
int main(int argc, char** argv) {
    kvgraph::Arguments arguments;
    kvgraph::Target target;
    try {
        arguments = kvgraph::parseArguments(std::vector<std::string>(argv + 1, argv + argc));
        if (arguments.help) {
            std::cout << kvgraph::usageText();
            return 0;
        }
        if (arguments.version) {
            std::cout << "kvgraph " << KVML_VERSION << "\n";
            return 0;
        }
        target = kvgraph::resolveTarget(arguments.path);
    } catch (const kvgraph::UsageError& e) {
        std::cerr << "kvgraph: " << e.what() << "\nTry 'kvgraph --help'.\n";
        return 2;
    }

    // Handled before QApplication is created, so printing needs no display.
    if (arguments.print) {
        const kvgraph::Tally tally = kvgraph::count(target.host, arguments.mode);
        std::cout << kvgraph::printedChart(kvgraph::chartRows(tally, target.name, arguments.measure),
                                           kvgraph::totalLine(tally, arguments.mode, arguments.measure));
        // Unreadable subdirectories do not change the exit code; only the counted directory itself
        // does.
        return tally.rootUnreadable ? 1 : 0;
    }

    QApplication app(argc, argv);
    ui::applyApplicationLook();
    // Declared after app and so destroyed first: the destructor stops and joins the worker while
    // the application still exists.
    kvgraph::GraphWindow window(target.host, target.name, arguments.mode);
    window.setMeasure(arguments.measure);
    if (!arguments.screenshot.empty()) {
        const QString file = QString::fromStdString(arguments.screenshot);
        // Connected before start(), so the signal cannot be missed. The handler ends the event
        // loop, and its code becomes the exit code.
        QObject::connect(&window, &kvgraph::GraphWindow::countFinished, &app, [&window, &app, file] {
            const bool saved = window.grab().save(file, "PNG");
            if (!saved) std::cerr << "kvgraph: cannot save " << file.toStdString() << "\n";
            app.exit(saved ? 0 : 1);
        });
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Only for a window meant for the user; a screenshot run skips the placing.
        const int step = kvgraph::takeWindowStep(kvgraph::windowStepDirectory(), ::getpid());
        window.move(kvgraph::windowPosition(screen->availableGeometry(), window.frameGeometry().size(), step));
    }
    window.show();
    // The results are queued calls, so they are handled once exec() runs the event loop.
    window.start();
    return app.exec();
}
