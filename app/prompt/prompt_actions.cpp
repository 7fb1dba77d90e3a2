/*
 * Stores callables under fixed-length title prefixes, plus one yes/no pair, and hands them out as
 * pointers into its own storage, so a lookup copies nothing.
 */
#include "prompt/prompt_actions.h"

#include <stdexcept>

namespace kvml {

namespace {
constexpr std::size_t kPrefixLength = 5;
}  // namespace

void PromptActions::add(std::string_view prefix, PromptAction action) {
    if (prefix.size() != kPrefixLength) throw std::invalid_argument("a prompt action's prefix has five characters");
    actions_.insert_or_assign(std::string(prefix), std::move(action));
}

const PromptAction* PromptActions::find(std::string_view title) const {
    if (title.size() < kPrefixLength) return nullptr;
    // The map's transparent comparison lets the slice be looked up without building a std::string.
    const auto found = actions_.find(title.substr(0, kPrefixLength));
    return found == actions_.end() ? nullptr : &found->second;
}

void PromptActions::addPasswordAnswers(PromptAction yes, PromptAction no) {
    passwordYes_ = std::move(yes);
    passwordNo_ = std::move(no);
}

const PromptAction* PromptActions::passwordAnswer(bool yes) const {
    const PromptAction& answer = yes ? passwordYes_ : passwordNo_;
    // An empty std::function tests false; calling one would throw std::bad_function_call.
    return answer ? &answer : nullptr;
}

}  // namespace kvml
