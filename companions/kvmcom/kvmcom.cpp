#include "kvmcom.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <time.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "archive/archive_commands.h"
#include "arj_archive.h"
#include "archive/archive_rows.h"
#include "basic/strings.h"
#include "archive/command_file.h"
#include "dos/current_dir.h"
#include "dos/error.h"
#include "dos/path_rules.h"
#include "host_listing.h"
#include "host_tools.h"
#include "archive/listing_layout.h"
#include "unpacked_place.h"
#include "zoo_writer.h"

namespace kvmcom {
namespace {

namespace fs = std::filesystem;
using kvml::archive::ListingKind;

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The host path of a DOS path (or of a host path given as one), nothing when it names nothing.
std::optional<fs::path> hostPath(const std::string& dosPath) {
    try {
        if (!dosPath.empty() && dosPath.front() == '/') return fs::path(dosPath);
        return dos::locate(dosPath).host;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The archive of a record: its name in the record's directory unless it carries its own drive or
// root.
std::optional<fs::path> archivePath(const kvml::archive::CommandRecord& record) {
    const std::string& name = record.archive;
    const bool own = name.front() == '/' || name.front() == '\\' || (name.size() >= 2 && name[1] == ':');
    if (own || record.directory.empty()) return hostPath(name);
    return hostPath(dos::joinPath(record.directory, name));
}

// A ZIP archive is listed with libzip, which needs no password for its directory (lsar asks
// for one on the command line).
std::optional<std::vector<HostEntry>> listZip(const fs::path& archive) {
    int error = 0;
    zip_t* zip = zip_open(archive.c_str(), ZIP_RDONLY, &error);
    if (zip == nullptr) return std::nullopt;
    std::vector<HostEntry> entries;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS, &st) != 0 || st.name == nullptr) continue;
        HostEntry e;
        e.member.name = st.name;
        e.member.originalSize = static_cast<std::int64_t>(st.size);
        e.member.compressedSize = static_cast<std::int64_t>(st.comp_size);
        if (st.valid & ZIP_STAT_MTIME) {
            struct tm t {};
            if (::localtime_r(&st.mtime, &t) != nullptr) {
                e.member.year = t.tm_year + 1900;
                e.member.month = t.tm_mon + 1;
                e.member.day = t.tm_mday;
                e.member.hour = t.tm_hour;
                e.member.minute = t.tm_min;
                e.member.second = t.tm_sec;
            }
        }
        e.directory = !e.member.name.empty() && e.member.name.back() == '/';
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(zip, static_cast<zip_uint64_t>(i), 0, &system, &attributes) == 0 &&
            system == ZIP_OPSYS_UNIX) {
            const mode_t type = static_cast<mode_t>(attributes >> 16) & S_IFMT;
            if (type == S_IFDIR) e.directory = true;
            else if (type == S_IFLNK) e.link = true;
            else if (type != 0 && type != S_IFREG) e.special = true;
        }
        e.encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
        entries.push_back(std::move(e));
    }
    zip_discard(zip);
    return entries;
}

bool zipFormat(const std::string& extension) {
    for (const char* e : {"zip", "bmx", "avx", "wax", "txx", "dox", "exc"})
        if (extension == e) return true;
    return false;
}

// Each archive is listed by the archiver that unpacks it, from its own listing; ZOO and StuffIt,
// which unar unpacks, by lsar.
std::optional<std::vector<HostEntry>> listArchive(const fs::path& archive) {
    const std::string extension = dos::extensionOf(archive.filename().string());
    if (zipFormat(extension)) return listZip(archive);
    if (extension == "arj") {
        // Read from the archive's own headers; arj's listing only for what they do not show.
        if (const auto members = readArjFile(archive)) return entriesOf(*members);
    }
    if (extension == "arj" || extension == "arc") {
        // The C locale keeps the listing's words and numbers in the forms read here.
        std::vector<std::string> argv = {extension, "v", archive.string()};
        if (extension == "arj") argv.insert(argv.begin() + 2, "-ja1");  // without the archive's comment
        const ToolRun run = runTool(argv, archive.parent_path(), {"LC_ALL=C", "ARJ_SW="}, {}, true, 300);
        if (run.status != 0) return std::nullopt;
        return extension == "arj" ? parseArjListing(run.output) : parseArcListing(run.output);
    }
    const ToolRun run = runTool({"lsar", "-j", archive.string()}, archive.parent_path(), {}, {}, true, 300);
    if (run.status != 0) return std::nullopt;
    auto entries = parseLsarJson(run.output);
    if (entries && extension == "lzh") {
        // lhasa prints names already cleaned of "../" and leading "/", and the time of day of
        // recent members only, so the stored names and times are lsar's. lhasa's own listing
        // must still show the same members, each under a safe name with the same last part:
        // what lhasa writes is then what was checked.
        const ToolRun own = runTool({"lhasa", "v", archive.string()}, archive.parent_path(), {"LC_ALL=C"}, {}, true, 300);
        const auto lhasa = own.status == 0 ? parseLhaListing(own.output) : std::nullopt;
        if (!lhasa || lhasa->size() != entries->size()) return std::nullopt;
        for (std::size_t i = 0; i < lhasa->size(); ++i) {
            const HostEntry& l = (*lhasa)[i];
            HostEntry& e = (*entries)[i];
            if (leafName(l.member.name) != leafName(e.member.name)) return std::nullopt;
            if (!safeStoredName(l.member.name)) e.special = true;  // refused below
            e.link = e.link || l.link;
            e.special = e.special || l.special;
        }
    }
    return entries;
}

ListingKind layoutOf(const std::string& extension) {
    ListingKind kind = ListingKind::Arj;
    if (!kvml::archive::listingKindOf(extension, kind)) kind = ListingKind::Arj;
    return kind;
}

bool writeListingFile(const fs::path& directory, const std::vector<kvml::archive::ListedMember>& members,
                      const std::string& extension, const std::string& archiveName) {
    return kvml::archive::writeWholeFile(directory / kvml::archive::kListingFileName,
                                         kvml::archive::writeListing(members, layoutOf(extension), archiveName));
}

// Whether every member may be unpacked: a plain file or directory whose name stays inside.
bool everyMemberSafe(const std::vector<HostEntry>& entries) {
    return std::all_of(entries.begin(), entries.end(), [](const HostEntry& e) {
        return !e.link && !e.special && kvmcom::safeStoredName(e.member.name);
    });
}

struct TempDirectory {
    fs::path path;
    explicit TempDirectory(const fs::path& parent) {
        std::string pattern = (parent / ".kvmcom-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~TempDirectory() {
        std::error_code error;
        if (!path.empty()) fs::remove_all(path, error);
    }
};

// Unpacks every member of a ZIP archive with a password, each into a directory of its own below
// `into` (no paths, no links; the names were checked).
bool unpackZipWithPassword(const fs::path& archive, const fs::path& into, const std::string& password) {
    int error = 0;
    zip_t* zip = zip_open(archive.c_str(), ZIP_RDONLY, &error);
    if (zip == nullptr) return false;
    zip_set_default_password(zip, password.c_str());
    bool ok = true;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (name == nullptr) continue;
        const std::string leaf = leafName(name);
        const std::string_view stored{name};
        if (leaf.empty() || stored.back() == '/' || !safeStoredName(stored)) continue;
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(zip, static_cast<zip_uint64_t>(i), 0, &system, &attributes) == 0 &&
            system == ZIP_OPSYS_UNIX) {
            const mode_t type = static_cast<mode_t>(attributes >> 16) & S_IFMT;
            if (type != 0 && type != S_IFREG) continue;
        }
        zip_file_t* member = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
        if (member == nullptr) {
            ok = false;
            continue;
        }
        const fs::path slot = into / std::to_string(i);
        fs::create_directory(slot);
        const int fd = ::open((slot / leaf).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        bool written = fd >= 0;
        char buffer[65536];
        zip_int64_t got;
        while (written && (got = zip_fread(member, buffer, sizeof buffer)) > 0)
            written = ::write(fd, buffer, static_cast<std::size_t>(got)) == got;
        if (zip_fclose(member) != 0) written = false;  // a wrong password fails the CRC check
        if (fd >= 0) ::close(fd);
        if (!written) {
            fs::remove_all(slot);
            ok = false;
        }
    }
    zip_discard(zip);
    return ok;
}

// Runs the archiver that unpacks `archive` (without directories where it can) into `into`.
bool unpackWithArchiver(const std::string& extension, const fs::path& archive, const fs::path& into,
                        const std::optional<std::string>& password) {
    const std::string a = archive.string();
    if (extension == "arj") {
        // The password goes in ARJ's own switch variable, which other users cannot read, rather
        // than on its command line.
        std::vector<std::string> environment = {password ? "ARJ_SW=-g" + *password : "ARJ_SW="};
        return runTool({"arj", "e", "-y", "-i", a}, into, environment).status == 0;
    }
    if (extension == "arc") {
        // ARC takes a password only on its command line.
        return runTool({"arc", password ? "xg" + *password : "x", a}, into).status == 0;
    }
    if (extension == "lzh") return runTool({"lhasa", "xfiq", a}, into).status == 0;
    if (extension == "zoo" || extension == "sit") {
        return runTool({"unar", "-q", "-f", "-D", "-o", into.string(), a}, into).status == 0;
    }
    if (zipFormat(extension)) {
        return unpackZipWithPassword(archive, into, password.value_or(""));
    }
    return false;
}

// Moves the regular files unpacked below `from` into `target` under their plain names; only
// those whose folded name is in `wanted` when it is given. A file already there is kept (see
// placeUnpacked). Returns the names in their place, in lower case.
std::set<std::string> settle(const fs::path& from, const fs::path& target, const std::set<std::string>* wanted) {
    std::set<std::string> moved;
    std::error_code error;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
        if (it->symlink_status(error).type() == fs::file_type::regular) files.push_back(it->path());
    }
    const int targetFd = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (targetFd < 0) return moved;
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        const std::string folded = basic::LCase(name);
        if (wanted != nullptr && wanted->count(folded) == 0) continue;
        if (placeUnpacked(AT_FDCWD, file.c_str(), targetFd, name.c_str())) moved.insert(folded);
    }
    ::close(targetFd);
    return moved;
}

// Lists, checks and unpacks; writes the listing of what was unpacked unless `writeList` is off.
int unpack(const kvml::archive::CommandRecord& record, const std::set<std::string>* wantedStored, bool writeList,
           std::string& message) {
    const auto archive = archivePath(record);
    const auto target = hostPath(record.directory);
    if (!archive || !target || !fs::is_regular_file(*archive) || !fs::is_directory(*target)) {
        message = "the archive or its directory is missing";
        return 1;
    }
    const std::string extension = dos::extensionOf(archive->filename().string());
    // An ARJ archive that needs no password and no other volume is unpacked by kvmcom itself.
    std::optional<std::vector<ArjMember>> arjMembers;
    if (extension == "arj") arjMembers = readArjFile(*archive);
    if (arjMembers && !unpacksArjItself(*arjMembers)) arjMembers.reset();
    const auto entries = arjMembers ? std::optional(entriesOf(*arjMembers)) : listArchive(*archive);
    std::vector<kvml::archive::ListedMember> listed;
    if (!entries) {
        message = "cannot read the archive";
        if (writeList) writeListingFile(*target, listed, extension, record.archive);
        return 1;
    }
    if (!everyMemberSafe(*entries)) {
        // Nothing of an archive that names places outside the directory, links or devices is
        // unpacked; the listing comes back empty.
        message = "the archive holds members that would be written outside the directory, links or devices; nothing unpacked";
        if (writeList) writeListingFile(*target, listed, extension, record.archive);
        return 1;
    }
    std::set<std::string> wantedLeaves;
    for (const HostEntry& e : *entries) {
        if (e.directory) continue;
        if (wantedStored == nullptr || wantedStored->count(basic::LCase(e.member.name)) ||
            wantedStored->count(basic::LCase(leafName(e.member.name))))
            wantedLeaves.insert(basic::LCase(leafName(e.member.name)));
    }
    bool ran = false;
    std::set<std::string> moved;
    if (arjMembers) {
        moved = unpackArjMembers(*arjMembers, *archive, *target, &wantedLeaves, ran);
    } else {
        TempDirectory temp(*target);
        if (temp.path.empty()) {
            message = "cannot unpack into the directory";
            return 1;
        }
        ran = unpackWithArchiver(extension, *archive, temp.path, record.password);
        moved = settle(temp.path, *target, &wantedLeaves);
    }
    for (const HostEntry& e : *entries) {
        if (e.directory || !moved.count(basic::LCase(leafName(e.member.name)))) continue;
        kvml::archive::ListedMember m = e.member;
        m.name = leafName(m.name);
        listed.push_back(std::move(m));
    }
    if (writeList && !writeListingFile(*target, listed, extension, record.archive)) {
        message = "cannot write the listing";
        return 1;
    }
    if (!ran) {
        message = "the archiver reported a failure";
        return 1;
    }
    return 0;
}

int see(const kvml::archive::CommandRecord& record, std::string& message) {
    const auto archive = archivePath(record);
    const auto target = hostPath(record.directory);
    if (!archive || !target || !fs::is_directory(*target)) {
        message = "the archive or its directory is missing";
        return 1;
    }
    const std::string extension = dos::extensionOf(archive->filename().string());
    std::vector<kvml::archive::ListedMember> listed;
    const auto entries = fs::is_regular_file(*archive) ? listArchive(*archive) : std::nullopt;
    if (entries)
        for (const HostEntry& e : *entries)
            if (!e.directory) listed.push_back(e.member);
    if (!writeListingFile(*target, listed, extension, record.archive)) {
        message = "cannot write the listing";
        return 1;
    }
    if (!entries) {
        message = "cannot read the archive";
        return 1;
    }
    return 0;
}

int walk(const kvml::archive::CommandRecord& record, std::string& message) {
    const auto target = hostPath(record.directory);
    if (!target) {
        message = "the directory is missing";
        return 1;
    }
    // The rows KVML chose, as it showed them: the member name comes before the first TAB.
    std::set<std::string> wanted;
    std::istringstream rows(kvml::archive::readListingFile(*target / kvml::archive::kListingFileName));
    for (std::string row; std::getline(rows, row);) {
        if (!row.empty() && row.back() == '\r') row.pop_back();
        const std::string name = kvml::archive::memberNameOfRow(row);
        if (!name.empty()) wanted.insert(basic::LCase(name));
    }
    return unpack(record, &wanted, false, message);
}

// The files of the current file list, as host paths of regular files.
std::vector<fs::path> listedFiles(const fs::path& workingDirectory) {
    std::vector<fs::path> files;
    std::istringstream lines(readFile(workingDirectory / "kvmlist.dat"));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        line = basic::LTrim(line);
        if (line.empty()) continue;
        if (const auto host = hostPath(line); host && fs::is_regular_file(*host)) files.push_back(*host);
    }
    return files;
}

bool addToZip(const fs::path& archive, const std::vector<fs::path>& files, const std::optional<std::string>& password) {
    int error = 0;
    zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE, &error);
    if (zip == nullptr) return false;
    const zip_uint16_t method =
        zip_encryption_method_supported(ZIP_EM_TRAD_PKWARE, 1) ? ZIP_EM_TRAD_PKWARE : ZIP_EM_AES_256;
    bool ok = true;
    for (const fs::path& file : files) {
        zip_source_t* source = zip_source_file(zip, file.c_str(), 0, -1);
        if (source == nullptr) {
            ok = false;
            continue;
        }
        const zip_int64_t index = zip_file_add(zip, file.filename().c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            ok = false;
            continue;
        }
        // libzip takes the password directly: it is on no command line.
        if (password && zip_file_set_encryption(zip, static_cast<zip_uint64_t>(index), method, password->c_str()) != 0)
            ok = false;
    }
    if (!ok || zip_close(zip) != 0) {
        zip_discard(zip);
        return false;
    }
    return true;
}

int compress(const kvml::archive::CommandRecord& record, const fs::path& workingDirectory, std::string& message) {
    const std::vector<fs::path> files = listedFiles(workingDirectory);
    if (files.empty()) {
        message = "the current file list names no files";
        return 1;
    }
    // The archive goes to the root directory of the drive, as the messages tell the user: the
    // drive of the directory named, or the current one.
    const std::string& name = record.archive;
    const bool own = name.front() == '\\' || (name.size() >= 2 && name[1] == ':');
    std::string root = record.directory.size() >= 3 && record.directory[1] == ':' ? record.directory.substr(0, 3) : "\\";
    const auto archive = hostPath(own ? name : dos::joinPath(root, name));
    if (!archive || !fs::is_directory(archive->parent_path())) {
        message = "the archive's directory is missing";
        return 1;
    }
    const std::string extension = dos::extensionOf(name);
    const std::string a = archive->string();
    bool ok = false;
    if (extension == "zip") {
        ok = addToZip(*archive, files, record.password);
    } else if (extension == "arj") {
        std::vector<std::string> argv = {"arj", "a", "-e", "-y", "-i", a};
        for (const fs::path& f : files) argv.push_back(f.string());
        ok = runTool(argv, archive->parent_path(), {record.password ? "ARJ_SW=-g" + *record.password : "ARJ_SW="})
                 .status == 0;
    } else if (extension == "arc") {
        // ARC keeps DOS names: it asks before cutting a longer one, and is told yes.
        std::vector<std::string> argv = {"arc", record.password ? "ag" + *record.password : "a", a};
        for (const fs::path& f : files) argv.push_back(f.string());
        std::string answers;
        for (std::size_t i = 0; i < files.size() * 2 + 4; ++i) answers += "y\n";
        ok = runTool(argv, archive->parent_path(), {}, answers, false, 300).status == 0;
    } else if (extension == "lzh") {
        // lhasa only reads; jlha writes. It is run from each file's directory so that only the
        // plain name is stored.
        // One run for each directory (jlha is slow to start), in the order of the list.
        ok = true;
        for (std::size_t i = 0; i < files.size();) {
            const fs::path directory = files[i].parent_path();
            std::vector<std::string> argv = {"jlha", "aq", a};
            for (; i < files.size() && files[i].parent_path() == directory; ++i) {
                const std::string leaf = files[i].filename().string();
                argv.push_back(leaf.front() == '-' ? "./" + leaf : leaf);
            }
            ok = runTool(argv, directory).status == 0 && ok;
        }
    } else if (extension == "zoo") {
        // Nothing on this system writes ZOO: our own writer stores the members, without a password.
        if (record.password) {
            message = "ZOO archives take no password";
            return 1;
        }
        ok = writeZooArchive(*archive, files);
    } else {
        message = "unknown compression format";
        return 1;
    }
    if (!ok) message = "the archiver reported a failure";
    return ok ? 0 : 1;
}

}  // namespace

int runCommandFile(const fs::path& workingDirectory, std::string& message) {
    const auto text = kvml::archive::takeCommandFile(workingDirectory / kvml::archive::kCommandFileName);
    if (!text) {
        message = "no command file kvmcom.dat here (it must be a file of this user that others cannot read)";
        return 2;
    }
    const auto record = kvml::archive::parseCommandRecord(*text);
    if (!record) {
        message = "kvmcom.dat holds no command";
        return 2;
    }
    try {
        if (record->drive != 0) dos::chDrive(std::string(1, record->drive));
    } catch (const std::exception&) {
        // An unmapped drive: the directory's own drive letter still names it.
    }
    if (record->command == "see") return see(*record, message);
    if (record->command == "run") return unpack(*record, nullptr, true, message);
    if (record->command == "xrun") return unpack(*record, nullptr, false, message);
    if (record->command == "walk") return walk(*record, message);
    return compress(*record, workingDirectory, message);
}

}  // namespace kvmcom
