// kvml: the KV Marlin Apex file manager. Starts with its title window; `--script FILE` plays a
// script of user actions on the windows instead of waiting for a user, `--install-defaults`
// makes a program directory of defaults and the KVML.ini that names it (an installed kvml does that
// itself on its first start).
#include "basic/qt_dialogs.h"
#include "frame/forms.h"
#include "main_parts.h"
#include "script/script_driver.h"
#include "script/script_session.h"
#include "setup/install_defaults.h"
#include "shell/host_program_starter.h"
#include "startup/application.h"
#include "startup/start_argument.h"
#include "ui/common_look.h"
#include "windows/title.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

namespace {

const char kUsage[] =
    "Usage:\n"
    "  kvml [--] [DIR | FILE]    start the program, browsing DIR, or FILE's directory with FILE opened as\n"
    "                            a double-click opens it (a host path, or a DOS path such as C:\\DOCS);\n"
    "                            after --, a name that begins with - is a path too\n"
    "  kvml --script FILE [PATH] play the user actions in FILE offscreen and print what the program\n"
    "                            shows (message boxes, input boxes, program starts, printed controls);\n"
    "                            exits 1 at the first action that cannot be done (see the README)\n"
    "  kvml --install-defaults [DIR]\n"
    "                            make the program directory DIR (default $KVML_PROGRAM_DIR, else\n"
    "                            ~/Kvprog/System) with default setting files and the help, and write\n"
    "                            KVML.ini in the Windows directory when it is missing; an installed\n"
    "                            kvml does this itself when it starts without KVML.ini\n"
    "  kvml --version            print the version\n";

// Shows one of the program's windows by its design name, for scripts that look at windows no
// command of theirs opens yet; nullptr for a name that no feature added.
QWidget* showWindow(kvml::Forms& forms, const std::string& name) {
    if (!forms.has(name)) return nullptr;
    QWidget* window = &forms.load(name);
    window->show();
    return window;
}

} // namespace

int main(int argc, char** argv) {
    std::string scriptFile;
    bool install = false;
    std::string installDir;
    std::string startPath;  // kvml DIR or kvml FILE
    bool optionsEnded = false;  // after "--" every argument is a path, even "-rf.txt"
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (optionsEnded) {
            if (!startPath.empty()) {
                std::fprintf(stderr, "kvml: unknown argument %s\n%s", a.c_str(), kUsage);
                return 2;
            }
            startPath = a;
        } else if (a == "--") {
            optionsEnded = true;
        } else if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--version") {
            std::printf("kvml %s\n", KVML_VERSION);
            return 0;
        } else if (a == "--script" && i + 1 < argc) {
            scriptFile = argv[++i];
        } else if (a == "--install-defaults") {
            install = true;
            if (i + 1 < argc && argv[i + 1][0] != '-') installDir = argv[++i];
        } else if (a.starts_with("-") || !startPath.empty()) {
            std::fprintf(stderr, "kvml: unknown argument %s\n%s", a.c_str(), kUsage);
            return 2;
        } else {
            startPath = a;
        }
    }

    if (install) {
        auto dir = installDir.empty() ? kvml::setup::defaultProgramDirectory() : std::filesystem::path(installDir);
        return kvml::setup::installDefaults(dir, std::cout) ? 0 : 1;
    }

    std::ifstream script;
    if (!scriptFile.empty()) {
        script.open(scriptFile);
        if (!script) {
            std::fprintf(stderr, "kvml: cannot read %s\n", scriptFile.c_str());
            return 2;
        }
        if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }

    // A desktop user never runs --install-defaults: an installed kvml does it on its first start.
    kvml::setup::setUpFirstStart(std::cerr);

    QApplication qapp(argc, argv);
    QApplication::setApplicationName("KV Marlin");
    ui::applyApplicationLook();

    // Message boxes, input boxes and program starts: the real ones, or the script's.
    kvml::script::ScriptSession session([](const std::string& line) { std::cout << line << std::endl; });
    basic::QtDialogs dialogs;
    shell::HostProgramStarter starter;
    const bool scripted = !scriptFile.empty();
    if (scripted) {
        basic::SetCurrentDialogs(&session);
        basic::SetCurrentProgramStarter(&session);
    } else {
        basic::SetCurrentDialogs(&dialogs);
        basic::SetCurrentProgramStarter(&starter);
    }

    kvml::Application app;
    if (!startPath.empty()) {
        // The main window starts browsing where the path says (the title stage moves one up first).
        const kvml::StartArgument start = kvml::startArgument(startPath);
        if (!start.error.empty()) {
            std::fprintf(stderr, "kvml: %s\n", start.error.c_str());
            return 2;
        }
        app.startDirectory = start.directory;
        app.startOpen = start.file;
    }
    kvml::Forms forms(app);
    kvml::installProgram(forms);
    forms.load<kvml::title>().show();

    int status = 0;
    kvml::script::ScriptDriver driver(std::cout, session);
    if (scripted) {
        driver.setLoader([&forms](const std::string& name) { return showWindow(forms, name); });
        driver.start(script, [&status](int finished) {
            status = finished;
            QCoreApplication::exit(finished);
        });
    }
    int loop = qapp.exec();
    basic::SetCurrentDialogs(nullptr);
    basic::SetCurrentProgramStarter(nullptr);
    return scripted ? status : loop;
}
