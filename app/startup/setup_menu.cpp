/*
 * Carries out the Setup commands on the settings held in memory and on their one-value files in
 * the program directory. Undelete and anti-virus take two steps: one function here prepares the
 * prompt, and the matching store function runs later, when the prompt's action calls it. The
 * values written must be ones that readSettingFiles and mainWindowSetup understand at the next
 * start.
 */
#include "startup/setup_menu.h"

#include <string>

#include "basic/data_file_writer.h"
#include "basic/dialogs.h"
#include "basic/on_error.h"
#include "basic/program_start.h"
#include "dos/file_system.h"
#include "startup/application.h"
#include "startup/statements.h"

namespace kvml {
namespace {

// Rewrites a setting file of the program directory with one value. Raises on failure.
void writeSetting(const Application& app, std::string_view name, const std::string& value) {
    // The full path keeps the write independent of the current directory, which is often the
    // browsed one.
    basic::writeDataFile(detail::fileIn(app.programDirectory, name), {value});
}

void showValue(const std::string& value) {
    if (value.empty())
        basic::MsgBox("None configured", basic::kOkOnly, "Say what?");
    else
        basic::MsgBox(value);
}

PromptOpening programPrompt(const Application& app, std::string_view title, std::string_view example) {
    detail::changeTo(app.programDirectory);
    PromptOpening opening;
    // The prompt picks its action by the first five characters of this title, so "Undelete Setup"
    // must keep matching "Undel" and "Anti-Virus Setup" "Anti-".
    opening.fields.title = title;
    opening.fields.exampleCaption = "EXAMPLE";
    opening.fields.fieldLabel = "  Program";
    opening.fields.secondText = example;
    return opening;
}

}  // namespace

void loadExtensionSetupIntoNotepad(const Application& app) {
    basic::Shell("notepad " + detail::fileIn(app.programDirectory, "kvmprint.dat"), basic::WindowStyle::Normal);
}

void setColourMode(const Application& app, ColourMode mode, std::string_view browsedDirectory) {
    // mainWindowSetup compares only with "2", so "t" selects 24-bit colour as any other text
    // would.
    basic::resumeNext([&] { writeSetting(app, "kvpsetup.dat", mode == ColourMode::Colors256 ? "2" : "t"); });
    detail::changeTo(browsedDirectory);
    basic::MsgBox("  Program must be restarted for change to be completed.");
}

bool toggleShowExtensions(Application& app, std::string_view browsedDirectory) {
    const bool on = !app.settings.showExtensions;
    // Memory changes before the write, so a failed write still switches this session while the
    // file keeps the old choice.
    app.settings.showExtensions = on;
    basic::resumeNext([&] { writeSetting(app, "showext.dat", on ? "yes" : "no"); });
    detail::changeTo(browsedDirectory);
    return on;
}

void enableLongFilenames() {
    basic::MsgBox("  Long file names are not supported in this version.");
}

void showCheck(const Application& app, int item) {
    switch (item) {
    case 0: showValue(app.programDirectory); break;
    case 1: showValue(app.settings.undeleteProgram); break;
    case 2: showValue(app.settings.antiVirusProgram); break;
    case 3: showValue(app.settings.grabBagDirectory); break;
    default: break;
    }
}

void setGrabBagDirectory(Application& app) {
    const basic::InputAnswer answer = basic::InputBox(
        "Enter drive and directory for your grab bag files, if your chosen directory does not exist I will create "
        "it.\tEXAMPLE:  c:\\grabbag",
        "Grab bag directory");
    if (answer.text.empty()) return;
    app.settings.grabBagDirectory = answer.text;
    // Separate from the write below, so that a failure here does not stop the setting from being
    // saved.
    basic::resumeNext([&] { dos::mkDir(answer.text); });  // an existing directory is fine
    basic::resumeNext([&] { writeSetting(app, "grabbag.dat", answer.text); });
}

PromptOpening undeleteSetup(const Application& app) {
    return programPrompt(app, "Undelete Setup", "c:\\dosutil\\myundelete.exe");
}

PromptOpening antiVirusSetup(const Application& app) {
    PromptOpening opening = programPrompt(app, "Anti-Virus Setup", "c:\\dosutil\\myav.exe");
    opening.hideBrowserPage = true;
    return opening;
}

void storeUndeleteProgram(Application& app, std::string_view program) {
    app.settings.undeleteProgram = program;
    // Not wrapped in resumeNext, so a failed write reaches the caller. By then the new program is
    // already set in memory.
    writeSetting(app, "kvundel.dat", app.settings.undeleteProgram);
}

void storeAntiVirusProgram(Application& app, std::string_view program) {
    app.settings.antiVirusProgram = program;
    writeSetting(app, "kvav.dat", app.settings.antiVirusProgram);
}

}  // namespace kvml
