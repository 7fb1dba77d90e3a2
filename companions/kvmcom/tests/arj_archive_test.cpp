// kvmcom's own reading of ARJ archives made by the real arj at test time: the headers, every
// compression method decoded byte for byte, damage found, and the unpacking into a directory.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <tuple>

#include "arj_archive.h"
#include "host_listing.h"

namespace kvmcom {
namespace {

namespace fs = std::filesystem;

// Checks the ARJ reader and decoder against the real arj program, which must be on the PATH. Each
// test starts from a fresh temporary directory of known files, has arj pack some of them, then
// reads the headers with readArjFile and passes the members on to decodeArjMember or
// unpackArjMembers. Results are compared with the source bytes, with the files' times on disk, or
// with arj's own listing. Damaged and foreign archives are made by editing the archive's bytes in
// memory, where a changed header needs a new CRC before it is accepted.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeAll(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// Runs arj in `dir` with the arguments, its input empty and its output discarded.
int arj(const fs::path& dir, const std::string& arguments) {
    // ARJ_SW is set empty so that default switches in the tester's environment cannot change how
    // arj packs.
    const std::string command = "cd '" + dir.string() + "' && ARJ_SW= arj " + arguments + " < /dev/null > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    // A shell ended by a signal has no exit status and gives -1, which no caller mistakes for
    // arj's success, 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What `arj v` prints for an archive.
std::string arjListing(const fs::path& archive) {
    // The C locale keeps the listing's wording and number format independent of the machine, since
    // parseArjListing has to read it.
    const std::string command = "LC_ALL=C ARJ_SW= arj v -ja1 '" + archive.string() + "' < /dev/null 2>/dev/null";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        // Ends on the first read of zero bytes, which is end of output or an error. If popen fails
        // the result is an empty string.
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

std::uint32_t crc32Of(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : bytes) {
        // Bitwise CRC-32, lowest bit first. The mask 0 - (crc & 1) is all ones when the bit
        // shifted out is 1 and zero otherwise, so the polynomial is applied only in the first
        // case.
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Holds the directory and the expected contents. The order of files matters: tests pack by these
// names and then match members to files by index, with files[1] being text.txt.
class ArjArchive : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to
        // a literal.
        char pattern[] = "/tmp/kvmcom-arj-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        // The fixed seed gives the same noise on every run, so a failure can be repeated.
        std::mt19937 random(7);
        std::string noise(70000, '\0');
        for (char& c : noise) c = static_cast<char>(random());
        std::string text;
        for (int i = 0; text.size() < 300000; ++i)
            text += "line " + std::to_string(i % 977) + " of a text that repeats itself now and then\n";
        std::string mixed;  // long matches, far distances and runs of one byte
        // Each piece starts 1000 bytes after the last but is 3000 long, so neighbours share 2000
        // bytes. With the 700 z's between them, the shared part recurs 3700 - 1000 = 2700 bytes
        // back.
        for (int i = 0; i < 40; ++i) mixed += noise.substr(static_cast<std::size_t>(i) * 1000, 3000) + std::string(700, 'z');
        // The empty and the one-byte file cover the smallest inputs a decoder can meet.
        files = {{"noise.bin", noise}, {"text.txt", text}, {"mixed.bin", mixed}, {"empty.txt", ""}, {"one.txt", "x"}};
        for (const auto& [name, bytes] : files) writeAll(dir / name, bytes);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
    std::vector<std::pair<std::string, std::string>> files;
};

TEST_F(ArjArchive, DecodesEveryMethodAsArjWroteIt) {
    for (int method = 0; method <= 4; ++method) {
        SCOPED_TRACE("method " + std::to_string(method));
        const std::string name = "m" + std::to_string(method) + ".arj";
        // The names are given in the order of files, which the index comparison below relies on.
        ASSERT_EQ(arj(dir, "a -y -m" + std::to_string(method) + " " + name + " noise.bin text.txt mixed.bin empty.txt one.txt"), 0);
        const auto members = readArjFile(dir / name);
        ASSERT_TRUE(members);
        ASSERT_EQ(members->size(), files.size());
        EXPECT_TRUE(unpacksArjItself(*members));
        for (std::size_t i = 0; i < files.size(); ++i) {
            const ArjMember& m = (*members)[i];
            EXPECT_EQ(m.entry.member.name, files[i].first);
            EXPECT_EQ(m.entry.member.originalSize, static_cast<std::int64_t>(files[i].second.size()));
            EXPECT_FALSE(m.entry.directory || m.entry.link || m.entry.special || m.entry.encrypted);
            // The expected time is the source file's own, turned into local time; tm_year counts
            // from 1900, hence the addition below.
            struct stat st {};
            ASSERT_EQ(::stat((dir / files[i].first).c_str(), &st), 0);
            struct tm local {};
            ::localtime_r(&st.st_mtime, &local);
            EXPECT_EQ(m.entry.member.year, local.tm_year + 1900);
            EXPECT_EQ(m.entry.member.minute, local.tm_min);
            std::string decoded;
            const int fd = ::open((dir / name).c_str(), O_RDONLY);
            // pread takes its own offset, so the decoder may ask for any position. An error (-1)
            // and end of file both become 0 bytes, so a negative count never turns into a huge
            // size.
            const ReadAt read = [fd](std::uint64_t at, void* into, std::size_t size) {
                const ssize_t n = ::pread(fd, into, size, static_cast<off_t>(at));
                return n > 0 ? static_cast<std::size_t>(n) : 0;
            };
            // The decoder hands over its output in pieces, which are joined here; returning true
            // tells it the piece was taken.
            EXPECT_TRUE(decodeArjMember(m, read, [&](const unsigned char* data, std::size_t size) {
                decoded.append(reinterpret_cast<const char*>(data), size);
                return true;
            })) << m.entry.member.name;
            ::close(fd);
            // Compared inside EXPECT_TRUE so that a mismatch reports a name and a size instead of
            // printing up to 300000 bytes.
            EXPECT_TRUE(decoded == files[i].second) << m.entry.member.name << " decoded to " << decoded.size() << " bytes";
        }
        // The compressed methods really compressed the text (this is not the stored path).
        if (method != 0) {
            // Member 1 is text.txt, at least 300000 bytes long, so the limit asks for less than
            // about a third of it.
            EXPECT_LT((*members)[1].entry.member.compressedSize, 100000);
        }
    }
}

// The members, their sizes and times as arj itself lists them, from a UNIX host and from a DOS
// one (the first member's header made a DOS one's: DOS time, backslashes, no path flag).
TEST_F(ArjArchive, ReadsWhatArjItselfLists) {
    fs::create_directories(dir / "sub");
    writeAll(dir / "sub" / "in_sub.txt", "below\n");
    ASSERT_EQ(arj(dir, "a -y -r u.arj text.txt sub/in_sub.txt empty.txt"), 0);
    std::string bytes = readAll(dir / "u.arj");
    const auto unix = readArjFile(dir / "u.arj");
    const auto listed = parseArjListing(arjListing(dir / "u.arj"));
    ASSERT_TRUE(unix && listed);
    ASSERT_EQ(unix->size(), listed->size());
    for (std::size_t i = 0; i < listed->size(); ++i) {
        const auto& a = (*unix)[i].entry.member;
        const auto& b = (*listed)[i].member;
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(std::tie(a.originalSize, a.compressedSize), std::tie(b.originalSize, b.compressedSize));
        EXPECT_EQ(std::tie(a.year, a.month, a.day, a.hour, a.minute, a.second),
                  std::tie(b.year, b.month, b.day, b.hour, b.minute, b.second));
    }

    const ArjMember& first = (*unix)[1];  // sub/in_sub.txt
    // Names are stored uncompressed in the header, so a plain search finds this one; the loop
    // below then steps back to the 60 EA mark that opens the header.
    std::size_t header = bytes.find("sub/in_sub.txt");
    ASSERT_NE(header, std::string::npos);
    std::size_t basic = header;
    while (basic > 0 && !(static_cast<unsigned char>(bytes[basic - 4]) == 0x60 && static_cast<unsigned char>(bytes[basic - 3]) == 0xEA)) --basic;
    // The header size follows the mark as two bytes, low byte first, and counts from basic, which
    // now points just past it.
    const std::size_t size = static_cast<unsigned char>(bytes[basic - 2]) | (static_cast<unsigned char>(bytes[basic - 1]) << 8);
    bytes[basic + 3] = 0;                                            // host: MS-DOS
    bytes[basic + 4] = static_cast<char>(bytes[basic + 4] & ~0x10);  // paths not turned
    const std::uint32_t dos = (39u << 25) | (7u << 21) | (14u << 16) | (13u << 11) | (45u << 5) | 15u;  // 2019-07-14 13:45:30
    // Stored low byte first. The seconds field counts in twos, so 15 stands for 30 seconds, and
    // the year counts from 1980, so 39 is 2019.
    for (int k = 0; k < 4; ++k) bytes[basic + 8 + k] = static_cast<char>(dos >> (8 * k));
    // Both names are 14 characters long, so no later byte moves and the header size stays true.
    bytes.replace(header, 14, "SUB\\IN_SUB.TXT");
    // Must come after all the edits above: the CRC covers the size bytes from basic and is stored
    // directly behind them. With the old value the header would be refused.
    const std::uint32_t crc = crc32Of(bytes.substr(basic, size));
    for (int k = 0; k < 4; ++k) bytes[basic + size + k] = static_cast<char>(crc >> (8 * k));
    writeAll(dir / "dos.arj", bytes);
    const auto fromDos = readArjFile(dir / "dos.arj");
    const auto dosListed = parseArjListing(arjListing(dir / "dos.arj"));
    ASSERT_TRUE(fromDos && dosListed);
    const auto& m = (*fromDos)[1].entry.member;
    const auto& l = (*dosListed)[1].member;
    EXPECT_EQ(l.name, "SUB\\IN_SUB.TXT");
    // The reader turns the backslash into a slash but keeps the capitals, while arj lists the name
    // as stored.
    EXPECT_EQ(m.name, "SUB/IN_SUB.TXT");
    EXPECT_EQ(std::tie(m.year, m.month, m.day, m.hour, m.minute, m.second), std::tie(l.year, l.month, l.day, l.hour, l.minute, l.second));
    EXPECT_EQ(m.year, 2019);
    EXPECT_EQ(m.second, 30);
    EXPECT_EQ(first.entry.member.originalSize, m.originalSize);
    // Unpacked under its last name, with its DOS time.
    const fs::path target = dir / "dos-target";
    fs::create_directories(target);
    bool ok = false;
    // The returned set holds last names in lower case, although the file on disk keeps its
    // capitals.
    EXPECT_EQ(unpackArjMembers(*fromDos, dir / "dos.arj", target, nullptr, ok).count("in_sub.txt"), 1u);
    EXPECT_TRUE(ok);
    EXPECT_EQ(readAll(target / "IN_SUB.TXT"), "below\n");
    struct tm t {};
    // tm_year 119 is 2019 and tm_mon 6 is July, as months count from 0. A tm_isdst of -1 lets
    // mktime work out daylight saving time itself.
    t.tm_year = 119, t.tm_mon = 6, t.tm_mday = 14, t.tm_hour = 13, t.tm_min = 45, t.tm_sec = 30, t.tm_isdst = -1;
    struct stat st {};
    ASSERT_EQ(::stat((target / "IN_SUB.TXT").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtime, ::mktime(&t));
}

TEST_F(ArjArchive, FindsDamageAndRefusesWhatItCannotRead) {
    ASSERT_EQ(arj(dir, "a -y -m1 d.arj text.txt noise.bin"), 0);
    std::string bytes = readAll(dir / "d.arj");
    const auto members = readArjFile(dir / "d.arj");
    ASSERT_TRUE(members);
    const ArjMember text = (*members)[0];
    // Decodes from a string, using the member as read from the intact archive, so only the data
    // differs between calls. Reads are clipped at the end: with 100 data bytes kept, asking for 50
    // at offset 90 yields 10.
    const auto decodes = [&](const std::string& archive, const ArjMember& m) {
        const ReadAt read = [&](std::uint64_t at, void* into, std::size_t size) -> std::size_t {
            if (at >= archive.size()) return 0;
            const std::size_t n = std::min<std::size_t>(size, archive.size() - at);
            std::memcpy(into, archive.data() + at, n);
            return n;
        };
        return decodeArjMember(m, read, [](const unsigned char*, std::size_t) { return true; });
    };
    EXPECT_TRUE(decodes(bytes, text));
    // A flipped bit in the data: a code that cannot be, or a CRC that does not match.
    for (std::uint64_t at : {text.dataOffset + 5, text.dataOffset + 4000,
                             text.dataOffset + static_cast<std::uint64_t>(text.entry.member.compressedSize) - 3}) {
        std::string damaged = bytes;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x10);
        EXPECT_FALSE(decodes(damaged, text)) << "a damaged byte at " << at;
    }
    // Cut short.
    EXPECT_FALSE(decodes(bytes.substr(0, text.dataOffset + 100), text));
    // A header whose CRC does not match, a cut archive and no archive at all are refused.
    std::string header = bytes;
    // This byte lies in the header just before the data; the stored CRC is left as it was and no
    // longer fits.
    header[text.dataOffset - 20] ^= 1;
    writeAll(dir / "h.arj", header);
    EXPECT_FALSE(readArjFile(dir / "h.arj"));
    // The archive closes with a four-byte end mark, so this cut leaves the members' data whole and
    // breaks only the mark.
    writeAll(dir / "c.arj", bytes.substr(0, bytes.size() - 3));
    EXPECT_FALSE(readArjFile(dir / "c.arj"));
    writeAll(dir / "n.arj", "PK\3\4 not an arj");
    EXPECT_FALSE(readArjFile(dir / "n.arj"));
    EXPECT_FALSE(readArjFile(dir / "missing.arj"));
    // A FIFO in the archive's place is refused at once, not waited on.
    ASSERT_EQ(::mkfifo((dir / "fifo.arj").c_str(), 0600), 0);
    EXPECT_FALSE(readArjFile(dir / "fifo.arj"));
}

TEST_F(ArjArchive, LeavesGarbledMembersToArjAndUnpacksTheRestBesideWhatIsThere) {
    ASSERT_EQ(arj(dir, "a -y -gSecret g.arj text.txt"), 0);
    const auto garbled = readArjFile(dir / "g.arj");
    ASSERT_TRUE(garbled);
    // A garbled member can still be listed; it is the decoding that is left to arj.
    EXPECT_TRUE((*garbled)[0].entry.encrypted);
    EXPECT_FALSE(unpacksArjItself(*garbled));

    fs::create_directories(dir / "sub");
    writeAll(dir / "sub" / "deep.txt", "from below\n");
    ASSERT_EQ(arj(dir, "a -y -r p.arj text.txt sub/deep.txt one.txt empty.txt"), 0);
    const auto members = readArjFile(dir / "p.arj");
    ASSERT_TRUE(members);
    EXPECT_EQ((*members)[1].entry.member.name, "sub/deep.txt");
    const fs::path target = dir / "target";
    fs::create_directories(target);
    // A different file standing at a member's name is kept, and so is a link (not written
    // through); a file with the member's bytes counts as the member unpacked.
    writeAll(target / "one.txt", "y");  // the member's size, other bytes
    writeAll(target / "text.txt", files[1].second);
    writeAll(dir / "outside.txt", "keep");
    fs::create_symlink(dir / "outside.txt", target / "deep.txt");
    writeAll(target / ".kvmcom-2000000000.part", "left by a kvmcom that was killed");
    bool ok = false;
    // Wanted members are named by last name alone, so sub/deep.txt is asked for as deep.txt.
    const std::set<std::string> wanted = {"text.txt", "deep.txt", "one.txt", "empty.txt"};
    const auto unpacked = unpackArjMembers(*members, dir / "p.arj", target, &wanted, ok);
    // Leaving a member out because something else stands at its name does not count as a failure.
    EXPECT_TRUE(ok);
    EXPECT_EQ(unpacked, (std::set<std::string>{"text.txt", "empty.txt"}));
    EXPECT_EQ(readAll(target / "text.txt"), files[1].second);
    EXPECT_EQ(readAll(target / "one.txt"), "y");
    EXPECT_TRUE(fs::is_symlink(target / "deep.txt"));
    EXPECT_EQ(readAll(dir / "outside.txt"), "keep");
    EXPECT_TRUE(fs::exists(target / "empty.txt"));
    // No temporary left, the old one removed.
    EXPECT_EQ(std::distance(fs::directory_iterator(target), fs::directory_iterator()), 4);
    // Unpacked where nothing stood, and only what was wanted.
    const fs::path fresh = dir / "fresh";
    fs::create_directories(fresh);
    const std::set<std::string> some = {"text.txt", "deep.txt"};
    // Equality also shows that one.txt and empty.txt, which were not asked for, are not reported.
    EXPECT_EQ(unpackArjMembers(*members, dir / "p.arj", fresh, &some, ok), some);
    EXPECT_EQ(readAll(fresh / "deep.txt"), "from below\n");
    EXPECT_FALSE(fs::exists(fresh / "one.txt"));
    struct stat a {}, b {};
    ASSERT_EQ(::stat((fresh / "text.txt").c_str(), &a), 0);
    ASSERT_EQ(::stat((dir / "text.txt").c_str(), &b), 0);
    EXPECT_LE(std::llabs(static_cast<long long>(a.st_mtime - b.st_mtime)), 2);  // DOS times: two-second steps
}

}  // namespace
}  // namespace kvmcom
