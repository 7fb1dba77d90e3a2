/*
 * Finds the player by trying two content types in order and taking the first usable command.
 */
#include "cd_player.h"

#include "winapi/desktop_applications.h"

namespace zodev {

std::optional<std::vector<std::string>> CdPlayerCommand() {
    for (const char* type : {"x-content/audio-cdda", "x-scheme-handler/cdda"}) {
        const auto entry = winapi::defaultApplication(type);
        if (!entry) continue;
        // A default application whose entry yields no words is passed over too.
        if (auto command = winapi::execArguments(*entry, {kDiscUri}); command && !command->empty()) return command;
    }
    return std::nullopt;
}

} // namespace zodev
