/*
 * Plays the user in tests: message boxes and input boxes are answered from a queue filled
 * beforehand, and program starts are simulated or handed to another starter. An answered box or a
 * finished start is appended to one event list, which the typed accessors filter. A box that the
 * front answer does not fit changes neither the queue nor the events; it is noted as a script
 * error and thrown. After a run, problems() joins those errors with the answers nobody asked for,
 * so an empty result means that script and program agreed.
 */
#include "basic/scripted_session.h"

#include <utility>

namespace basic {
namespace {

std::string ButtonName(Button button) {
    switch (button) {
    case Button::Ok: return "OK";
    case Button::Cancel: return "Cancel";
    case Button::Abort: return "Abort";
    case Button::Retry: return "Retry";
    case Button::Ignore: return "Ignore";
    case Button::Yes: return "Yes";
    case Button::No: return "No";
    }
    // A value outside the enum still gets a readable name in a problem text, such as "button 42".
    return "button " + std::to_string(static_cast<int>(button));
}

std::string Describe(const MessageBoxRequest& request) {
    return "message box \"" + request.text + "\" (style " + std::to_string(request.style) + ", title \"" +
           request.title + "\")";
}

std::string Describe(const InputBoxRequest& request) {
    return "input box \"" + request.prompt + "\" (title \"" + request.title + "\", default \"" +
           request.defaultText + "\")";
}

// Copies out the events of one type in the order they were recorded. The caller owns the result,
// so later events do not change it.
template <typename Event>
std::vector<Event> Only(const std::vector<SessionEvent>& events) {
    std::vector<Event> out;
    for (const SessionEvent& event : events)
        if (const Event* e = std::get_if<Event>(&event))
            out.push_back(*e);
    return out;
}

} // namespace

// Buttons and input texts share one queue, so they must be scripted in the order in which the
// boxes of both kinds will appear.
void ScriptedSession::Answer(Button button) { answers_.emplace_back(button); }

void ScriptedSession::AnswerInput(std::string text) { answers_.emplace_back(InputScript{{std::move(text), false}}); }

void ScriptedSession::CancelInput() { answers_.emplace_back(InputScript{{"", true}}); }

// The entry is not used up by a failing start, so later starts with the same command line fail as
// well.
void ScriptedSession::FailStart(std::string commandLine) { failingStarts_.insert(std::move(commandLine)); }

// Only the address is kept, so the starter must outlive its use here. Once set, it takes
// precedence over the starts chosen with FailStart.
void ScriptedSession::PassStartsTo(ProgramStarter& starter) { passTo_ = &starter; }

std::vector<ShownMessageBox> ScriptedSession::messageBoxes() const { return Only<ShownMessageBox>(events_); }

std::vector<ShownInputBox> ScriptedSession::inputBoxes() const { return Only<ShownInputBox>(events_); }

std::vector<StartedProgram> ScriptedSession::starts() const { return Only<StartedProgram>(events_); }

std::vector<std::string> ScriptedSession::problems() const {
    // Errors come first, in the order they happened, followed by the unused answers in queue
    // order. Nothing is consumed, so this can be called repeatedly.
    std::vector<std::string> out = scriptErrors_;
    for (const Scripted& answer : answers_) {
        if (const Button* button = std::get_if<Button>(&answer))
            out.push_back("unused answer: " + ButtonName(*button) + " for a message box");
        else if (std::get<InputScript>(answer).answer.cancelled)
            out.push_back("unused answer: Cancel for an input box");
        else
            out.push_back("unused answer: \"" + std::get<InputScript>(answer).answer.text + "\" for an input box");
    }
    return out;
}

// Records the problem before throwing, so it still shows up in problems() when the calling program
// swallows the exception. It never returns, and the box methods rely on that: they read the
// queue's front and dereference pointers right after their checks.
void ScriptedSession::Fail(std::string problem) {
    scriptErrors_.push_back(problem);
    throw ScriptError(problem);
}

Button ScriptedSession::ShowMessageBox(const MessageBoxRequest& request) {
    if (answers_.empty())
        Fail(Describe(request) + " appeared, but no answer was scripted");
    const Button* button = std::get_if<Button>(&answers_.front());
    if (button == nullptr)
        Fail(Describe(request) + " appeared, but the next answer is for an input box");
    // The answer is checked against the decoded style, so a script cannot press a button the box
    // would not have. Cancel for style 64, an OK box, is refused and stays at the front.
    if (!DecodeStyle(request.style).Has(*button))
        Fail(Describe(request) + " has no " + ButtonName(*button) + " button");
    // Copied before the pop, because the pointer refers to the element that pop_front() destroys.
    const Button answer = *button;
    answers_.pop_front();
    events_.emplace_back(ShownMessageBox{request.text, request.style, request.title, answer});
    return answer;
}

InputAnswer ScriptedSession::ShowInputBox(const InputBoxRequest& request) {
    if (answers_.empty())
        Fail(Describe(request) + " appeared, but no answer was scripted");
    const InputScript* input = std::get_if<InputScript>(&answers_.front());
    if (input == nullptr)
        Fail(Describe(request) + " appeared, but the next answer is for a message box");
    // This too must be a copy, since the pop below ends the life of what `input` points to.
    const InputAnswer answer = input->answer;
    answers_.pop_front();
    events_.emplace_back(ShownInputBox{request.prompt, request.title, request.defaultText, answer});
    return answer;
}

ShellResult ScriptedSession::Start(std::string_view commandLine, WindowStyle style) {
    ShellResult result;
    if (passTo_ != nullptr) {
        result = passTo_->Start(commandLine, style);
    } else if (failingStarts_.contains(commandLine)) {
        result.error = kFileNotFound;
        result.errorText = "File not found";
    } else {
        // Only a simulated success uses up an id. A start, a failing start and another start on a
        // fresh session give 1, no id and 2.
        result.taskId = nextTaskId_++;
    }
    // Failed starts are recorded too, together with their result. The command line is copied
    // because the event outlives the caller's view. If the other starter throws, no event is
    // added.
    events_.emplace_back(StartedProgram{std::string(commandLine), style, result});
    return result;
}

} // namespace basic
