/*
 * Chooses and starts the program that opens a file. The setup file is read afresh for each
 * hand-off into records of a command and its extensions; the first record listing the extension
 * supplies the command, and otherwise the very first record serves as the general viewer. A file
 * that is to go afterwards is deleted once the user has answered a message.
 */
#include "fileops/open_extension_setup.h"

#include <cstdint>

#include "basic/dialogs.h"
#include "basic/file_channels.h"
#include "basic/on_error.h"
#include "basic/program_start.h"
#include "basic/strings.h"
#include "dos/error.h"
#include "dos/file_system.h"
#include "dos/path_rules.h"
#include "fileops/file_ops_support.h"
#include "startup/application.h"

namespace kvml {
namespace {

// Closes a channel when the reading ends, however it ends.
class Channel {
public:
    Channel() : number_(basic::files().freeFile()) {}
    ~Channel() { basic::files().close(number_); }
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;
    int number() const { return number_; }

private:
    int number_;
};

}  // namespace

ExtensionSetup readExtensionSetup(const Application& app) {
    ExtensionSetup setup;
    // The file is named from the program directory, so a missing program directory never makes
    // one anywhere else.
    const std::string path = dos::joinPath(app.programDirectory, "kvmprint.dat");
    // Append creates the file if it is missing and leaves existing contents alone, so the reading
    // below has a file to open. Errors other than 52 are passed over; 52 goes on to the caller.
    basic::ignoreAllBut(dos::errBadFileNameOrNumber, [&] {
        Channel create;
        basic::files().open(path, basic::OpenMode::Append, create.number());
    });
    basic::ignoreAllBut(dos::errBadFileNameOrNumber, [&] {
        Channel in;
        basic::FileTable& files = basic::files();
        files.open(path, basic::OpenMode::Input, in.number());
        while (setup.records.size() < kExtensionSetupRecords && !files.eof(in.number())) {
            ExtensionRecord record;
            record.command = files.input(in.number());
            // A command that ends the file without a list is kept with empty extensions: it can
            // still be the general viewer as record 0, but matches no extension.
            const bool complete = !files.eof(in.number());
            if (complete) record.extensions = files.input(in.number());
            setup.records.push_back(std::move(record));
            if (!complete) break;
        }
    });
    return setup;
}

// Compares exactly three characters after each period, case included, so ".HTML" in the list
// matches "HTM" and an ext of another length never matches. Writing j + 3 < size avoids the
// wrap-around of size - 3 on short texts; ".TXT" is tested at j = 0 only.
bool namesExtension(std::string_view extensions, std::string_view ext) {
    // At least three characters after the period at j.
    for (std::size_t j = 0; j + 3 < extensions.size(); ++j)
        if (extensions[j] == '.' && extensions.substr(j + 1, 3) == ext) return true;
    return false;
}

// The first match wins, so the order of the records in the file decides between two that list the
// same extension.
std::optional<std::size_t> matchingRecord(const ExtensionSetup& setup, std::string_view ext) {
    for (std::size_t i = 0; i < setup.records.size(); ++i) {
        const std::string& list = setup.records[i].extensions;
        if (!list.empty() && namesExtension(list, ext)) return i;
    }
    return std::nullopt;
}

std::string cannotOpenText(const std::string& file) {
    return "   No program could be started to open " + file +
           ". Name one for files of this kind in the extension setup (Setup > Load extension setup into "
           "notepad), or install one that the desktop opens them with.";
}

namespace {

// A hand-off that no program takes (the program is missing, or the desktop has none for the file)
// is told, so that a double-click never ends in silence.
void startOpening(const std::string& commandLine, const std::string& file) {
    if (!basic::Shell(commandLine, basic::WindowStyle::Normal).started()) basic::MsgBox(cannotOpenText(file));
}

}  // namespace

void handToProgram(const Application& app, const std::string& file, const std::string& ext, bool deleteAfterOpen) {
    try {
        const ExtensionSetup setup = readExtensionSetup(app);
        if (const auto found = matchingRecord(setup, ext)) {
            startOpening(setup.records[*found].command + " " + file, file);
        } else {
            // Record 0 doubles as the viewer for extensions no record lists, so an empty command
            // there leaves nothing to start.
            if (setup.records.empty() || setup.records.front().command.empty()) {
                basic::MsgBox("There is no word processor configured.");
                return;
            }
            const std::string& viewer = setup.records.front().command;
            std::int64_t length = 0;
            // If the length cannot be read it stays 0, and the configured viewer is used whatever
            // the real size.
            basic::ignoreAllBut(dos::errBadFileNameOrNumber, [&] { length = dos::fileLen(file); });
            // Only the first six characters are compared, in lower case, so "NOTEPAD.EXE" counts
            // as Notepad but a command beginning with a path does not.
            if (basic::LCase(basic::Left(viewer, 6)) == "notepa" && length > kNotepadLimit)
                startOpening("write " + file, file);
            else
                startOpening(viewer + " " + file, file);
        }
        if (deleteAfterOpen) {
            basic::MsgBox(
                "   Click AFTER application has loaded the file and BEFORE you edit if you want to edit it and save "
                "changes.");
            // The deletion waits until the message is answered, which gives the started program
            // time to read the file first.
            basic::ignoreAllBut(dos::errBadFileNameOrNumber, [&] { fileops::killExactly(file); });
        }
    } catch (const dos::BasicError&) {
        // Error 52 ends the hand-off.
    }
}

}  // namespace kvml
