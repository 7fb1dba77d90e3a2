// The extension setup file kvmprint.dat of the program directory: which program opens which kind
// of file, and handing a file to that program.
//
// The file holds records of two lines, read with the field reader: a command (a program path,
// perhaps with arguments) and a list of extensions, each a period and three characters, in any
// order and with anything between them (".txt.doc.wri"). The first record is also the default
// viewer for every kind no record names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvml {

class Application;

// Only the first 70 records count; reading stops there.
inline constexpr std::size_t kExtensionSetupRecords = 70;
// A default viewer that is Notepad hands larger files to Write.
inline constexpr std::int64_t kNotepadLimit = 50000;

struct ExtensionRecord {
    std::string command;
    std::string extensions;
};

// Record i of the file (counted from 1) is records[i - 1]; at most kExtensionSetupRecords.
struct ExtensionSetup {
    std::vector<ExtensionRecord> records;
};

// Reads the program directory's kvmprint.dat, creating it empty when it is missing. Read errors
// end the reading; what was read counts (a last record without its second line has an empty
// extension list). Error 52 (a bad program directory name) is raised; other errors are not.
ExtensionSetup readExtensionSetup(const Application& app);

// Whether an extension list names `ext`: at some period of the list more than two characters
// follow and the three after it equal `ext`. The list is compared as written in the file.
bool namesExtension(std::string_view extensions, std::string_view ext);

// The first record (index into records) whose extension list is not empty and names `ext`.
std::optional<std::size_t> matchingRecord(const ExtensionSetup& setup, std::string_view ext);

// Hands a file to another program (`ext`: the file's last three characters in lower case):
// - the first matching record starts its command + " " + file;
// - without one, an empty first command shows "There is no word processor configured." and
//   nothing more happens; otherwise the first record is the default viewer: a command beginning
//   with "notepa" (any case) and a file longer than 50,000 bytes starts "write " + file, any
//   other case the first command + " " + file.
// A program that cannot be started (missing, or the desktop's opener has no program for the file)
// is told with cannotOpenText, a message of our own, and the hand-off goes on. With deleteAfterOpen (a temporary copy unpacked
// from a single-file archive) the message "   Click AFTER application has loaded the file and
// BEFORE you edit if you want to edit it and save changes." follows, and the file is deleted
// when the user closes it. Errors: 52 ends the hand-off, any other is ignored.
void handToProgram(const Application& app, const std::string& file, const std::string& ext, bool deleteAfterOpen);
std::string cannotOpenText(const std::string& file);

}  // namespace kvml
