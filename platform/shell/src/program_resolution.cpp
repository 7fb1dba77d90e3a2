#include "shell/program_resolution.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "basic/on_error.h"
#include "dos/current_dir.h"
#include "dos/name_fold.h"
#include "shell/host_arguments.h"
#include "winapi/desktop_applications.h"
#include "winapi/desktop_entry.h"
#include "winapi/search_path.h"
#include "winapi/windows_directory.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

std::string lower(std::string_view s) {
    std::string out{s};
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool hasProgramExtension(std::string_view name) {
    const std::string l = lower(name);
    // The length test keeps a bare ".exe" from counting as a program with an empty name.
    return l.size() > 4 && (l.ends_with(".exe") || l.ends_with(".com"));
}

// The spellings a program name is tried in: as given, without ".exe" or ".com", with them.
std::vector<std::string> spellings(const std::string& name) {
    // TOOL.EXE is tried as TOOL.EXE and TOOL; TOOL as TOOL, TOOL.exe and TOOL.com; TOOL.BAT just
    // as it stands.
    if (hasProgramExtension(name)) return {name, name.substr(0, name.size() - 4)};
    if (fs::path(name).has_extension()) return {name};
    return {name, name + ".exe", name + ".com"};
}

bool isRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// The entry of `dir` named `name` without regard to case, exact case first.
std::optional<fs::path> inDirectory(const fs::path& dir, const std::string& name) {
    if (isRegularFile(dir / name)) return dir / name;
    std::error_code ec;
    // A directory that is missing or cannot be read sets ec and ends the scan, so it counts as
    // holding no match.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (dos::sameName(it->path().filename().string(), name) && isRegularFile(it->path())) return it->path();
    return std::nullopt;
}

std::optional<fs::path> dosFile(const std::string& path) {
    for (const std::string& spelling : spellings(path)) {
        // A spelling that cannot be located is passed over like one that does not exist, and so is
        // a directory of that name.
        const auto found = basic::valueOrNothing([&] { return dos::locate(spelling); });
        if (found && found->exists && isRegularFile(found->host)) return found->host;
    }
    return std::nullopt;
}

fs::path runningProgramDirectory() {
    std::error_code ec;
    // This link leads to the running executable. If it cannot be read the result is an empty path,
    // which both callers test for.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path{} : self.parent_path();
}

// The program of the DOS path's last name, without ".exe" or ".com", in the directory of the
// running program.
std::optional<fs::path> companionFile(const std::string& dosPath) {
    const std::string name = programKey(dosPath);
    const fs::path dir = runningProgramDirectory();
    if (name.empty() || dir.empty()) return std::nullopt;
    return inDirectory(dir, name);
}

std::optional<fs::path> searchedFile(const std::string& name) {
    std::error_code ec;
    // The order is the precedence. If the current directory cannot be determined its entry is
    // empty and is skipped below.
    std::vector<fs::path> dirs{fs::current_path(ec), winapi::windowsDirectoryHost(), winapi::systemDirectoryHost(),
                               runningProgramDirectory()};
    for (const fs::path& dir : dirs) {
        if (dir.empty()) continue;
        // All spellings are tried in one directory before the next: TOOL.com in the current
        // directory wins over TOOL in the Windows directory.
        for (const std::string& spelling : spellings(name))
            if (auto found = inDirectory(dir, spelling)) return found;
    }
    return std::nullopt;
}

std::optional<fs::path> onSearchPath(const std::string& name) {
    // Host names are case-sensitive, so the name is tried as typed first, then in lower case
    // without its extension: ZIP.EXE is sought again as "zip".
    if (auto found = winapi::findProgram(name)) return found;
    std::string stem = lower(name);
    if (hasProgramExtension(stem)) stem.resize(stem.size() - 4);
    return winapi::findProgram(stem);
}

std::string leadingBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char b[4] = {};
    in.read(b, sizeof b);
    // A file shorter than four bytes gives what it has, and one that cannot be opened gives an
    // empty string, which matches no signature.
    return std::string(b, static_cast<std::size_t>(in.gcount()));
}

// The page beside a help file: NAME.html or NAME.htm, in any case.
std::optional<std::string> helpPage(const std::string& file) {
    const fs::path p{file};
    for (const char* ext : {".html", ".htm"}) {
        fs::path page = p;
        page.replace_extension(ext);
        if (auto found = inDirectory(p.parent_path().empty() ? fs::path(".") : p.parent_path(), page.filename().string())) {
            // A name without a directory was searched in "." but is returned without it, so a
            // relative argument keeps its form.
            return p.parent_path().empty() ? found->filename().string() : found->string();
        }
    }
    return std::nullopt;
}

// Replaces the help files among the arguments by their pages and keeps the others in place. One
// help file without a page makes the whole list fail.
std::optional<std::vector<std::string>> withHelpPages(const std::vector<std::string>& arguments) {
    std::vector<std::string> out;
    for (const std::string& a : arguments) {
        if (!lower(a).ends_with(".hlp")) {
            out.push_back(a);
            continue;
        }
        const auto page = helpPage(a);
        if (!page) return std::nullopt;  // nothing to show
        out.push_back(*page);
    }
    return out;
}

std::optional<std::vector<std::string>> programFileCommand(const fs::path& file, const std::vector<std::string>& arguments,
                                                           const ProgramTable& table) {
    const std::string head = leadingBytes(file);
    // A native program or a script must also have execute permission; without it the file goes on
    // to the tests below, where its name may still send it to the table.
    const bool hostFormat = head.starts_with("\x7f" "ELF") || head.starts_with("#!");
    if (hostFormat && winapi::isExecutableFile(file)) {
        std::vector<std::string> command{file.string()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return command;
    }
    const std::string name = lower(file.filename().string());
    if (head.starts_with("MZ") || hasProgramExtension(name)) {
        // The ".com" entry is chosen by name alone. An MZ file called TOOL or TOOL.SCR therefore
        // goes to ".exe".
        const std::string kind = name.ends_with(".com") ? ".com" : ".exe";
        const auto match = table.find(kind, {});
        if (!match) return std::nullopt;
        // The program file becomes the first argument of the table's command: TOOL.EXE /x with
        // ".exe = wine" runs wine with the file's host path and then /x.
        std::vector<std::string> withFile{file.string()};
        withFile.insert(withFile.end(), arguments.begin(), arguments.end());
        return candidateCommand(*match->entry, withFile);
    }
    if (winapi::isExecutableFile(file)) {
        std::vector<std::string> command{file.string()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return command;
    }
    return std::nullopt;
}

// The table's command for the program. The entry is chosen by the arguments as written (a key
// like "zoo -extract" names a switch, whatever file may have that name); the host arguments are
// passed on.
std::optional<std::vector<std::string>> tableCommand(const ProgramTable& table, const std::string& program,
                                                     const std::vector<std::string>& written,
                                                     const std::vector<std::string>& arguments, bool& listed) {
    const auto match = table.find(program, written);
    // Nothing is returned both for an unlisted program and for a listed one with no usable
    // candidate; this flag lets the caller tell them apart.
    listed = match.has_value();
    if (!match) return std::nullopt;
    // Both lists hold the same words in the same order, so a count taken from the written ones
    // also fits the host ones. For "zoo -extract A.ZOO" the matched switch is dropped and the
    // archive is passed on.
    const std::vector<std::string> rest(arguments.begin() + static_cast<std::ptrdiff_t>(match->usedArguments), arguments.end());
    return candidateCommand(*match->entry, rest);
}

// A forward slash counts here too, so a host path such as /usr/bin/zip takes the path branch of
// resolveCommand.
bool isDosPath(std::string_view word) {
    return (word.size() >= 2 && word[1] == ':') || word.find('\\') != std::string_view::npos || word.find('/') != std::string_view::npos;
}

}  // namespace

std::optional<std::vector<std::string>> candidateCommand(const ProgramEntry& entry, const std::vector<std::string>& arguments) {
    for (const auto& candidate : entry.candidates) {
        const std::string& program = candidate.front();
        const bool help = std::find(candidate.begin(), candidate.end(), "%help") != candidate.end();
        std::optional<std::vector<std::string>> files = help ? withHelpPages(arguments) : arguments;
        if (!files) return std::nullopt;

        std::vector<std::string> command;
        if (program.starts_with("@")) {
            const auto app = winapi::defaultApplication(std::string_view(program).substr(1));
            if (!app) continue;
            auto exec = winapi::execArguments(*app, *files);
            if (!exec) continue;
            const auto found = winapi::findProgram(exec->front());
            if (!found) continue;
            exec->front() = found->string();
            return exec;
        }
        // Our own adapters are installed beside the running program.
        auto found = winapi::findProgram(program);
        if (!found && program.find('/') == std::string::npos) found = inDirectory(runningProgramDirectory(), program);
        if (!found) continue;
        command.push_back(found->string());
        bool placed = false;
        for (std::size_t i = 1; i < candidate.size(); ++i) {
            if (candidate[i] == "%*" || candidate[i] == "%help") {
                command.insert(command.end(), files->begin(), files->end());
                placed = true;
            } else {
                command.push_back(candidate[i]);
            }
        }
        if (!placed) command.insert(command.end(), files->begin(), files->end());
        return command;
    }
    return std::nullopt;
}

std::optional<std::vector<std::string>> resolveCommand(const CommandWords& words, const ProgramTable& table) {
    if (words.program.empty()) return std::nullopt;
    std::vector<std::string> arguments;
    // One host argument is made for each written one; tableCommand relies on the two lists having
    // equal length.
    for (const std::string& a : words.arguments) arguments.push_back(hostArgument(a));

    bool listed = false;
    if (isDosPath(words.program)) {
        // A file that really exists at the path wins over the table. Once one is found its result
        // is final, even when it cannot be started.
        if (const auto file = dosFile(words.program)) return programFileCommand(*file, arguments, table);
        // A host path typed into a setting ("/usr/bin/clamscan") when no DOS name matches.
        if (words.program.front() == '/' && isRegularFile(words.program))
            return programFileCommand(words.program, arguments, table);
        // The table goes by the last name alone, so C:\UTIL\PKZIP.EXE finds the "pkzip" entry even
        // if that directory does not exist. The listed flag is not consulted here, so a companion
        // still gets its turn.
        if (auto command = tableCommand(table, words.program, words.arguments, arguments, listed)) return command;
        // Our companion programs are installed beside the running program, not where the old
        // program directory would have held them.
        if (const auto file = companionFile(words.program)) return programFileCommand(*file, arguments, table);
        return std::nullopt;
    }
    // A listed name without a usable candidate stops here, so the searches below cannot start some
    // other program that happens to share the name.
    if (auto command = tableCommand(table, words.program, words.arguments, arguments, listed); command || listed)
        return command;
    if (const auto file = searchedFile(words.program)) return programFileCommand(*file, arguments, table);
    if (const auto program = onSearchPath(words.program)) {
        std::vector<std::string> command{program->string()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return command;
    }
    return std::nullopt;
}

}  // namespace shell
