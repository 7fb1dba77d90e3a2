// The program table: which host program stands for each old program name. It is one plain text
// file the user may edit, programs.dat in the Windows directory, written with the defaults the
// first time it is needed. Its format:
//
//   # a comment; blank lines are ignored
//   NAME [ARGUMENT...] = CANDIDATE | CANDIDATE | ...
//
// NAME is an old program name without ".exe" or ".com" (notepad, pkzip), compared without regard
// to case. ARGUMENTs narrow an entry to command lines whose first arguments are these words
// ("zoo -extract = ..."); the entry with the most matching arguments wins and its arguments are
// not passed on. The names ".exe" and ".com" say how a DOS or Windows program file is started,
// ".open" how a document is opened with its associated program. When a NAME is listed twice,
// the later line counts.
//
// A CANDIDATE is a host program and its own arguments, separated by blanks, with double quotes
// around a word that holds blanks. The program is a name found along $PATH or an absolute path;
// "@type/subtype" stands for the desktop's default application for that MIME type. The first
// candidate that is installed is used. Its arguments may hold:
//   %*     the command line's arguments (host paths); without %* or %help they are appended
//   %help  the same, with a help file (.hlp) replaced by the web page beside it (.html, .htm)
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

struct ProgramEntry {
    std::string name;                                // lower case
    std::vector<std::string> arguments;              // leading arguments, lower case
    std::vector<std::vector<std::string>> candidates;  // each a program and its words
};

// An entry that fits a command line, and how many of its arguments the entry's key used.
struct ProgramMatch {
    const ProgramEntry* entry = nullptr;
    std::size_t usedArguments = 0;
};

class ProgramTable {
public:
    static ProgramTable parse(std::string_view text);

    // The text written into a new table file.
    static std::string_view defaultText();

    // Reads the table file; a missing one is first written with the defaults. When it cannot be
    // read or written the defaults are used.
    static ProgramTable load(const std::filesystem::path& file);

    // The entry for a program name (".exe" or ".com" dropped) and the command line's arguments.
    std::optional<ProgramMatch> find(std::string_view program, const std::vector<std::string>& arguments) const;

    const std::vector<ProgramEntry>& entries() const { return entries_; }

private:
    std::vector<ProgramEntry> entries_;
};

// The table file: programs.dat in the Windows directory.
std::filesystem::path programTableFile();

// An old program name as the table keys it: the last name of a path, in lower case, without
// ".exe" or ".com" ("C:\WINDOWS\NOTEPAD.EXE" -> "notepad").
std::string programKey(std::string_view program);

}  // namespace shell
