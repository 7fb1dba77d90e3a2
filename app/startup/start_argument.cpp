/*
 * Turns the path given at start into a DOS directory to browse and, for a file, the file to open.
 * Both kinds of path are first brought to DOS text, then mapped to the host to test what is there.
 * A refused path leaves directory and file empty and sets only error.
 */
#include "startup/start_argument.h"

#include <filesystem>
#include <system_error>

#include "basic/on_error.h"
#include "dos/current_dir.h"
#include "dos/path_rules.h"

namespace kvml {

namespace {

bool looksLikeDosPath(std::string_view path) {
    // "C:\DOCS" passes by its colon and "\DOCS" by its backslash; "docs/a.txt" has neither and is
    // taken as a host path.
    return (path.size() >= 2 && path[1] == ':') || path.find('\\') != std::string_view::npos;
}

}  // namespace

StartArgument startArgument(std::string_view path) {
    StartArgument result;
    const std::string given(path);
    std::optional<std::string> dos;
    if (looksLikeDosPath(path)) {
        dos = basic::valueOrNothing([&] { return dos::locate(path).dos.text(); });
    } else {
        std::error_code error;
        const std::filesystem::path host = std::filesystem::absolute(std::filesystem::path(given), error);
        if (!error) dos = dos::toDos(host.lexically_normal());
    }
    if (!dos) {
        result.error = given + " is on no drive of KVML";
        return result;
    }
    // A failed mapping gives an empty path, which is neither a directory nor an existing file, so
    // it ends in the "does not exist" branch.
    const std::filesystem::path host = basic::valueOr(std::filesystem::path(), [&] { return dos::toHost(*dos); });
    std::error_code error;
    if (std::filesystem::is_directory(host, error)) {
        result.directory = *dos;
    } else if (std::filesystem::exists(host, error)) {
        result.directory = dos::parentOf(*dos);
        result.file = *dos;
    } else {
        result.error = given + " does not exist";
    }
    return result;
}

}  // namespace kvml
