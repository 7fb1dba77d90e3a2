/*
 * Erases one dropped file and, for a zip archive, first offers to delete the system files it
 * names. The archive's member names pass through a filter, then a question to the user, and the
 * names that come back are deleted from the system directory before the archive itself goes.
 */
#include "fileops/erase_drop.h"

#include <algorithm>
#include <array>

#include "basic/file_channels.h"
#include "basic/on_error.h"
#include "basic/strings.h"
#include "components/zip_info.h"
#include "dos/current_dir.h"
#include "dos/error.h"
#include "dos/path_rules.h"
#include "fileops/file_ops_support.h"
#include "frame/browser_host.h"
#include "winapi/windows_directory.h"

namespace kvml {
namespace {

constexpr std::array<std::string_view, 4> kKeptSystemFiles{"threed.vbx", "vbrun300.dll", "vbrun200.dll",
                                                           "cmdialog.vbx"};

}  // namespace

std::vector<std::string> zipInformationMembers(const std::string& archive) {
    MabryZipInfo info;
    info.setFileName(archive);
    std::vector<std::string> names;
    for (const ZipMemberInfo& member : info.members()) names.push_back(member.name);
    return names;
}

bool isPlainMemberName(std::string_view name) {
    // The explicit length keeps the NUL in the set of refused characters; a view made from the
    // literal alone would end before it.
    return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string_view("\\/:*?\0", 7)) ==
                                                                std::string_view::npos;
}

std::vector<std::string> systemFilesAmong(const std::vector<std::string>& members) {
    std::vector<std::string> found;
    for (const std::string& member : members) {
        if (!isPlainMemberName(member)) continue;
        // The three characters are compared without a dot, so "mydll" qualifies as well as
        // "my.dll".
        const std::string ext = basic::LCase(basic::Right(member, 3));
        if (ext != "dll" && ext != "vbx") continue;
        const std::string lower = basic::LCase(member);
        if (std::find(kKeptSystemFiles.begin(), kKeptSystemFiles.end(), lower) != kKeptSystemFiles.end()) continue;
        found.push_back(member);
    }
    return found;
}

void deleteSystemFiles(const std::vector<std::string>& names) {
    std::string system;
    // Without the directory nothing may be deleted, since the names would be joined to an empty
    // path.
    if (!basic::resumeNext([&] { system = winapi::getSystemDirectory(); })) return;
    // The names come back from the question's callback, so they are checked again here.
    for (const std::string& name : names)
        if (isPlainMemberName(name)) basic::resumeNext([&] { fileops::killExactly(dos::joinPath(system, name)); });
}

bool eraseByDrop(BrowserHost& host, const std::string& entry, const EraseServices& services) {
    if (entry.empty() || entry.front() == '\\') return false;
    try {
        basic::files().closeAll();
        if (basic::LCase(basic::Right(entry, 3)) == "zip") {
            const std::string archive = dos::fullPath(entry).text();
            const std::vector<std::string> members = services.zipMembers ? services.zipMembers(archive)
                                                                         : std::vector<std::string>{};
            // With no zipMembers service the list is empty too, so the archive stays.
            if (members.empty()) return false;
            const std::vector<std::string> system = systemFilesAmong(members);
            if (!system.empty() && services.askSystemFiles)
                if (const auto chosen = services.askSystemFiles(system)) deleteSystemFiles(*chosen);
        }
        // This comes last: if it raises, the result is false although chosen system files may
        // already be gone.
        fileops::killExactly(entry);
    } catch (const dos::BasicError&) {
        return false;
    }
    // The file is gone by now, so a failure in the browser does not change the result.
    basic::resumeNext([&] { host.entryErased(entry); });
    return true;
}

std::string fileCountAfterErase(std::int64_t count) {
    return count < 1 ? std::string() : std::to_string(count) + " files";
}

}  // namespace kvml
