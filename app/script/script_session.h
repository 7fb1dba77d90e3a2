// The user of a scripted run: answers message and input boxes from answers the script gave in
// advance and prints every box and every program start as it happens. A program start is resolved
// as a real one is and fails the same way when its program is missing; the program itself is only
// started once the script has asked for real starts.
#pragma once

#include "basic/dialogs.h"
#include "basic/program_start.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace kvml::script {

// Line feeds, carriage returns and tabs made visible (\n, \r, \t), so that one event prints as
// one line. Backslashes stay as they are: DOS paths read as typed.
std::string visible(std::string_view text);

class ScriptSession final : public basic::Dialogs, public basic::ProgramStarter {
public:
    using Printer = std::function<void(const std::string&)>;
    explicit ScriptSession(Printer print) : print_(std::move(print)) {}

    // The program table starts are resolved through; by default programs.dat in the Windows directory.
    void setProgramTable(std::filesystem::path file) { programTable_ = std::move(file); }
    // From now on starts really happen, detached, as outside a script.
    void runPrograms() { runPrograms_ = true; }

    // The next message box is answered with this button; one without an answer gets its default button.
    void answerMessageBox(basic::Button button) { answers_.push_back(button); }
    // The next input box gets this text (OK), or is cancelled; one without an answer is a script error.
    void answerInputBox(std::string text) { answers_.push_back(basic::InputAnswer{std::move(text), false}); }
    void cancelInputBox() { answers_.push_back(basic::InputAnswer{"", true}); }
    bool hasUnusedAnswers() const { return !answers_.empty(); }
    // What went against the script (an unanswered input box, an answer of the wrong kind); empty when none.
    const std::string& problem() const { return problem_; }

    basic::Button ShowMessageBox(const basic::MessageBoxRequest& request) override;
    basic::InputAnswer ShowInputBox(const basic::InputBoxRequest& request) override;
    basic::ShellResult Start(std::string_view commandLine, basic::WindowStyle style) override;

private:
    Printer print_;
    std::deque<std::variant<basic::Button, basic::InputAnswer>> answers_;
    std::string problem_;
    std::optional<std::filesystem::path> programTable_;
    bool runPrograms_ = false;
    std::int64_t nextTask_ = 1;
};

} // namespace kvml::script
