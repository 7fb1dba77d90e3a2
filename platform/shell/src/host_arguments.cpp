/*
 * Turns a DOS argument into the form a host program can use: paths become host paths, and other
 * words pass through as written.
 */
#include "shell/host_arguments.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "basic/on_error.h"
#include "dos/current_dir.h"

namespace shell {

std::string hostArgument(std::string_view argument) {
    const std::string verbatim{argument};
    if (argument.empty() || argument.front() == '/') return verbatim;
    const bool drive = argument.size() >= 2 && std::isalpha(static_cast<unsigned char>(argument[0])) && argument[1] == ':';
    const auto found = basic::valueOrNothing([&] { return dos::locate(argument); });
    if (!found) return verbatim;
    // A drive or a leading backslash marks a path even when nothing exists there yet.
    if (drive || argument.front() == '\\') return found->host.string();
    // An existing parent is enough here: OUT\NEW.TXT is translated for a file still to be made,
    // while a bare NEW.TXT must exist.
    const bool below = argument.find('\\') != std::string_view::npos && found->parentExists;
    if (!found->exists && !below) return verbatim;
    std::error_code ec;
    const auto relative = found->host.lexically_relative(std::filesystem::current_path(ec));
    if (ec || relative.empty()) return found->host.string();
    // A name that begins with "-" would be read as a switch.
    const std::string name = relative.string();
    return name.front() == '-' ? "./" + name : name;
}

}  // namespace shell
