// Plays a script of user actions on the program's windows, by the windows' and controls' design
// names, and prints what the program shows. One action a line:
//
//   menu &Setup > &Check > Where &KVML.ini says the programs are
//   click Image1(15)          press, release, dblclick: the mouse on a control
//   select List5 "REPORT.DOC" dblclick List5 "REPORT.DOC": a list row by its text
//   type Text2 "c:\dosutil"   keys typed into a field
//   drop List5 "REPORT.DOC" on Image1(14)
//   answer msgbox ok          (ok, cancel, yes, no, abort, retry, ignore) for the next message box
//   answer input "27000"      cancel input: for the next input box
//   timer title.Timer1        the timer fires once (the window's Timer1_Timer)
//   wait 200                  the event loop runs for that many milliseconds
//   print caption Label58     (caption, text, items, visible, checked)
//   screenshot frmOpensave /tmp/main.png
//
// A control is named "Control" (looked for in the shown windows first) or "Window.Control". Texts
// with blanks go in double quotes (\" and \\ inside). Lines starting with # are comments.
#pragma once

#include "script_session.h"

#include <istream>
#include <ostream>
#include <string>
#include <vector>

class QObject;
class QWidget;

namespace kvml::script {

class ScriptDriver {
public:
    ScriptDriver(std::ostream& out, ScriptSession& session) : out_(out), session_(session) {}

    // Runs one line; false (with the reason printed) when it cannot.
    bool run(const std::string& line);
    // Runs every line; stops at the first that cannot run. 0 when all ran as scripted, 1 otherwise.
    int runAll(std::istream& script);

    static std::vector<std::string> words(const std::string& line, std::string& error);

private:
    bool fail(const std::string& why);
    QWidget* widget(const std::string& name);
    QObject* object(const std::string& name);
    bool menu(const std::string& path);
    bool mouse(const std::string& action, QWidget* target);
    bool listRow(const std::string& action, QWidget* list, const std::string& text);
    bool type(QWidget* field, const std::string& text);
    bool drop(QWidget* source, const std::string& entry, QWidget* target);
    bool timer(const std::string& name);
    bool print(const std::string& what, const std::string& name);
    bool screenshot(const std::string& window, const std::string& file);

    std::ostream& out_;
    ScriptSession& session_;
};

} // namespace kvml::script
