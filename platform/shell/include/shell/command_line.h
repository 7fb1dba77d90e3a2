// Command lines as the application builds them ("notepad " + file), taken apart without a shell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shell {

struct CommandWords {
    std::string program;             // as written, DOS path or old program name; "" for an empty line
    std::vector<std::string> arguments;  // as written, quotes removed
    friend bool operator==(const CommandWords&, const CommandWords&) = default;
};

// The rule:
// - A word in double quotes of its own (a blank or the line's end after its closing quote), each
//   double quote inside it doubled, is one word exactly as it stands between the quotes:
//   "x""y -o z.doc" is the word x"y -o z.doc. basic::ShellWord makes such words, and the rules
//   below that join words never take one in.
// - Blanks (spaces, tabs) separate words. A run in double quotes belongs to its word without the
//   quotes: "a b"c is the word a bc. Host names may hold a double quote, though: a run without
//   blanks that holds one and names an existing file or directory as written is one word as it
//   stands (say"hi".txt).
// - The program is the first word. When that is a DOS path (a drive, or a "\") that names no
//   file, as given or with ".exe" or ".com" added, the shortest run of leading words that does
//   is the program, so that an unquoted C:\Program Files\tool.exe still starts.
// - Of the rest, the longest tail that is one DOS path is one argument, blanks and all: a tail
//   that names an existing file or directory, or an absolute DOS path (drive, ":", "\") whose
//   directory exists. A tail that begins with "/" is never one; one that begins with "-" (a
//   switch) or holds a double quote is one only when it names an existing file or directory as
//   written (-my notes.txt, say "hi".txt). The path behind a companion program's marker ("$#" or
//   "$%", as in $#C:\My Docs) counts as the tail or run by these rules. The words before it, or
//   all words when there is no such tail, are separate arguments. A tail that begins with more
//   than one blank is tried first with the blanks after the first: an existing host name may
//   begin with a blank ("notepad " + " lead.txt"). Blanks at the end of the line are dropped,
//   unless the last argument is an existing name that ends in them. So the file a caller appends
//   stays whole ("notepad " + C:\My Docs\a b.txt), and a configured command keeps its own
//   switches (c:\dosutil\myav.exe /all + " " + file). A name with blanks anywhere but at the end
//   of the line must be quoted by the caller.
CommandWords splitCommandLine(std::string_view line);

}  // namespace shell
