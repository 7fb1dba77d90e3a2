/*
 * Turns the prompt dialog's button presses into ordered lists of effects that are returned to the
 * caller; no widget is touched here. OK and the password answers run the stored action and end in
 * the shared close-down list unless the action asks to go on. The text functions return the input
 * field's new content and count in UTF-8 characters, not bytes.
 */
#include "prompt/prompt_dialog.h"

#include <exception>

#include "startup/application.h"

namespace kvml {
namespace {

// The start of the last UTF-8 character of a text that is not empty.
std::size_t lastCharacterStart(std::string_view text) {
    // Steps back over continuation bytes (10xxxxxx): for the bytes 61 C3 A9 it moves from 2 to 1.
    // With an empty text, size() - 1 would wrap around.
    std::size_t at = text.size() - 1;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0u) == 0x80u) --at;
    return at;
}

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++count;
    return count;
}

}  // namespace

std::vector<PromptEffect> promptOk(Application& app, PromptFields& fields, const PromptActions& actions) {
    if (fields.input.empty()) return {PromptEffect::FocusInput};

    if (const PromptAction* action = actions.find(fields.title)) {
        try {
            const AfterAction after = (*action)(app, fields);
            if (after == AfterAction::StayOpen) return {};
            if (after == AfterAction::AskPassword) return {PromptEffect::ShowPasswordQuestion};
        } catch (const std::exception&) {
            // The action ends here; the dialog closes down without a message.
        }
    }
    // Reached by a title without an action, by CloseDown and by a caught exception alike.
    return promptCloseDown();
}

std::vector<PromptEffect> promptPasswordAnswer(Application& app, PromptFields& fields, const PromptActions& actions,
                                               bool yes) {
    std::vector<PromptEffect> effects = {PromptEffect::HidePasswordQuestion};
    if (const PromptAction* answer = actions.passwordAnswer(yes)) {
        try {
            // StayOpen and AskPassword count the same here: the question is hidden and the focus
            // returns to the input.
            if ((*answer)(app, fields) != AfterAction::CloseDown) {
                effects.push_back(PromptEffect::FocusInput);
                return effects;
            }
        } catch (const std::exception&) {
            // As for OK: the answer ends here and the dialog closes down.
        }
    }
    for (PromptEffect effect : promptCloseDown()) effects.push_back(effect);
    return effects;
}

std::vector<PromptEffect> promptCloseDown() {
    return {PromptEffect::ShowBrowserPage, PromptEffect::ShowMainMenus, PromptEffect::HideCompressionMenu,
            PromptEffect::UnloadDialog};
}

std::vector<PromptEffect> promptCancel() { return {PromptEffect::UnloadDialog}; }

std::vector<PromptEffect> promptUnload(Application& app) {
    app.refreshPending = true;
    return {PromptEffect::ShowBrowserPage, PromptEffect::ShowMainWindow};
}

std::string promptLetter(std::string_view input, std::string_view caption) {
    std::string text(input);
    // The limit is tested before the caption is appended, so input already at the limit comes back
    // unchanged.
    if (characterCount(input) < static_cast<std::size_t>(kLetterButtonLimit)) text += caption;
    return text;
}

std::string promptAllFiles() { return "*.*"; }

std::string promptBackspace(std::string_view input) {
    if (input.empty()) return {};
    return std::string(input.substr(0, lastCharacterStart(input)));
}

}  // namespace kvml
