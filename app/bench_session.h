// The program as a benchmark drives it: Qt offscreen, message boxes taking their default answer and
// program starts recorded, the application state and its windows.
#pragma once

#include <QApplication>

#include "basic/scripted_session.h"
#include "frame/forms.h"
#include "main_parts.h"
#include "startup/application.h"
#include "windows/frm_opensave.h"

namespace kvml {

class BenchSession {
    // Made in this order, before the windows, and gone after them.
    struct Offscreen {
        Offscreen() { qputenv("QT_QPA_PLATFORM", "offscreen"); }
    };
    Offscreen offscreen_;
    int argc_;
    QApplication qt_;
    basic::ScriptedSession user_;
    basic::ScopedScript installed_{user_};

public:
    BenchSession(int argc, char** argv) : argc_(argc), qt_(argc_, argv) {}

    Application app;
    Forms forms{app};

private:
    bool programInstalled_ = (installProgram(forms), true);

public:

    // The scripted user that answers the boxes.
    basic::ScriptedSession& user() { return user_; }

    // The main window, loaded, shown and drawn.
    frmOpensave& showMain() {
        frmOpensave& window = forms.load<frmOpensave>();
        window.show();
        QApplication::processEvents();
        return window;
    }
};

}  // namespace kvml
