// The prompt dialog (Form2) as the parts open it: a question with its title, text and answer,
// whose OK runs the action that the title names.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kvml {

struct PromptOpening;

class PromptWindow {
public:
    virtual ~PromptWindow() = default;

    // Loads the prompt dialog when it is not loaded, fills it as `opening` says and shows it.
    virtual void openPrompt(const PromptOpening& opening) = 0;

    // The member names of a zip archive, as the dialog's zip-information control (ZipInfo1)
    // reads them; the dialog loads for it, unseen, when it is not loaded.
    virtual std::vector<std::string> promptZipMembers(const std::string& archive) = 0;
    // The dialog's system-file question, modal: the names in its list; "Delete them" gives the
    // names still listed, "Don't delete them" nothing. The dialog is unloaded afterwards.
    virtual std::optional<std::vector<std::string>> askSystemFiles(const std::vector<std::string>& names) = 0;
};

}  // namespace kvml
