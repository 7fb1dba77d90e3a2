/*
 * Builds the command lines and message texts of the mail commands as plain strings; nothing here
 * runs a program or touches a file.
 */
#include "mailtools/mail_commands.h"

#include "basic/program_start.h"
#include "basic/strings.h"
#include "dos/path_rules.h"

namespace mailtools {

// Each problem gets a line of its own between the heading and the question; an empty list still
// yields both.
std::string pieceProblemsText(const std::vector<std::string>& problems) {
    std::string text = "   These pieces do not make up one file in order:";
    for (const std::string& problem : problems) text += "\n   - " + problem;
    text += "\n\n   Merge them in number order, each piece once? (No merges them as listed.)";
    return text;
}

std::string selectedPath(const std::string& currentDirectory, const std::string& name) {
    return dos::joinPath(currentDirectory, name);
}

// Every name goes on the command line as a word of its own (basic::ShellWord), so that it reaches
// the program as one argument whatever it holds.

std::string uueEncodeCommand(const std::string& programDirectory, const std::string& fullPath) {
    // The "$%" is joined on before quoting, so that mark and path arrive as one argument; decoding
    // passes the path without it.
    return programDirectory + "\\ziridev " + basic::ShellWord("$%" + fullPath);
}

std::string uueDecodeCommand(const std::string& programDirectory, const std::string& fullPath) {
    return programDirectory + "\\ziridev " + basic::ShellWord(fullPath);
}

// Cuts three characters without looking for a dot: REPORT.ZIP gives REPORT.mme, and a name of
// three characters or fewer gives just "mme".
std::string mimeEncodeOutput(const std::string& name) {
    return (name.size() > 3 ? name.substr(0, name.size() - 3) : "") + "mme";
}

std::string mimeEncodeCommand(const std::string& name) {
    // Quoted once for both uses, the subject after -s and the input file. The output name is cut
    // from the unquoted name and quoted afterwards, since cutting a quoted word could take its
    // closing quote.
    const std::string file = basic::ShellWord(name);
    return "mpack -s " + file + " -o " + basic::ShellWord(mimeEncodeOutput(name)) + " " + file;
}

std::string mimeDecodeCommand(const std::string& name) { return "munpack.exe " + basic::ShellWord(name); }

std::string mimeCreatedText(const std::string& output) { return "    " + output + " has been created."; }

std::string beginLineShown(const std::string& beginItem) { return basic::Mid(beginItem, 10); }

std::string extractedText(long long count) { return "   Done. " + std::to_string(count) + " files extracted."; }

}  // namespace mailtools
