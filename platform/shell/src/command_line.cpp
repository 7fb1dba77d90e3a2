#include "shell/command_line.h"

#include <cctype>
#include <optional>
#include <utility>

#include "basic/on_error.h"
#include "dos/current_dir.h"

namespace shell {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

struct Word {
    std::size_t start = 0;  // where it begins in the line
    std::size_t end = 0;    // just past its last character
    std::string text;       // without its quotes
    bool quoted = false;
    bool exact = false;     // a word in quotes of its own: one argument as it stands
};

// A word in double quotes that stands alone, each double quote inside it doubled (as
// basic::ShellWord makes it), beginning at `start`: its text and its end, or nothing.
std::optional<std::pair<std::string, std::size_t>> exactWord(std::string_view line, std::size_t start) {
    if (line[start] != '"') return std::nullopt;
    std::string text;
    for (std::size_t i = start + 1; i < line.size(); ++i) {
        if (line[i] != '"') {
            text += line[i];
        } else if (i + 1 < line.size() && line[i + 1] == '"') {
            text += '"';
            ++i;
        } else if (i + 1 == line.size() || isBlank(line[i + 1])) {
            return std::pair{std::move(text), i + 1};
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Looks a DOS name up; nothing when it cannot even be taken apart.
std::optional<dos::HostName> lookUp(std::string_view path) {
    return basic::valueOrNothing([&] { return dos::locate(path); });
}

bool namesExisting(std::string_view path) {
    const auto found = lookUp(path);
    return found && found->exists;
}

// The companion programs take a path behind a two-character marker ("$#C:\DOCS", "$%C:\MAIL\A.DOC"):
// the path itself, or the word as it stands when it has no marker.
std::string_view pathAfterMarker(std::string_view word) {
    const bool marked = word.size() > 2 && word[0] == '$' && (word[1] == '#' || word[1] == '%');
    return marked ? word.substr(2) : word;
}

// A run without blanks that holds a double quote and names an existing file or directory as
// written is one word, quotes and all: host names may hold a double quote.
std::vector<Word> wordsOf(std::string_view line) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        if (i == line.size()) break;
        Word w;
        w.start = i;
        std::size_t runEnd = i;
        while (runEnd < line.size() && !isBlank(line[runEnd])) ++runEnd;
        const std::string_view run = line.substr(i, runEnd - i);
        if (auto exact = exactWord(line, i)) {
            w.text = std::move(exact->first);
            w.quoted = w.exact = true;
            i = exact->second;
        } else if (run.find('"') != std::string_view::npos && namesExisting(pathAfterMarker(run))) {
            w.text = run;
            i = runEnd;
        } else {
            bool inQuotes = false;
            for (; i < line.size() && (inQuotes || !isBlank(line[i])); ++i) {
                if (line[i] == '"') {
                    inQuotes = !inQuotes;
                    w.quoted = true;
                } else {
                    w.text += line[i];
                }
            }
        }
        w.end = i;
        words.push_back(std::move(w));
    }
    return words;
}

bool isFile(std::string_view path) {
    const auto found = lookUp(path);
    std::error_code ec;
    return found && found->exists && !std::filesystem::is_directory(found->host, ec);
}

bool namesProgramFile(const std::string& path) { return isFile(path) || isFile(path + ".exe") || isFile(path + ".com"); }

bool isDosPath(std::string_view word) {
    return (word.size() >= 2 && word[1] == ':') || word.find('\\') != std::string_view::npos;
}

bool isAbsoluteDosPath(std::string_view s) {
    return s.size() >= 3 && std::isalpha(static_cast<unsigned char>(s[0])) && s[1] == ':' && (s[2] == '\\' || s[2] == '/');
}

bool isOnePath(std::string_view tail) {
    const auto found = lookUp(tail);
    return found && (found->exists || (isAbsoluteDosPath(tail) && found->parentExists));
}

}  // namespace

CommandWords splitCommandLine(std::string_view full) {
    std::string_view line = full;
    while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
    // The tail from `start` to the line's end, with the blanks at the end when the name that
    // holds them exists.
    auto tailFrom = [&](std::size_t start) {
        const std::string_view untrimmed = full.substr(start);
        return untrimmed.size() > line.size() - start && namesExisting(untrimmed) ? untrimmed : line.substr(start);
    };
    const std::vector<Word> words = wordsOf(line);
    CommandWords out;
    if (words.empty()) return out;

    std::size_t next = 1;
    out.program = words[0].text;
    if (!words[0].quoted && isDosPath(out.program) && !namesProgramFile(out.program)) {
        for (std::size_t k = 1; k < words.size(); ++k) {
            const std::string_view prefix = line.substr(words[0].start, words[k].end - words[0].start);
            if (prefix.find('"') != std::string_view::npos) break;
            if (namesProgramFile(std::string(prefix))) {
                out.program = prefix;
                next = k + 1;
                break;
            }
        }
    }

    // The longest tail of two words or more that is one path; a single word is one anyway. A
    // host name may begin with blanks: a tail after the blank that separates it from the word
    // before, when that name exists.
    // A tail never takes in a word in quotes of its own: the caller said where that word ends.
    std::size_t firstTail = next;
    for (std::size_t i = next; i < words.size(); ++i)
        if (words[i].exact) firstTail = i + 1;
    std::size_t whole = words.size();
    std::string_view wholeText;
    for (std::size_t i = firstTail; i < words.size(); ++i) {
        if (!words[i - 1].quoted && words[i].start > words[i - 1].end + 1) {
            const std::string_view padded = tailFrom(words[i - 1].end + 1);
            if (!words[i].quoted && namesExisting(padded)) {
                whole = i;
                wholeText = padded;
                break;
            }
        }
        if (i + 1 == words.size()) {
            if (!words[i].quoted && tailFrom(words[i].start).size() > words[i].end - words[i].start) {
                whole = i;
                wholeText = tailFrom(words[i].start);
            }
            break;
        }
        const std::string_view tail = pathAfterMarker(line.substr(words[i].start));
        if (tail.front() == '/') continue;
        // A switch, or a text with quotes, is one name only when that name exists.
        const bool plain = tail.front() != '-' && tail.find('"') == std::string_view::npos;
        if (plain ? isOnePath(tail) : namesExisting(tail)) {
            whole = i;
            wholeText = tailFrom(words[i].start);
            break;
        }
    }
    for (std::size_t i = next; i < words.size() && i < whole; ++i) out.arguments.push_back(words[i].text);
    if (whole < words.size()) out.arguments.emplace_back(wholeText);
    return out;
}

}  // namespace shell
