#include "mailtools/mail_commands.h"

#include "basic/strings.h"
#include "dos/path_rules.h"

namespace mailtools {

namespace {

std::string word(const std::string& name) {
    return name.find_first_of(" \t") == std::string::npos ? name : "\"" + name + "\"";
}

}  // namespace

std::string pieceProblemsText(const std::vector<std::string>& problems) {
    std::string text = "   These pieces do not make up one file in order:";
    for (const std::string& problem : problems) text += "\n   - " + problem;
    text += "\n\n   Merge them in number order, each piece once? (No merges them as listed.)";
    return text;
}

std::string selectedPath(const std::string& currentDirectory, const std::string& name) {
    return dos::joinPath(currentDirectory, name);
}

std::string uueEncodeCommand(const std::string& programDirectory, const std::string& fullPath) {
    // "$%" is glued to the path, so the path alone cannot be recognised as one name with blanks:
    // quoted, a name with a run of blanks reaches ziridev whole.
    return programDirectory + "\\ziridev " + word("$%" + fullPath);
}

std::string uueDecodeCommand(const std::string& programDirectory, const std::string& fullPath) {
    return programDirectory + "\\ziridev " + fullPath;
}

std::string mimeEncodeOutput(const std::string& name) {
    return (name.size() > 3 ? name.substr(0, name.size() - 3) : "") + "mme";
}

std::string mimeEncodeCommand(const std::string& name) {
    return "mpack -s " + word(name) + " -o " + word(mimeEncodeOutput(name)) + " " + word(name);
}

std::string mimeDecodeCommand(const std::string& name) { return "munpack.exe " + name; }

std::string mimeCreatedText(const std::string& output) { return "    " + output + " has been created."; }

std::string beginLineShown(const std::string& beginItem) { return basic::Mid(beginItem, 10); }

std::string extractedText(long long count) { return "   Done. " + std::to_string(count) + " files extracted."; }

}  // namespace mailtools
