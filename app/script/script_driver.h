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
//   screenshot frmOpensave /tmp/main.png    (screen: the whole screen, with every window on it)
//   tip List5 "REPORT.DOC"    the pointer rests on a list row: prints the tooltip it shows
//   load AboutBox             shows a window the program has not opened (when the program allows it)
//   key Alt+F                 a key pressed on the active window (Enter, Escape, Tab, F1..F12, a letter,
//                             with Alt+, Ctrl+ or Shift+ before it)
//   programs run              program starts from here on really happen (they are always printed)
//
// A control is named "Control" (looked for in the shown windows first) or "Window.Control". A window
// of which several are open is its active instance, and "Window(n)" the n-th open one, counted from
// 1 in the order they were opened. Texts with blanks go in double quotes (\" for a quote inside, but
// where a backslash and a quote end the word and the rest of the line leaves no quote open, the
// backslash is the text's last letter: "C:\" is C:\; a backslash is otherwise taken as it stands). A line whose first non-blank is # is a comment, and so is what
// follows two blanks or a tab after the action's words.
// An action that opens a modal window goes on waiting in it; the next lines then act on that
// window until one of them closes it.
#pragma once

#include "script/script_session.h"

#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class QObject;
class QWidget;

namespace kvml::script {

class WindowLog;

class ScriptDriver {
public:
    ScriptDriver(std::ostream& out, ScriptSession& session);
    ~ScriptDriver();
    ScriptDriver(const ScriptDriver&) = delete;
    ScriptDriver& operator=(const ScriptDriver&) = delete;

    // Runs one line; false (with the reason printed) when it cannot.
    bool run(const std::string& line);
    // Runs every line; stops at the first that cannot run. 0 when all ran as scripted, 1 otherwise.
    // Needs no event loop of its own; a modal window opened by a line blocks until a later line
    // closes it, so use start() for scripts that open one.
    int runAll(std::istream& script);
    // Runs the lines from the event loop, one at a time, each next line also from inside a modal
    // window's loop; then calls `finished` with 0 or 1, as runAll returns.
    void start(std::istream& script, std::function<void(int)> finished);

    // Shows a window by its name for the `load` action; returns it, or nullptr for a name it does
    // not know.
    void setLoader(std::function<QWidget*(const std::string&)> loader) { loader_ = std::move(loader); }

    static std::vector<std::string> words(const std::string& line, std::string& error);

private:
    bool fail(const std::string& why);
    QWidget* widget(const std::string& name);
    QObject* object(const std::string& name);
    bool menu(const std::string& path);
    bool mouse(const std::string& action, QWidget* target);
    bool listRow(const std::string& action, QWidget* list, const std::string& text);
    bool type(QWidget* field, const std::string& text);
    bool key(const std::string& name);
    bool drop(QWidget* source, const std::string& entry, QWidget* target);
    bool timer(const std::string& name);
    bool print(const std::string& what, const std::string& name);
    bool screenshot(const std::string& window, const std::string& file);
    // The script ran out with `window` open and modal: it fails with a message naming it.
    void endedInModal(QWidget* window);
    static constexpr int kModalGrace = 300;  // milliseconds a modal window may take to close itself

    void step();
    void finish(int status);

    std::ostream& out_;
    ScriptSession& session_;
    std::function<QWidget*(const std::string&)> loader_;
    std::unique_ptr<WindowLog> log_; // the order windows were opened and activated in
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    // The modal window that was up when each line being run began: a line runs inside the one
    // before it only when that one has opened a modal window since.
    std::vector<QWidget*> modalAtStart_;
    bool finished_ = false;
    std::function<void(int)> onFinished_;
};

} // namespace kvml::script
