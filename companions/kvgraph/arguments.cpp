/*
 * Turns the command line into settings and then the path into a directory on the host.
 * parseArguments works on text alone and never looks at the disk; resolveTarget takes a path
 * without its marker and checks that it exists and is a directory. Both report unusable input by
 * throwing UsageError with a text that names the problem.
 */
#include "arguments.h"

#include <system_error>

#include "dos/current_dir.h"
#include "dos/error.h"

namespace kvgraph {

Arguments parseArguments(const std::vector<std::string>& args) {
    Arguments parsed;
    bool filesOption = false;
    std::size_t i = 0;
    // The index outlives the loop: the first word that is no option ends it, and the rest from
    // there is the directory. With --print /home/my docs the loop stops at index 1 and the target
    // becomes "/home/my docs".
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Help and version return at once, so later words are not checked: --help --bogus gives
        // help, while --bogus --help throws.
        if (arg == "--help" || arg == "-h") {
            parsed.help = true;
            return parsed;
        }
        if (arg == "--version") {
            parsed.version = true;
            return parsed;
        }
        if (arg == "--apparent-size") {
            parsed.measure = Measure::Apparent;
        } else if (arg == "--print") {
            parsed.print = true;
        } else if (arg == "--files") {
            filesOption = true;
        } else if (arg == "--screenshot") {
            if (i + 1 == args.size()) throw UsageError("--screenshot needs a file name");
            // The next word is taken as the file name whatever it looks like, even when it starts
            // with dashes; the increment keeps the loop from reading it again as an option.
            parsed.screenshot = args[++i];
        } else if (arg == "--") {
            // Steps past the marker itself so that it does not become part of the path.
            ++i;
            break;
        } else if (arg.starts_with("--")) {
            throw UsageError("unknown option " + arg);
        } else {
            // A word with a single dash, other than -h, also lands here and is then refused below,
            // as it starts with neither a marker nor a slash.
            break;
        }
    }
    std::string target;
    for (; i < args.size(); ++i) target += (target.empty() ? "" : " ") + args[i];
    if (target.empty()) throw UsageError("no directory given");

    if (target.starts_with("$#") || target.starts_with("$%")) {
        if (filesOption) throw UsageError("--files goes with a plain host path, not with " + target.substr(0, 2));
        parsed.mode = target[1] == '#' ? Mode::Files : Mode::Directories;
        // Blanks between marker and path are skipped, so "$# C:\DOCS" gives "C:\DOCS". A marker
        // alone, or followed by blanks only, finds nothing and is refused.
        const std::size_t start = target.find_first_not_of(' ', 2);
        if (start == std::string::npos) throw UsageError("no directory after " + target.substr(0, 2));
        parsed.path = target.substr(start);
    } else if (target.starts_with("/")) {
        parsed.mode = filesOption ? Mode::Files : Mode::Directories;
        parsed.path = target;
    } else {
        throw UsageError("expected $#DIRECTORY, $%DIRECTORY or a host path starting with /, not " + target);
    }
    return parsed;
}

std::string usageText() {
    return "usage: kvgraph [OPTIONS] $#DIRECTORY\n"
           "       kvgraph [OPTIONS] $%DIRECTORY\n"
           "       kvgraph [OPTIONS] [--files] /HOST/DIRECTORY\n"
           "       kvgraph --help | --version\n"
           "\n"
           "Options:\n"
           "  --apparent-size     show the files' lengths, not what they take on the disk\n"
           "  --print             write the chart on standard output instead of showing a window:\n"
           "                      a line per row (name, size, share and any note, separated by\n"
           "                      tabs), then the line \"Total: ...\"\n"
           "  --screenshot FILE   save the window as a PNG once the count is done, and exit\n"
           "  --files             with a host path: one bar per file, not per subdirectory\n"
           "  -h, --help          show this text\n"
           "  --version           show the version\n"
           "\n"
           "Charts what fills a directory, largest first, with each entry's size and share.\n"
           "  $#DIRECTORY   one bar per file of the directory\n"
           "  $%DIRECTORY   one bar per subdirectory with everything below it, and one for the\n"
           "                files directly in the directory\n"
           "DIRECTORY is a DOS path such as C:\\DOCS (the drive map: C: is the home directory and\n"
           "Z: is / unless KVML_DRIVES says otherwise) or a host path starting with /. A path in\n"
           "several arguments is joined with blanks. A plain host path charts subdirectories, or\n"
           "files with --files. Quote the markers in a shell: '$#/home/me'.\n"
           "Symbolic links are counted as themselves, not followed. Sizes are what the files take\n"
           "on the disk, as du counts them (a sparse file counts what is stored; a file with several\n"
           "hard links counts once, under the first name met), unless --apparent-size or the\n"
           "window's \"Apparent sizes\" box asks for their lengths (a file counts once for each\n"
           "name then).\n"
           "Exit status: 0 when done, 1 when the screenshot could not be saved or, with --print,\n"
           "the directory could not be read; 2 for a usage error.\n";
}

Target resolveTarget(const std::string& path) {
    Target target;
    if (path.starts_with("/")) {
        // The path is normalised as text, without asking the disk: "/home/me/../x/" becomes
        // "/home/x/", and the name shown is "/home/x".
        target.host = std::filesystem::path(path).lexically_normal();
        target.name = target.host.string();
        // A trailing "/" stays off, except for the root itself.
        if (target.name.size() > 1 && target.name.ends_with('/')) target.name.pop_back();
    } else {
        try {
            const dos::HostName found = dos::locate(path);
            target.host = found.host;
            target.name = found.dos.text();
        } catch (const dos::BasicError& e) {
            // The drive map's error is rethrown as UsageError, so a caller handles a bad DOS path
            // like any other bad argument.
            throw UsageError(path + ": " + e.what());
        }
    }
    std::error_code error;
    // symlink_status does not follow a link, so a dangling link counts as existing here and fails
    // the next check instead. That one follows links, so a link to a directory is accepted.
    if (!std::filesystem::exists(std::filesystem::symlink_status(target.host, error)))
        throw UsageError(path + ": does not exist (" + target.host.string() + ")");
    if (!std::filesystem::is_directory(target.host, error))
        throw UsageError(path + ": not a directory (" + target.host.string() + ")");
    return target;
}

}  // namespace kvgraph
