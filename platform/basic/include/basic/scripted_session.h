// A scripted user for tests and scripted runs: it answers message and input boxes from a queue of
// answers given in advance, records every box shown and every program started, in order, and starts
// no real program unless told to pass starts on.
//
//   basic::ScriptedSession script;
//   basic::ScopedScript installed(script);
//   script.Answer(basic::Button::Cancel);
//   script.AnswerInput("27000");
//   ... run the command ...
//   EXPECT_TRUE(script.problems().empty());
//
// A box that appears when the next answer is missing or does not fit it (an input answer for a message
// box, a button the box does not have) is a script error: it is noted in problems() and thrown as a
// ScriptError, so that the command under test stops there.
#pragma once

#include "basic/dialogs.h"
#include "basic/program_start.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <set>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace basic {

class ScriptError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

struct ShownMessageBox {
    std::string text;
    int style = 0;
    std::string title;
    Button answer = Button::Ok;
};

struct ShownInputBox {
    std::string prompt;
    std::string title;
    std::string defaultText;
    InputAnswer answer;
};

struct StartedProgram {
    std::string commandLine;
    WindowStyle style = WindowStyle::Normal;
    ShellResult result;
};

using SessionEvent = std::variant<ShownMessageBox, ShownInputBox, StartedProgram>;

class ScriptedSession final : public Dialogs, public ProgramStarter {
public:
    // The next box must be a message box with this button.
    void Answer(Button button);
    // The next box must be an input box; it is answered with OK and this text, or cancelled.
    void AnswerInput(std::string text);
    void CancelInput();

    // Programs start with task ids 1, 2, ... unless their command line is one of those given here,
    // which fail with error 53. With PassStartsTo, starts go to `starter` instead (and are recorded).
    void FailStart(std::string commandLine);
    void PassStartsTo(ProgramStarter& starter);

    const std::vector<SessionEvent>& events() const { return events_; }
    std::vector<ShownMessageBox> messageBoxes() const;
    std::vector<ShownInputBox> inputBoxes() const;
    std::vector<StartedProgram> starts() const;

    // Script errors so far, and one line for each answer left unused; empty when all went as scripted.
    std::vector<std::string> problems() const;

    Button ShowMessageBox(const MessageBoxRequest& request) override;
    InputAnswer ShowInputBox(const InputBoxRequest& request) override;
    ShellResult Start(std::string_view commandLine, WindowStyle style) override;

private:
    struct InputScript {
        InputAnswer answer;
    };
    using Scripted = std::variant<Button, InputScript>;

    [[noreturn]] void Fail(std::string problem);

    std::deque<Scripted> answers_;
    std::set<std::string, std::less<>> failingStarts_;
    ProgramStarter* passTo_ = nullptr;
    std::int64_t nextTaskId_ = 1;
    std::vector<SessionEvent> events_;
    std::vector<std::string> scriptErrors_;
};

// Makes a scripted session the current dialogs and program starter for its lifetime.
class ScopedScript {
public:
    explicit ScopedScript(ScriptedSession& session) : dialogs_(session), starter_(session) {}

private:
    ScopedDialogs dialogs_;
    ScopedProgramStarter starter_;
};

} // namespace basic
