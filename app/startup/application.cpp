#include "startup/application.h"

#include "startup/setup_menu.h"

namespace kvml {

// The setup questions are there from the start: "Undel" stores the undelete program, "Anti-" the
// anti-virus one.
Application::Application() {
    promptActions.add(kPromptUndelete, [](Application& app, PromptFields& fields) {
        storeUndeleteProgram(app, fields.input);
        return AfterAction::CloseDown;
    });
    promptActions.add(kPromptAntiVirus, [](Application& app, PromptFields& fields) {
        storeAntiVirusProgram(app, fields.input);
        return AfterAction::CloseDown;
    });
}

}  // namespace kvml
