#include "shell/program_table.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <system_error>

#include "winapi/windows_directory.h"

namespace shell {
namespace {

constexpr std::string_view kDefaults =
    R"(# KVML program table: which host program stands for each old program name.
#
#   NAME [ARGUMENT...] = CANDIDATE | CANDIDATE | ...
#
# NAME is an old program name without .exe or .com, in any case. ARGUMENTs narrow an entry to
# command lines that begin with them (the entry with the most matching arguments wins, and its
# arguments are not passed on). ".exe" and ".com" say how a DOS or Windows program file is
# started, ".open" how a document is opened with its associated program. A later line for the
# same NAME replaces an earlier one.
#
# A CANDIDATE is a host program (a name on PATH or an absolute path) with its own arguments;
# quote a word that holds blanks. "@type/subtype" is the desktop's default application for that
# MIME type. The first installed candidate is used. In its arguments %* stands for the command
# line's arguments (appended when neither %* nor %help is given), and %help for the same with a
# help file (.hlp) replaced by the web page (.html or .htm) beside it.

notepad = @text/plain | gnome-text-editor | gedit | kate | kwrite | mousepad | pluma | xed | featherpad | leafpad | xdg-open
write = lowriter | abiword | calligrawords | xdg-open
pbrush = pinta | kolourpaint | mtpaint | drawing | gimp | krita | xdg-open
taskman = gnome-system-monitor | plasma-systemmonitor | ksysguard | xfce4-taskmanager | lxtask | mate-system-monitor | qps | x-terminal-emulator -e top
winhelp = xdg-open %help
player = @video/mpeg | vlc | mpv | totem | celluloid | parole | dragon | smplayer | xdg-open

pkzip = zip
# pkzip's freshen with a password ("pkzip /f ARCHIVE /sPASS") and lha's freshen ("lha f ARCHIVE"),
# which the host programs spell otherwise, go to our adapters.
pkzip /f = kvpkzip /f
pkunzip = unzip
arc = arc
arj = arj
lha = lha | jlha | lhasa
lha f = kvlha f
# lha's delete ("lha d ARCHIVE MEMBER") needs an LHA writer, whichever program "lha" is here.
lha d = kvlha d
zoo -extract = zoo -extract | unar -D
zoo = zoo
unstuff = unar -D
mpack = mpack
munpack = munpack

# The A/V menu's media workshop: a sound and movie editor ("$@" is the menu's own argument).
kvmedia $@ = audacity | ocenaudio | kdenlive | shotcut | openshot | pitivi

.exe = wine
.com = wine
.open = xdg-open
)";

std::string lower(std::string_view s) {
    std::string out{s};
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits at `separator` outside double quotes (blank: any run of blanks), quotes removed when
// `unquote` is set.
std::vector<std::string> split(std::string_view text, char separator, bool unquote) {
    std::vector<std::string> out;
    std::string part;
    bool inQuotes = false;
    bool any = false;
    auto flush = [&] {
        // Empty parts are dropped when splitting at blanks, so a run of blanks acts as one, and
        // kept for other separators. A pair of quotes also sets the flag, so "" still gives an
        // empty word.
        if (separator != ' ' || any) out.push_back(std::move(part));
        // A moved-from string has an unspecified value, so it is cleared before it collects the
        // next part.
        part.clear();
        any = false;
    };
    for (const char c : text) {
        if (c == '"') {
            inQuotes = !inQuotes;
            any = true;
            if (!unquote) part += c;
        } else if (!inQuotes && (separator == ' ' ? isBlank(c) : c == separator)) {
            flush();
        } else {
            part += c;
            any = true;
        }
    }
    flush();
    return out;
}

}  // namespace

ProgramTable ProgramTable::parse(std::string_view text) {
    ProgramTable table;
    std::size_t at = 0;
    while (at < text.size()) {
        // A last line without a newline makes the search return npos; the minimum turns that into
        // the end of the text, and the loop then stops.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // The first equals sign divides the line, so later ones may appear in a candidate's
        // arguments.
        const std::size_t eq = line.find('=');
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || line[first] == '#' || eq == std::string_view::npos) continue;
        const std::vector<std::string> key = split(line.substr(0, eq), ' ', true);
        if (key.empty()) continue;
        ProgramEntry entry;
        entry.name = lower(key.front());
        for (std::size_t i = 1; i < key.size(); ++i) entry.arguments.push_back(lower(key[i]));
        // The first split leaves the quotes in so that the second can still see them: a | "b c"
        // gives one candidate "a" and one candidate "b c", each a single word.
        for (const std::string& candidate : split(line.substr(eq + 1), '|', false)) {
            auto words = split(candidate, ' ', true);
            // Empty candidates are dropped, which lets candidateCommand take the first word
            // unchecked. A line with nothing after the equals sign still makes an entry, one that
            // find returns but that yields no command.
            if (!words.empty()) entry.candidates.push_back(std::move(words));
        }
        auto same = [&](const ProgramEntry& e) { return e.name == entry.name && e.arguments == entry.arguments; };
        // An earlier entry is replaced when its arguments are equal too, so "zoo" and "zoo
        // -extract" stand side by side.
        table.entries_.erase(std::remove_if(table.entries_.begin(), table.entries_.end(), same), table.entries_.end());
        table.entries_.push_back(std::move(entry));
    }
    return table;
}

std::string_view ProgramTable::defaultText() { return kDefaults; }

ProgramTable ProgramTable::load(const std::filesystem::path& file) {
    std::error_code ec;
    // The defaults are written when the file is known to be missing, not when the check itself
    // failed.
    if (!std::filesystem::exists(file, ec) && !ec) {
        std::ofstream out(file, std::ios::binary);
        out << kDefaults;
    }
    std::ifstream in(file, std::ios::binary);
    // If the file could not be created or opened, the built-in text serves instead. An existing
    // empty file gives an empty table.
    if (!in) return parse(kDefaults);
    return parse(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

std::optional<ProgramMatch> ProgramTable::find(std::string_view program, const std::vector<std::string>& arguments) const {
    const std::string key = programKey(program);
    std::optional<ProgramMatch> best;
    for (const ProgramEntry& e : entries_) {
        if (e.name != key || e.arguments.size() > arguments.size()) continue;
        bool fits = true;
        for (std::size_t i = 0; i < e.arguments.size() && fits; ++i) fits = lower(arguments[i]) == e.arguments[i];
        // For "zoo -extract A.ZOO" both zoo entries fit, with 0 and 1 arguments used, and the
        // second wins in either order. The match points into entries_, so it must not outlive the
        // table.
        if (fits && (!best || e.arguments.size() > best->usedArguments)) best = ProgramMatch{&e, e.arguments.size()};
    }
    return best;
}

std::filesystem::path programTableFile() { return winapi::windowsDirectoryHost() / "programs.dat"; }

std::string programKey(std::string_view program) {
    // The colon counts as a separator for paths such as C:ZIP.EXE, whose key is "zip".
    const std::size_t slash = program.find_last_of("\\/:");
    std::string name = lower(slash == std::string_view::npos ? program : program.substr(slash + 1));
    // The length test leaves ".exe" and ".com" whole, since they are keys of their own that find
    // must be able to reach.
    if (name.size() > 4 && (name.ends_with(".exe") || name.ends_with(".com"))) name.resize(name.size() - 4);
    return name;
}

}  // namespace shell
