/*
 * Parses .desktop files and turns their Exec line into a command. readDesktopEntry undoes the
 * escapes of string values; execArguments then splits Exec into words, undoing the quoting, and
 * replaces the field codes word by word. The two layers must run in that order, because the
 * quoting is itself written with escaped backslashes. isLaunchable builds the command without
 * files to learn which program has to be installed.
 */
#include "winapi/desktop_entry.h"

#include <fstream>

#include "winapi/search_path.h"

namespace winapi {
namespace {

// The "\r" at the end goes as well, so files with Windows line ends read the same.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Undoes the escapes of a string value.
std::string unescaped(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A backslash that ends the value has nothing to escape and is kept as it is.
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        // An unknown escape keeps its backslash, because Exec needs it later: \" inside quotes
        // must reach execWords whole. Four backslashes in a quoted part of the file become two
        // here and one in the finished word.
        switch (s[++i]) {
            case 's': out += ' '; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case '\\': out += '\\'; break;
            default: out += '\\', out += s[i];
        }
    }
    return out;
}

// A word of Exec as written: its text, and whether any of it was quoted.
struct ExecWord {
    std::string text;
    bool quoted = false;
};

// Quoted and plain parts that touch form one word: a"b c"d gives "ab cd", marked as quoted as a
// whole. Outside quotes a backslash is an ordinary character.
std::optional<std::vector<ExecWord>> execWords(std::string_view exec) {
    std::vector<ExecWord> words;
    ExecWord word;
    bool inWord = false;
    bool inQuotes = false;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (inQuotes) {
            if (c == '"') {
                inQuotes = false;
            } else if (c == '\\' && i + 1 < exec.size()) {
                word.text += exec[++i];
            } else {
                word.text += c;
            }
        } else if (c == ' ' || c == '\t' || c == '\n') {
            // The word is reset after the move, since a moved-from string has no specified content
            // and the quoted mark must not pass to the next word.
            if (inWord) words.push_back(std::move(word)), word = {}, inWord = false;
        } else if (c == '"') {
            // The opening quote alone starts a word, so that "" survives as an empty argument.
            inQuotes = inWord = word.quoted = true;
        } else {
            word.text += c;
            inWord = true;
        }
    }
    if (inQuotes) return std::nullopt;
    if (inWord) words.push_back(std::move(word));
    return words;
}

// Must agree with execArguments on what a code is: quoted words do not count, since codes are not
// replaced there, and stepping over both characters keeps "%%f" from passing for %f.
bool holdsFileCode(const std::vector<ExecWord>& words) {
    for (const auto& w : words) {
        if (w.quoted) continue;
        for (std::size_t i = 0; i + 1 < w.text.size(); ++i) {
            if (w.text[i] != '%') continue;
            const char code = w.text[++i];
            if (code == 'f' || code == 'F' || code == 'u' || code == 'U') return true;
        }
    }
    return false;
}

}  // namespace

std::optional<DesktopEntry> readDesktopEntry(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    DesktopEntry entry;
    entry.file = file;
    bool inGroup = false;
    bool seen = false;
    std::string line;
    while (std::getline(in, line)) {
        const std::string_view l = trimmed(line);
        if (l.empty() || l.front() == '#') continue;
        if (l.front() == '[') {
            // Other groups, such as "[Desktop Action ...]", have Name and Exec keys of their own,
            // which must not overwrite the main ones.
            inGroup = l == "[Desktop Entry]";
            seen = seen || inGroup;
            continue;
        }
        if (!inGroup) continue;
        const std::size_t eq = l.find('=');
        if (eq == std::string_view::npos) continue;
        // Keys are compared whole, so a translated "Name[de]" is ignored. Of a repeated key the
        // last value stays.
        const std::string_view key = trimmed(l.substr(0, eq));
        const std::string value = unescaped(trimmed(l.substr(eq + 1)));
        if (key == "Type") entry.type = value;
        else if (key == "Name") entry.name = value;
        else if (key == "Exec") entry.exec = value;
        else if (key == "TryExec") entry.tryExec = value;
        else if (key == "Icon") entry.icon = value;
        else if (key == "Hidden") entry.hidden = value == "true";
    }
    if (!seen) return std::nullopt;
    return entry;
}

std::optional<std::vector<std::string>> execArguments(const DesktopEntry& entry, const std::vector<std::string>& files) {
    const auto words = execWords(entry.exec);
    if (!words || words->empty()) return std::nullopt;
    std::vector<std::string> out;
    for (const auto& w : *words) {
        // Only as a whole word can the code become several arguments, one for each file; with no
        // files the word vanishes.
        if (!w.quoted && (w.text == "%F" || w.text == "%U")) {
            out.insert(out.end(), files.begin(), files.end());
            continue;
        }
        if (!w.quoted && w.text == "%i") {
            if (!entry.icon.empty()) out.push_back("--icon"), out.push_back(entry.icon);
            continue;
        }
        std::string text;
        bool dropped = false;  // a code that stands for nothing took the place of the whole word
        for (std::size_t i = 0; i < w.text.size(); ++i) {
            // A percent sign at the very end has no code after it and is copied.
            if (w.text[i] != '%' || i + 1 == w.text.size()) {
                text += w.text[i];
                continue;
            }
            const char code = w.text[++i];
            if (code == '%') {
                text += '%';
            } else if (w.quoted) {
                text += '%', text += code;
            } else if (code == 'f' || code == 'u') {
                if (!files.empty()) text += files.front();
                else dropped = true;
            } else if (code == 'c') {
                text += entry.name;
            } else if (code == 'k') {
                text += entry.file.string();
            }
        }
        // An unquoted word that came out empty is left out, such as "%f" without files or a
        // deprecated "%d"; an empty argument would reach the program as a file name. A quoted ""
        // was meant and stays.
        if (!text.empty() || (!dropped && w.quoted)) out.push_back(std::move(text));
    }
    if (!holdsFileCode(*words)) out.insert(out.end(), files.begin(), files.end());
    // Reached by an Exec of just "%F" without files. Callers may thus take the first word of a
    // result without a check.
    if (out.empty()) return std::nullopt;
    return out;
}

bool isLaunchable(const DesktopEntry& entry) {
    if (entry.hidden || entry.type != "Application") return false;
    if (!entry.tryExec.empty() && !findProgram(entry.tryExec)) return false;
    // No files are needed here, as only the program's word is looked at.
    const auto command = execArguments(entry, {});
    return command && findProgram(command->front()).has_value();
}

}  // namespace winapi
