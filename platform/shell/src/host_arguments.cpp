#include "shell/host_arguments.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "dos/current_dir.h"
#include "dos/error.h"

namespace shell {

std::string hostArgument(std::string_view argument) {
    const std::string verbatim{argument};
    if (argument.empty() || argument.front() == '/' || argument.front() == '-') return verbatim;
    const bool drive = argument.size() >= 2 && std::isalpha(static_cast<unsigned char>(argument[0])) && argument[1] == ':';
    try {
        const dos::HostName found = dos::locate(argument);
        if (drive || argument.front() == '\\') return found.host.string();
        const bool below = argument.find('\\') != std::string_view::npos && found.parentExists;
        if (!found.exists && !below) return verbatim;
        std::error_code ec;
        const auto relative = found.host.lexically_relative(std::filesystem::current_path(ec));
        return ec || relative.empty() ? found.host.string() : relative.string();
    } catch (const dos::BasicError&) {
        return verbatim;
    }
}

}  // namespace shell
