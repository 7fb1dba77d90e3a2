// The archives read through libarchive, made at test time by the real tools: tar in each
// compression, 7z, cab and iso are listed and unpacked byte for byte; hostile ones ("../", absolute
// names, links) write nothing outside the target and make no link; damaged ones give a reason.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <map>
#include <sstream>

#include "archive/archive_libarchive.h"
#include "run_program.h"
#include "temp_dir.h"
#include <zlib.h>

namespace kvml::archive {
namespace {

namespace fs = std::filesystem;
using kvml::testing::onPath;
using kvml::testing::runProgram;

void write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string sevenZip() { return onPath("7zz") ? "7zz" : onPath("7z") ? "7z" : ""; }

// The source tree every kind is made from: a member big enough to compress, one with a blank in
// its name in a subdirectory, and an empty one.
std::map<std::string, std::string> sourceFiles() {
    std::string big;
    for (int i = 0; i < 2000; ++i) big += "line " + std::to_string(i % 17) + " of the big member\n";
    return {{"big.txt", big}, {"sub dir/b c.txt", "beta"}, {"empty.txt", ""}};
}

constexpr std::time_t kStamp = 1589180888;  // 2020-05-11, an even second: cab keeps DOS times

void makeSource(const fs::path& dir) {
    for (const auto& [name, text] : sourceFiles()) {
        write(dir / name, text);
        const struct timespec times[2] = {{kStamp, 0}, {kStamp, 0}};
        ::utimensat(AT_FDCWD, (dir / name).c_str(), times, 0);
    }
}

struct Kind {
    const char* file;
    std::vector<std::string> command;  // run in the source directory; "@" is the archive's path
    std::string tool;
};

std::vector<Kind> kinds() {
    const std::string seven = sevenZip();
    return {
        {"t.tar", {"tar", "-cf", "@", "big.txt", "sub dir", "empty.txt"}, "tar"},
        {"t.tar.gz", {"tar", "-czf", "@", "big.txt", "sub dir", "empty.txt"}, "tar"},
        {"t.tgz", {"tar", "-czf", "@", "big.txt", "sub dir", "empty.txt"}, "tar"},
        {"t.tar.bz2", {"tar", "-cjf", "@", "big.txt", "sub dir", "empty.txt"}, "bzip2"},
        {"t.tar.xz", {"tar", "-cJf", "@", "big.txt", "sub dir", "empty.txt"}, "xz"},
        {"t.7z", {seven, "a", "-bd", "-bso0", "@", "big.txt", "sub dir", "empty.txt"}, seven.empty() ? "7z" : seven},
        {"t.cab", {"gcab", "-c", "@", "big.txt", "sub dir/b c.txt", "empty.txt"}, "gcab"},
        {"t.iso", {"genisoimage", "-quiet", "-R", "-J", "-o", "@", "."}, "genisoimage"},
    };
}

bool make(const Kind& kind, const fs::path& source, const fs::path& archive) {
    std::vector<std::string> args = kind.command;
    for (std::string& arg : args)
        if (arg == "@") arg = archive.string();
    const auto run = runProgram(args, source);
    EXPECT_EQ(run.exitCode, 0) << kind.file << ": " << run.output;
    return run.exitCode == 0;
}

// No Debian tool writes RAR: a small writer of RAR 4 archives with stored members, checked against
// lsar (unar's lister) as the peer reader. Members are Unix ones: a mode with S_IFLNK makes a link
// whose target is the data.
struct RarMember {
    std::string name;
    std::string data;
    std::uint32_t mode = 0100644;
};

void put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// A block: its CRC (the low half of the CRC-32 of what follows it) and `rest`, from the type on.
std::string rarBlock(const std::string& rest) {
    std::string out;
    put16(out, crc32(0, reinterpret_cast<const Bytef*>(rest.data()), static_cast<uInt>(rest.size())) & 0xFFFF);
    return out + rest;
}

std::string rarArchive(const std::vector<RarMember>& members, std::time_t stamp) {
    std::string out("Rar!\x1a\x07\x00", 7);
    std::string main;
    main += '\x73';
    put16(main, 0);
    put16(main, 13);
    put16(main, 0);
    put32(main, 0);
    out += rarBlock(main);
    std::tm local{};
    localtime_r(&stamp, &local);
    const std::uint32_t dosTime = (static_cast<std::uint32_t>(local.tm_year - 80) << 25) |
                                  (static_cast<std::uint32_t>(local.tm_mon + 1) << 21) |
                                  (static_cast<std::uint32_t>(local.tm_mday) << 16) |
                                  (static_cast<std::uint32_t>(local.tm_hour) << 11) |
                                  (static_cast<std::uint32_t>(local.tm_min) << 5) |
                                  static_cast<std::uint32_t>(local.tm_sec / 2);
    for (const RarMember& m : members) {
        std::string file;
        file += '\x74';
        put16(file, 0x8000);  // a block with data after its header
        put16(file, static_cast<std::uint32_t>(32 + m.name.size()));
        put32(file, static_cast<std::uint32_t>(m.data.size()));  // packed
        put32(file, static_cast<std::uint32_t>(m.data.size()));  // unpacked
        file += '\x03';                                         // made on Unix
        put32(file, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(m.data.data()), static_cast<uInt>(m.data.size()))));
        put32(file, dosTime);
        file += '\x14';  // version 2.0 unpacks it
        file += '\x30';  // stored
        put16(file, static_cast<std::uint32_t>(m.name.size()));
        put32(file, m.mode);
        file += m.name;
        out += rarBlock(file) + m.data;
    }
    std::string end;
    end += '\x7b';
    put16(end, 0x4000);
    put16(end, 7);
    return out + rarBlock(end);
}

TEST(Libarchive, RarFromOurWriterIsListedAsLsarListsItAndUnpacked) {
    TempDir root;
    std::vector<RarMember> members;
    for (const auto& [name, text] : sourceFiles()) members.push_back({name, text});
    const fs::path archive = root.path / "t.rar";
    write(archive, rarArchive(members, kStamp));
    if (!onPath("lsar")) GTEST_FAIL() << "lsar is not installed (scripts/packages.txt: unar)";
    const auto peer = runProgram({"lsar", archive.string()});
    ASSERT_EQ(peer.exitCode, 0) << peer.output;
    const LibarchiveListing listing = listLibarchive(archive);
    EXPECT_EQ(listing.error, "");
    ASSERT_EQ(listing.members.size(), members.size());
    std::int64_t compressed = 0;
    for (const ZipMemberInfo& member : listing.members) {
        EXPECT_NE(peer.output.find(member.name), std::string::npos) << member.name << " not in lsar's " << peer.output;
        compressed += member.compressedSize;
    }
    EXPECT_NEAR(static_cast<double>(compressed), static_cast<double>(fs::file_size(archive)), 3.0);
    const fs::path target = root.path / "x";
    fs::create_directory(target);
    const LibarchiveUnpack unpacked = unpackLibarchive(archive, target);
    EXPECT_EQ(unpacked.error, "");
    EXPECT_EQ(unpacked.files, 3);
    for (const auto& [name, text] : sourceFiles()) EXPECT_EQ(read(target / name), text) << name;

    // A hostile one: "../", an absolute name and a link that points out.
    const fs::path outside = root.path / "outside";
    fs::create_directory(outside);
    const fs::path hostile = root.path / "h.rar";
    write(hostile, rarArchive({{"honest.txt", "honest"},
                               {"../escape.txt", "escaped"},
                               {(outside / "abs.txt").string(), "absolute"},
                               {"door", outside.string(), 0120777},
                               {"door/through.txt", "through the link"}},
                              kStamp));
    const fs::path deep = root.path / "h" / "deep";
    fs::create_directories(deep);
    const LibarchiveUnpack h = unpackLibarchive(hostile, deep);
    EXPECT_EQ(h.error, "");
    EXPECT_EQ(read(deep / "honest.txt"), "honest");
    EXPECT_EQ(h.skipped, 3);
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_FALSE(fs::exists(root.path / "h" / "escape.txt"));
    for (const auto& entry : fs::recursive_directory_iterator(root.path / "h"))
        EXPECT_FALSE(entry.is_symlink()) << entry.path();
}

TEST(Libarchive, EveryKindIsListedAndUnpackedByteForByte) {
    TempDir root;
    const fs::path source = root.path / "src";
    makeSource(source);
    char date[16], time[16];
    std::tm local{};
    localtime_r(&kStamp, &local);
    std::strftime(date, sizeof date, "%m-%d-%y", &local);
    std::strftime(time, sizeof time, "%H:%M:%S", &local);
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.file);
        if (!onPath(kind.tool)) GTEST_FAIL() << kind.tool << " is not installed (scripts/packages.txt)";
        const fs::path archive = root.path / kind.file;
        if (!make(kind, source, archive)) continue;

        const LibarchiveListing listing = listLibarchive(archive);
        EXPECT_EQ(listing.error, "");
        std::map<std::string, std::int64_t> listed;
        std::int64_t compressed = 0;
        for (const ZipMemberInfo& member : listing.members) {
            listed[member.name] = member.uncompressedSize;
            compressed += member.compressedSize;
            EXPECT_EQ(member.date, date) << member.name;
            EXPECT_EQ(member.time, time) << member.name;
        }
        std::map<std::string, std::int64_t> expected;
        for (const auto& [name, text] : sourceFiles()) expected[name] = static_cast<std::int64_t>(text.size());
        EXPECT_EQ(listed, expected);
        // Stored kinds show each member's own size; compressed ones share out the archive's.
        const std::string name = kind.file;
        std::int64_t sizes = 0;
        for (const auto& [member, size] : expected) sizes += size;
        if (name == "t.tar" || name == "t.iso")
            EXPECT_EQ(compressed, sizes);
        else
            EXPECT_NEAR(static_cast<double>(compressed), static_cast<double>(fs::file_size(archive)), 3.0);

        const fs::path all = root.path / ("all-" + name);
        fs::create_directory(all);
        const LibarchiveUnpack unpacked = unpackLibarchive(archive, all);
        EXPECT_EQ(unpacked.error, "");
        EXPECT_EQ(unpacked.files, 3);
        for (const auto& [member, text] : sourceFiles()) {
            EXPECT_EQ(read(all / member), text) << member;
            EXPECT_EQ(fs::last_write_time(all / member), fs::last_write_time(source / member)) << member;
        }

        // Only the chosen member, named as the zip view's row gives it.
        const fs::path one = root.path / ("one-" + name);
        fs::create_directory(one);
        const std::set<std::string> chosen{"sub dir/b c.txt"};
        EXPECT_EQ(unpackLibarchive(archive, one, &chosen).files, 1);
        EXPECT_EQ(read(one / "sub dir" / "b c.txt"), "beta");
        EXPECT_FALSE(fs::exists(one / "big.txt"));
    }
}

TEST(Libarchive, ExistingFilesAreReplacedInTheirOwnCase) {
    TempDir root;
    makeSource(root.path / "src");
    const fs::path archive = root.path / "t.tar.gz";
    ASSERT_TRUE(make(kinds()[1], root.path / "src", archive));
    const fs::path target = root.path / "x";
    write(target / "BIG.TXT", "old");
    EXPECT_EQ(unpackLibarchive(archive, target).error, "");
    EXPECT_EQ(read(target / "BIG.TXT"), sourceFiles()["big.txt"]);
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(target)) files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 3);  // no second big.txt beside BIG.TXT
}

// Hostile archives of each kind whose tool writes such names: every member that would land outside
// the target, or be a link, is left out; the honest member next to them is unpacked.
TEST(Libarchive, HostileArchivesWriteNothingOutsideAndMakeNoLinks) {
    TempDir root;
    const fs::path outside = root.path / "outside";
    const fs::path work = root.path / "work";
    fs::create_directories(outside);
    fs::create_directories(work / "in");
    write(work / "in" / "honest.txt", "honest");
    write(work / "escape.txt", "escaped by ..");
    write(root.path / "abs" / "absolute.txt", "escaped by an absolute name");
    fs::create_directory_symlink(outside, work / "in" / "door");          // a link that points out
    fs::create_symlink("/etc/passwd", work / "in" / "passwd-link");        // and one to a file
    fs::create_directories(work / "other" / "door");
    write(work / "other" / "door" / "through.txt", "written through the link");

    const fs::path absolute = root.path / "abs" / "absolute.txt";
    struct Hostile {
        std::string file;
        std::vector<std::vector<std::string>> commands;  // run in work/in
    };
    const std::string seven = sevenZip();
    std::vector<Hostile> hostile = {
        {"h.tar",
         {{"tar", "-cPf", "@", "honest.txt", "../escape.txt", absolute.string(), "door", "passwd-link"},
          {"tar", "-rf", "@", "-C", "../other", "door/through.txt"}}},
        {"h.tar.gz", {}},  // the same, compressed
    };
    if (!seven.empty())
        hostile.push_back({"h.7z",
                           {{seven, "a", "-bd", "-bso0", "-snl", "@", "honest.txt", "door", "passwd-link"},
                            {seven, "a", "-bd", "-bso0", "-spf", "@", absolute.string()}}});
    hostile.push_back({"h.iso", {{"genisoimage", "-quiet", "-R", "-o", "@", "."}}});

    for (const Hostile& h : hostile) {
        SCOPED_TRACE(h.file);
        const fs::path archive = root.path / h.file;
        if (h.file == "h.tar.gz") {
            ASSERT_EQ(runProgram({"gzip", "-k", "-f", (root.path / "h.tar").string()}).exitCode, 0);
        }
        for (std::vector<std::string> args : h.commands) {
            for (std::string& arg : args)
                if (arg == "@") arg = archive.string();
            const auto run = runProgram(args, work / "in");
            ASSERT_EQ(run.exitCode, 0) << run.output;
        }
        const fs::path target = root.path / ("t-" + h.file) / "deep";
        fs::create_directories(target);
        const LibarchiveUnpack unpacked = unpackLibarchive(archive, target);
        EXPECT_EQ(read(target / "honest.txt"), "honest");
        EXPECT_GE(unpacked.skipped, 1);
        // Nothing outside the target, and no link anywhere in it.
        EXPECT_TRUE(fs::is_empty(outside));
        EXPECT_FALSE(fs::exists(target.parent_path() / "escape.txt"));
        EXPECT_FALSE(fs::exists(root.path / "escape.txt"));
        EXPECT_EQ(read(absolute), "escaped by an absolute name");
        for (const auto& entry : fs::recursive_directory_iterator(target.parent_path()))
            EXPECT_FALSE(entry.is_symlink()) << entry.path();
        // A listed member is a plain file; the links are not listed.
        for (const ZipMemberInfo& member : listLibarchive(archive).members)
            EXPECT_TRUE(member.name.find("passwd-link") == std::string::npos) << member.name;
    }
}

TEST(Libarchive, DamagedArchivesGiveAReason) {
    TempDir root;
    makeSource(root.path / "src");
    const fs::path good = root.path / "t.tar.gz";
    ASSERT_TRUE(make(kinds()[1], root.path / "src", good));
    const std::string bytes = read(good);
    struct Case {
        const char* name;
        std::string data;
    };
    const std::vector<Case> cases = {
        {"cut.tar.gz", bytes.substr(0, bytes.size() / 2)},
        {"noise.tar.gz", std::string(4096, '\x5a')},
        {"empty.7z", ""},
        {"flipped.tar.gz", [&] {
             std::string d = bytes;
             for (std::size_t i = 40; i < d.size() - 8; i += 7) d[i] = static_cast<char>(d[i] ^ 0x55);
             return d;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = root.path / c.name;
        write(file, c.data);
        EXPECT_NE(listLibarchive(file).error, "");
        EXPECT_NE(listLibarchive(c.data.data(), c.data.size()).error, "");
        const fs::path target = root.path / ("x-" + std::string(c.name));
        fs::create_directory(target);
        const LibarchiveUnpack unpacked = unpackLibarchive(file, target);
        EXPECT_NE(unpacked.error, "");
        // The member being written when the damage showed is not left half written.
        for (const auto& entry : fs::recursive_directory_iterator(target)) {
            if (entry.is_regular_file()) {
                EXPECT_EQ(read(entry.path()), sourceFiles()[entry.path().filename().string()]);
            }
        }
    }
    EXPECT_NE(unpackLibarchive(root.path / "missing.tar", root.path).error, "");
}

}  // namespace
}  // namespace kvml::archive
