/*
 * Prints each box and program start as one line and replies to boxes from a queue of scripted
 * answers. Both kinds of box take from the front of the same queue, so answers must be queued in
 * the order the boxes will come. An answer of the wrong kind is used up and noted in problem_, and
 * the caller still gets a reply it can go on with. A start is either handed to the host starter or
 * merely resolved and given a made-up task number.
 */
#include "script/script_session.h"

#include "basic/message_box_style.h"
#include "shell/host_program_starter.h"

namespace kvml::script {

std::string visible(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
    return out;
}

basic::Button ScriptSession::ShowMessageBox(const basic::MessageBoxRequest& request) {
    print_("MsgBox: " + visible(request.text) + " | " + std::to_string(request.style) + " | " + visible(request.title));
    basic::MessageBoxStyle style = basic::DecodeStyle(request.style);
    basic::Button button = style.defaultButton; // what Enter would choose
    if (!answers_.empty() && std::holds_alternative<basic::Button>(answers_.front())) {
        button = std::get<basic::Button>(answers_.front());
        answers_.pop_front();
        // The scripted button is returned even when the box lacks it; problem_ is what tells of
        // the mismatch.
        if (!style.Has(button) && problem_.empty()) problem_ = "the message box has no such button";
    } else if (!answers_.empty()) {
        problem_ = "an input box answer was given, but a message box came";
        answers_.pop_front();
    }
    return button;
}

basic::InputAnswer ScriptSession::ShowInputBox(const basic::InputBoxRequest& request) {
    print_("InputBox: " + visible(request.prompt) + " | " + visible(request.title) + " | " +
           visible(request.defaultText));
    // The empty test must come first, since front() may not be called on an empty deque.
    if (answers_.empty() || !std::holds_alternative<basic::InputAnswer>(answers_.front())) {
        if (problem_.empty()) problem_ = "an input box came without an answer in the script";
        if (!answers_.empty()) answers_.pop_front();
        return {"", true};
    }
    basic::InputAnswer answer = std::get<basic::InputAnswer>(answers_.front());
    answers_.pop_front();
    return answer;
}

basic::ShellResult ScriptSession::Start(std::string_view commandLine, basic::WindowStyle style) {
    print_("Shell: " + visible(commandLine));
    // The table is read at each start, as the host starter does, so a script may edit it.
    shell::HostProgramStarter host = programTable_ ? shell::HostProgramStarter(*programTable_) : shell::HostProgramStarter();
    if (runPrograms_) return host.Start(commandLine, style);
    std::optional<std::vector<std::string>> command;
    try {
        // Resolving starts nothing. An empty result and an exception both end as "File not found"
        // below.
        command = host.Resolve(commandLine);
    } catch (const std::exception&) {
        command.reset(); // what the host starter takes for a program that cannot be started
    }
    basic::ShellResult result;
    if (command) {
        result.taskId = nextTask_++;
    } else {
        result.error = basic::kFileNotFound;
        result.errorText = "File not found";
    }
    return result;
}

} // namespace kvml::script
