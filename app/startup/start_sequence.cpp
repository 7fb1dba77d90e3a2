/*
 * Finds the program directory through KVML.ini and prepares the shared state in two stages. The
 * title stage reads the directory and tests that it can be entered; the main stage reads it again,
 * derives the home directory and loads the settings. Both move the current directory as they go,
 * because files are opened by bare name, and both try to return to where they began. Steps are
 * wrapped separately, so that one failure does not stop those after it.
 */
#include "startup/start_sequence.h"

#include <string>

#include "basic/data_file_writer.h"
#include "basic/dialogs.h"
#include "basic/file_channels.h"
#include "basic/on_error.h"
#include "dos/current_dir.h"
#include "dos/error.h"
#include "startup/application.h"
#include "startup/setting_files.h"
#include "startup/statements.h"

namespace kvml {
namespace {

constexpr std::string_view kIniName = "KVML.ini";

constexpr std::string_view kTitleNoIni =
    "   Cannot find the KVML.ini file in your windows directory.Use setup on main window to create a new KVML.ini "
    "file.";
constexpr std::string_view kTitleNoIniTitle = "Not in your windows dir";

constexpr std::string_view kMainNoIni =
    "  Setup file KVML.ini was not found in your windows directory. This file simply has a 1 line state saying "
    "where this programs files are. EXAMPLE: C:\\not\\kvm\\anymore. Run create new ini line from setup menu or "
    "create file with notepad yourself.";
constexpr std::string_view kMainNoIniTitle = "I'm lost!";

constexpr std::string_view kNoSetupFiles =
    "   Setups files for this program were not found. Your KVML.ini file may be incorrect, use Setup on main "
    "window to change this file.";

constexpr std::string_view kAskProgramDirectoryTitle = "Directory of KV programs";

constexpr std::string_view kIniNoComma =
    "   KVML.ini cannot hold a directory with a comma in its name. Nothing was changed.";

constexpr std::string_view kIniNotWrittenTitle = "Not in your windows dir";
constexpr std::string_view kIniNotWritten =
    "   The KVML.ini file could not be written in your windows directory. The programs are still looked for "
    "where they were.";

// The first field of KVML.ini in the current directory.
std::string readIniField() {
    basic::FileTable files;  // closes whatever it opened, also when reading fails
    files.open(kIniName, basic::OpenMode::Input, 1);
    return files.input(1);
}

}  // namespace

std::optional<std::string> homeDirectoryOf(std::string_view programDirectory) {
    // From the second-to-last character back to the first; the last one is never looked at.
    for (std::size_t i = programDirectory.size(); i-- > 1;) {
        // For "C:\Kvprog\System\" the scan starts at the "m", so the trailing backslash is skipped
        // and the one at index 9 ends the result, "C:\Kvprog". "C:\KVPROG" gives "C:", without a
        // backslash, because users of the home directory add their own.
        if (programDirectory[i - 1] == '\\') return std::string(programDirectory.substr(0, i - 1));
    }
    return std::nullopt;
}

void deriveHomeDirectory(Application& app) {
    // Without a parent the earlier home directory stays, so a second call on the same program
    // directory changes nothing.
    if (auto home = homeDirectoryOf(app.programDirectory)) app.homeDirectory = std::move(*home);
}

namespace detail {

void onMainStageError(int number) {
    if (number == dos::errPathNotFound) basic::MsgBox(kNoSetupFiles, basic::kOkOnly, "");
}

std::string fileIn(std::string_view directory, std::string_view name) {
    std::string path(directory);
    path += '\\';
    path += name;
    return path;
}

}  // namespace detail

void runTitleStage(Application& app, std::string_view windowsDirectory) {
    // Runs before the directory is remembered, so the stage later returns to the parent. It has no
    // handler: a failure here neither shows a message nor touches the program directory.
    basic::resumeNext([] { dos::chDir(".."); });

    std::string remembered;
    // Every error puts the program directory back to where the stage started, then the next
    // step runs.
    const auto onError = [&](int number) {
        if (number == dos::errFileNotFound) basic::MsgBox(kTitleNoIni, basic::kOkOnly, kTitleNoIniTitle);
        app.programDirectory = remembered;
    };
    basic::resumeNext(
        [&] {
            // Must come before the two changes: if either fails, the handler needs this value.
            // Until it is set, the handler would store an empty program directory.
            remembered = dos::curDir();
            dos::chDrive(windowsDirectory);
            dos::chDir(windowsDirectory);
        },
        onError);
    // A failed read throws before the assignment, and the handler then supplies the remembered
    // directory.
    basic::resumeNext([&] { app.programDirectory = readIniField(); }, onError);
    basic::resumeNext(
        [&] {
            // Entering the directory is only a test. If the drive or the directory is refused, the
            // handler replaces the value just read with the remembered one.
            dos::chDrive(app.programDirectory);
            dos::chDir(app.programDirectory);
        },
        onError);
    basic::resumeNext(
        [&] {
            dos::chDrive(remembered);
            dos::chDir(remembered);
        },
        onError);
}

void runMainStage(Application& app, std::string_view windowsDirectory,
                  const std::function<void()>& pointTargetListAtRoot) {
    const auto onError = detail::onMainStageError;

    std::string start;
    basic::resumeNext([&] { start = dos::curDir(); }, onError);
    // KVML.ini is opened by bare name, so this must come first. It also makes the fallback below
    // yield the Windows directory.
    detail::changeTo(windowsDirectory, onError);

    // Any failure to read the field leads to the message and the fallback, not just a missing
    // file.
    basic::resumeNext([&] { app.programDirectory = readIniField(); },
                    [&](int) {
                        basic::MsgBox(kMainNoIni, basic::kOkOnly, kMainNoIniTitle);
                        basic::resumeNext([&] { app.programDirectory = dos::curDir(); }, onError);
                    });

    deriveHomeDirectory(app);
    // Called before the change to the program directory: "\" means the root of the current drive,
    // so moving this call could point the list at another drive.
    if (pointTargetListAtRoot) basic::resumeNext(pointTargetListAtRoot, onError);

    // readSettingFiles uses bare names and creates missing files, so the program directory has to
    // be current before it runs.
    detail::changeTo(app.programDirectory, onError);
    readSettingFiles(app);

    detail::changeTo(start, onError);
}

void createKvmlIni(Application& app, std::string_view windowsDirectory) {
    const basic::InputAnswer answer = basic::InputBox(
        "Which drive and directory is the KV programs in?\nEXAMPLE: C:\\Kvprog\\System", kAskProgramDirectoryTitle);
    if (answer.text.empty()) return;
    // KVML.ini's one field ends at a comma: such a directory would be lost at the next start.
    if (answer.text.find(',') != std::string::npos) {
        basic::MsgBox(kIniNoComma, basic::kOkOnly, kAskProgramDirectoryTitle);
        return;
    }

    // A KVML.ini that cannot be written would be lost at the next start; say so and keep the
    // program directory in step with the file.
    if (!basic::resumeNext(
            [&] { basic::writeDataFile(detail::fileIn(windowsDirectory, kIniName), {answer.text}); })) {
        basic::MsgBox(kIniNotWritten, basic::kOkOnly, kIniNotWrittenTitle);
        return;
    }
    // Reached only after a successful write, so a refused or failed change leaves the directory in
    // memory as it was.
    app.programDirectory = answer.text;
}

}  // namespace kvml
