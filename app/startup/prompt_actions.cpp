/*
 * Keeps the table of what the prompt dialog's OK does, keyed by five-character title prefixes; add
 * fills it and find looks a full title up by its first five characters.
 */
#include "startup/prompt_actions.h"

#include <stdexcept>

#include "startup/setup_menu.h"

namespace kvml {

namespace {
constexpr std::size_t kPrefixLength = 5;
}  // namespace

PromptActions::PromptActions() {
    add(kPromptUndelete, [](Application& app, PromptFields& fields) {
        storeUndeleteProgram(app, fields.input);
        return AfterAction::CloseDown;
    });
    add(kPromptAntiVirus, [](Application& app, PromptFields& fields) {
        storeAntiVirusProgram(app, fields.input);
        return AfterAction::CloseDown;
    });
}

void PromptActions::add(std::string_view prefix, PromptAction action) {
    // A key of another length could never match, because find cuts the title to exactly five
    // characters.
    if (prefix.size() != kPrefixLength) throw std::invalid_argument("a prompt action's prefix has five characters");
    // Adding a prefix again replaces its earlier action.
    actions_.insert_or_assign(std::string(prefix), std::move(action));
}

const PromptAction* PromptActions::find(std::string_view title) const {
    if (title.size() < kPrefixLength) return nullptr;
    // "Undelete Setup" is looked up as "Undel".
    const auto found = actions_.find(title.substr(0, kPrefixLength));
    return found == actions_.end() ? nullptr : &found->second;
}

}  // namespace kvml
