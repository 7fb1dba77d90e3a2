#include "media/single_file_archive.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <signal.h>
#include <sys/stat.h>

#include <fcntl.h>

#include "basic/dialogs.h"
#include "basic/on_error.h"
#include "dos/current_dir.h"
#include "dos/error.h"
#include "dos/file_system.h"
#include "dos/host_names.h"
#include "dos/name_fold.h"
#include "components/zip_extract.h"
#include "components/zip_result.h"
#include "components/zip_update.h"

namespace kvml::media {

namespace {

struct Kind {
    std::string_view content;
    std::string_view xFile;
};
constexpr Kind kKinds[] = {{"exe", "exc"}, {"txt", "txx"}, {"doc", "dox"},
                           {"wav", "wax"}, {"avi", "avx"}, {"bmp", "bmx"}};

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The last three characters, in lower case (the open routine's idea of an extension).
std::string lastThree(std::string_view name) { return lower(name.size() < 3 ? name : name.substr(name.size() - 3)); }

std::string plainName(std::string_view path) {
    const auto cut = path.find_last_of("\\/:");
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::string joinDos(const std::string& directory, const std::string& name) {
    if (!directory.empty() && directory.back() == '\\') return directory + name;
    return directory + "\\" + name;
}

// Moves `from` to `to` only when nothing is at `to`, in one step.
bool moveIfFree(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the no-replace rename: a hard link fails just as safely on a taken name.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

// A private directory beside the user's files, for the unpacking; removed again by its owner.
class ScratchDirectory {
public:
    explicit ScratchDirectory(const std::filesystem::path& in) {
        std::string pattern = (in / "kvunpackXXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace

std::string notMadeMessage(const std::string& xFile, int zipResult) {
    std::string why;
    if (zipResult == zipBadArchive)
        why = " A file of that name is there already and is not a ZIP archive; it is left as it is.";
    else if (zipResult == zipFileMissing)
        why = " The file to compress is not there.";
    else
        why = " It could not be written.";
    return "   " + xFile + " has not been made." + why;
}

std::string xFileExtension(std::string_view contentExt) {
    for (const Kind& kind : kKinds)
        if (kind.content == contentExt) return std::string(kind.xFile);
    return {};
}

std::string contentExtension(std::string_view xExt) {
    for (const Kind& kind : kKinds)
        if (kind.xFile == xExt) return std::string(kind.content);
    return {};
}

std::optional<std::string> makeSingleFileArchive(const std::string& entry, const std::string& fileToAdd) {
    const std::string base = entry.size() < 3 ? std::string() : entry.substr(0, entry.size() - 3);
    const std::string xExt = xFileExtension(lastThree(entry));
    if (fileToAdd.empty() || fileToAdd.front() == '*' || fileToAdd.front() == ' ' || xExt.empty() || base.empty()) {
        basic::MsgBox(kNotSingleFileKind);
        return std::nullopt;
    }
    const std::string xFile = base + xExt;
    const int result = AddFileToZip(xFile, fileToAdd, 0, 0, 0, 0, "");
    if (result != zipOk) {
        // Nothing was made: say so rather than that it was (a file of the x-file's name that is
        // no ZIP archive is left as it was).
        basic::MsgBox(notMadeMessage(xFile, result), basic::kOkOnly + basic::kExclamation);
        return std::nullopt;
    }
    basic::MsgBox("   " + xFile + " has been made.", basic::kOkOnly, "Compressed");
    return xFile;
}

std::optional<Unpacked> unpackSingleFile(const std::string& xFile, std::string_view contentExt,
                                         const std::string& directory) {
    std::string targetDos = directory;
    std::filesystem::path target;
    try {
        if (targetDos.empty()) targetDos = dos::curDir();
        target = dos::toHost(targetDos);
    } catch (const dos::BasicError&) {
        return std::nullopt;
    }
    ScratchDirectory scratch(target);
    if (scratch.path().empty()) return std::nullopt;
    const std::string scratchDos = joinDos(targetDos, scratch.path().filename().string());
    ExtractZipFiles(xFile, "*.*", scratchDos, 0, 0);

    // The content: the member named as the x-file with the content extension, else the one file.
    std::string wanted = plainName(xFile);
    if (wanted.size() < 3) return std::nullopt;
    wanted = wanted.substr(0, wanted.size() - 3) + std::string(contentExt);
    std::filesystem::path found;
    int files = 0;
    std::error_code error;
    for (const auto& each : std::filesystem::directory_iterator(scratch.path(), error)) {
        if (!each.is_regular_file(error) || each.is_symlink(error)) continue;
        ++files;
        if (dos::foldName(each.path().filename().string()) == dos::foldName(wanted)) found = each.path();
    }
    if (found.empty() && files == 1)
        for (const auto& each : std::filesystem::directory_iterator(scratch.path(), error))
            if (each.is_regular_file(error) && !each.is_symlink(error)) found = each.path();
    if (found.empty()) return std::nullopt;

    // Named after the x-file, never after what the member calls itself (a name of a stranger's
    // choosing, which may hold wildcards or another case), and never on a name the directory has
    // in any case.
    const auto dot = wanted.rfind('.');
    const std::string stem = dot == std::string::npos ? wanted : wanted.substr(0, dot);
    const std::string ext = dot == std::string::npos ? std::string() : wanted.substr(dot);
    for (int n = 0; n < 1000; ++n) {
        const std::string candidate = n == 0 ? wanted : stem + "~" + std::to_string(n) + ext;
        if (!dos::caseVariantIn(target, candidate, nullptr).empty()) continue;
        if (moveIfFree(found, target / candidate)) return Unpacked{candidate, joinDos(targetDos, candidate)};
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

void deleteUnpacked(const std::string& fullPath) {
    if (fullPath.empty()) return;
    // That one file: a name with wildcards in it is never taken as a pattern.
    const std::string leaf = fullPath.substr(fullPath.find_last_of("\\:") + 1);
    if (leaf.find_first_of("*?") != std::string::npos) return;
    try {
        const dos::HostName at = dos::locate(fullPath);
        struct stat st {};
        if (at.exists && ::lstat(at.host.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(at.host.c_str());
    } catch (const dos::BasicError&) {
        // gone already, or its directory is: nothing to delete
    }
}

namespace {

long long nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::optional<std::filesystem::path> hostOf(const std::string& dosPath) {
    try {
        return dos::toHost(dosPath);
    } catch (const dos::BasicError&) {
        return std::nullopt;
    }
}

bool isScript(const std::filesystem::path& host) {
    std::ifstream in(host, std::ios::binary);
    char head[2] = {};
    in.read(head, 2);
    return in.gcount() == 2 && head[0] == '#' && head[1] == '!';
}

// Whether process `pid` has ended, or holds the file `host` open (an interpreter reading it).
bool doneWith(long long pid, const std::filesystem::path& host) {
    if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)) return true;
    struct stat file {};
    if (::stat(host.c_str(), &file) != 0) return true;
    std::error_code error;
    const std::filesystem::path fds = "/proc/" + std::to_string(pid) + "/fd";
    for (const auto& each : std::filesystem::directory_iterator(fds, error)) {
        struct stat open {};
        if (::stat(each.path().c_str(), &open) == 0 && open.st_dev == file.st_dev && open.st_ino == file.st_ino) return true;
    }
    return false;
}

constexpr long long kLongestWaitMs = 60'000;

}  // namespace

UnpackedPrograms::~UnpackedPrograms() {
    for (const Waiting& each : waiting_) deleteUnpacked(each.fullPath);
}

void UnpackedPrograms::started(const std::string& fullPath, long long pid) {
    const auto host = hostOf(fullPath);
    if (pid <= 0 || !host || !isScript(*host) || doneWith(pid, *host)) {
        deleteUnpacked(fullPath);
        return;
    }
    waiting_.push_back({fullPath, pid, nowMs()});
}

void UnpackedPrograms::sweep() {
    const long long now = nowMs();
    std::vector<Waiting> still;
    for (Waiting& each : waiting_) {
        const auto host = hostOf(each.fullPath);
        if (!host || now - each.since >= kLongestWaitMs || doneWith(each.pid, *host))
            deleteUnpacked(each.fullPath);
        else
            still.push_back(std::move(each));
    }
    waiting_ = std::move(still);
}

}  // namespace kvml::media
