// ExtractZipFiles on archives made by Info-ZIP and on crafted ones.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <set>
#include <string>
#include <vector>

#include "components/zip_extract.h"
#include "components/zip_result.h"
#include "components/zip_update.h"
#include "killed_writer.h"
#include "zip_fixture.h"

namespace kvml {
namespace {

using testing::CraftedMember;
using testing::craftArchive;
using testing::runProgram;
using Names = std::set<std::string>;

// Gives each test an empty target directory on the scratch drive C:. The base's SetUp runs before
// `c` is used.
class ZipExtract : public testing::ZipTest {
protected:
    void SetUp() override {
        ZipTest::SetUp();
        out = c / "out";
        std::filesystem::create_directories(out);
    }
    std::filesystem::path out;  // C:\OUT, the target
};

// A round trip: Info-ZIP packs a tree, ExtractZipFiles unpacks it, and the two trees must be
// equal.
TEST_F(ZipExtract, RestoresTheDirectoriesOfAnInfoZipArchive) {
    KVML_NEED_PROGRAM("zip");
    writeFile(c / "src" / "top.txt", "top");
    writeFile(c / "src" / "docs" / "a.doc", binaryData(5000));
    writeFile(c / "src" / "docs" / "deep" / "b.bin", binaryData(70000, true));
    std::filesystem::create_directories(c / "src" / "empty");
    // zip runs inside src on ".", so the member names are relative to src. The archive goes one
    // level up, where it cannot end up inside itself or in the tree compared below.
    ASSERT_EQ(runProgram({"zip", "-q", "-r", "../tree.zip", "."}, c / "src").exitCode, 0);

    ASSERT_EQ(ExtractZipFiles("C:\\TREE.ZIP", "*.*", "C:\\OUT", 0, 0), zipOk);
    // The comparison includes "empty/", so a directory without files has to be restored from its
    // own member.
    EXPECT_EQ(tree(out), tree(c / "src"));
    EXPECT_EQ(readFile(out / "docs" / "deep" / "b.bin"), binaryData(70000, true));
    EXPECT_EQ(readFile(out / "top.txt"), "top");
}

// A program packed into an archive (an .exc) must start again once unpacked; the umask still says
// who may read it, and nothing but the execute bits is taken from the archive.
TEST_F(ZipExtract, AProgramKeepsItsExecuteBitsUnderTheUmask) {
    writeFile(c / "tool.exe", "#!/bin/sh\necho ran\n");
    writeFile(c / "notes.txt", "text");
    // The set-user-ID bit is there to show that it does not survive unpacking.
    std::filesystem::permissions(c / "tool.exe", static_cast<std::filesystem::perms>(04755));
    std::filesystem::permissions(c / "notes.txt", static_cast<std::filesystem::perms>(0666));
    // The first call creates TOOL.EXC, the second adds to it.
    AddFileToZip("C:\\TOOL.EXC", "C:\\TOOL.EXE", 0, 0, 0, 0, "");
    AddFileToZip("C:\\TOOL.EXC", "C:\\NOTES.TXT", 0, 0, 0, 0, "");

    // The umask belongs to the whole process. It is put back before the first ASSERT, which could
    // leave the test early and pass 027 on to later tests.
    const mode_t before = ::umask(027);
    const int result = ExtractZipFiles("C:\\TOOL.EXC", "*.*", "C:\\OUT", 0, 0);
    ::umask(before);
    ASSERT_EQ(result, zipOk);
    auto modeOf = [](const std::filesystem::path& p) {
        struct stat st {};
        EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
        return st.st_mode & 07777;
    };
    // Read and write for all, 0666, with the stored execute bits 0111 makes 0777, and umask 027
    // leaves 0750. The notes have no execute bit, so 0666 becomes 0640.
    EXPECT_EQ(modeOf(out / "tool.exe"), 0750u);
    EXPECT_EQ(modeOf(out / "notes.txt"), 0640u);
    // Starting the script shows that the bits have their effect, beyond the mode looking right.
    EXPECT_EQ(runProgram({(out / "tool.exe").string()}, out).exitCode, 0);
}

TEST_F(ZipExtract, ThePatternTakesMembersAsDosWildcardsWithoutRegardToCase) {
    ASSERT_TRUE(craftArchive(c / "p.zip", {{"a.txt", "1"}, {"B.DOC", "2"}, {"readme", "3"}, {"docs/c.txt", "4"},
                                           {"docs/readme.1st", "5"}}));
    // The archive has no member "docs/"; that entry appears because unpacking a file below it
    // makes the directory.
    const Names all{"a.txt", "B.DOC", "readme", "docs/", "docs/c.txt", "docs/readme.1st"};
    struct Case {
        const char* pattern;
        Names written;
    };
    // An empty pattern takes everything, as "*.*" does, and "*." takes names without an extension.
    // "*.txt" reaches into docs, while the plain name "c.txt" does not find docs/c.txt. Either
    // slash separates directories in a pattern.
    const Case cases[] = {
        {"*.*", all},
        {"", all},
        {"*.txt", {"a.txt", "docs/", "docs/c.txt"}},
        {"A.TXT", {"a.txt"}},
        {"b.doc", {"B.DOC"}},
        {"?.DOC", {"B.DOC"}},
        {"readme", {"readme"}},
        {"*.", {"readme"}},
        {"docs\\c.txt", {"docs/", "docs/c.txt"}},
        {"DOCS/README.*", {"docs/", "docs/readme.1st"}},
        {"c.txt", {}},
    };
    int n = 0;
    for (const Case& k : cases) {
        // Each case unpacks into its own directory, T1, T2 and so on, so files from an earlier
        // pattern cannot hide a missing one.
        const std::string dir = "T" + std::to_string(++n);
        std::filesystem::create_directories(c / dir);
        const int result = ExtractZipFiles("C:\\P.ZIP", k.pattern, "C:\\" + dir, 0, 0);
        // An empty set of expected names also means that the call must report zipNothingMatched.
        EXPECT_EQ(result, k.written.empty() ? zipNothingMatched : zipOk) << k.pattern;
        EXPECT_EQ(tree(c / dir), k.written) << k.pattern;
    }
}

TEST_F(ZipExtract, NamesFromDosArchiversAreReadAsCodePage437) {
    // The literal is split because B and E are hex digits and would otherwise be read as part of
    // the \x escape.
    CraftedMember dos("\x9A" "BER.TXT", "u");  // 0x9A is U with diaeresis in code page 437
    dos.dosName = true;
    ASSERT_TRUE(craftArchive(c / "dos.zip", {dos}));
    // The pattern is UTF-8, where the same letter is the two bytes C3 9C. It can match only if the
    // stored name is converted from code page 437 first, and the file on disk gets the UTF-8 name
    // too.
    ASSERT_EQ(ExtractZipFiles("C:\\DOS.ZIP", "\xC3\x9C" "ber.txt", "C:\\OUT", 0, 0), zipOk);
    EXPECT_EQ(tree(out), Names{"\xC3\x9C" "BER.TXT"});
}

TEST_F(ZipExtract, MembersThatWouldLeaveTheTargetAreSkipped) {
    // The target lies one level below OUT, so a member that climbs out by one step lands inside
    // the scratch tree, where the listing would show it.
    const std::filesystem::path target = out / "in";
    std::filesystem::create_directories(target);
    // Covers climbing, absolute and drive names with both kinds of slash. "a/../../up2.txt" goes
    // one level down and then two up, so looking only at the start of a name would not catch it.
    // The last two members are harmless and must still be written.
    ASSERT_TRUE(craftArchive(c / "evil.zip", {{"../up.txt", "x"},
                                              {"a/../../up2.txt", "x"},
                                              {"..\\back.txt", "x"},
                                              {"sub\\..\\..\\back2.txt", "x"},
                                              {"/abs.txt", "x"},
                                              {"\\abs2.txt", "x"},
                                              {"C:\\drive.txt", "x"},
                                              {"c:drive2.txt", "x"},
                                              {"good.txt", "good"},
                                              {"./sub/ok.txt", "ok"}}));
    // The skipped members come first and set the result, yet the run goes on to good.txt and
    // sub/ok.txt.
    EXPECT_EQ(ExtractZipFiles("C:\\EVIL.ZIP", "*.*", "C:\\OUT\\IN", 0, 0), zipMemberSkipped);
    // The listing starts at the root of both drives, so a stray file beside the target fails the
    // test as well.
    EXPECT_EQ(tree(root), (Names{"c/", "c/evil.zip", "c/out/", "c/out/in/", "c/out/in/good.txt", "c/out/in/sub/",
                                 "c/out/in/sub/ok.txt", "d/"}));
    EXPECT_EQ(readFile(target / "sub" / "ok.txt"), "ok");
    // The host's own root is not part of that listing and is checked separately.
    EXPECT_FALSE(std::filesystem::exists("/abs.txt"));
    // One unsafe member asked for by name is skipped too.
    EXPECT_EQ(ExtractZipFiles("C:\\EVIL.ZIP", "../up.txt", "C:\\OUT\\IN", 0, 0), zipMemberSkipped);
    EXPECT_FALSE(std::filesystem::exists(out / "up.txt"));
}

TEST_F(ZipExtract, SymbolicLinksAreNeitherMadeNorFollowed) {
    // Lies beside the drive directories, so it can be reached from the target only through a link.
    const std::filesystem::path outside = root / "outside";
    writeFile(outside / "victim.txt", "untouched");
    // Links already in the target: a directory link and a file link, both leading outside.
    std::filesystem::create_directory_symlink(outside, out / "dirlink");
    std::filesystem::create_symlink(outside / "victim.txt", out / "filelink.txt");
    // The first three members are special by their recorded type. "ln/x.txt" then uses the name of
    // a skipped link as a directory, and the last two run into links that are already on disk.
    ASSERT_TRUE(craftArchive(c / "links.zip", {{"ln", outside.string(), S_IFLNK | 0777},
                                               {"ln2", "../../outside", S_IFLNK | 0777},
                                               {"fifo", "", S_IFIFO | 0644},
                                               {"ln/x.txt", "inside"},
                                               {"dirlink/y.txt", "y"},
                                               {"filelink.txt", "new"}}));
    // Only a result other than zipOk is required; which member's result comes first is not what
    // this test is about.
    EXPECT_NE(ExtractZipFiles("C:\\LINKS.ZIP", "*.*", "C:\\OUT", 0, 0), zipOk);

    // y.txt is absent here and from the target's listing, so the member below the directory link
    // was written nowhere.
    EXPECT_EQ(tree(outside), Names{"victim.txt"});
    EXPECT_EQ(readFile(outside / "victim.txt"), "untouched");
    // "ln" was skipped as a link, so ln/x.txt made a real directory inside the target.
    EXPECT_EQ(tree(out), (Names{"dirlink", "filelink.txt", "ln/", "ln/x.txt"}));
    // The directory link itself stays as it was.
    EXPECT_TRUE(std::filesystem::is_symlink(out / "dirlink"));
    // The file link was replaced by a regular file under its name. Writing through it would have
    // changed victim.txt.
    EXPECT_FALSE(std::filesystem::is_symlink(out / "filelink.txt"));
    EXPECT_EQ(readFile(out / "filelink.txt"), "new");
}

TEST_F(ZipExtract, AnExistingFileIsReplacedAndKeepsItsSpelling) {
    // The old text is longer than the new one, so a file overwritten without being cut would show
    // a leftover tail.
    writeFile(out / "README.TXT", "old contents that are longer");
    writeFile(out / "Docs" / "keep.txt", "keep");
    ASSERT_TRUE(craftArchive(c / "x.zip", {{"readme.txt", "new"}, {"DOCS/a.txt", "a"}}));
    ASSERT_EQ(ExtractZipFiles("C:\\X.ZIP", "*.*", "C:\\OUT", 0, 0), zipOk);
    // Existing spellings win over those in the archive, for directories too: DOCS/a.txt goes into
    // Docs, and no second directory appears beside it.
    EXPECT_EQ(tree(out), (Names{"README.TXT", "Docs/", "Docs/a.txt", "Docs/keep.txt"}));
    EXPECT_EQ(readFile(out / "README.TXT"), "new");
}

TEST_F(ZipExtract, ADamagedMemberLeavesNoHalfFile) {
    // A long run of one letter can be found again in the archive's bytes, provided the members are
    // stored uncompressed.
    const std::string marker(4000, 'Q');
    ASSERT_TRUE(craftArchive(c / "bad.zip", {{"first.bin", marker + "1", std::nullopt, true},
                                             {"ok.txt", "fine"},
                                             {"second.bin", "S" + marker, std::nullopt, true}}));
    // Flip one byte in the middle of each stored member's data: its CRC no longer fits.
    std::string bytes = readFile(c / "bad.zip");
    // The search resumes 4000 bytes further on, behind the block just changed, so each of the two
    // stored members is damaged once. ok.txt does not contain the marker and stays intact.
    for (std::size_t at = bytes.find(marker); at != std::string::npos; at = bytes.find(marker, at + marker.size()))
        bytes[at + 2000] = 'R';
    writeFile(c / "bad.zip", bytes);
    // first.bin already exists and second.bin does not, so the test covers both a failed
    // replacement and a failed new file.
    writeFile(out / "first.bin", "previous");

    // The first member's failure decides the result, although ok.txt after it is still unpacked.
    EXPECT_EQ(ExtractZipFiles("C:\\BAD.ZIP", "*.*", "C:\\OUT", 0, 0), zipBadArchive);
    // Neither second.bin nor a temporary file may remain.
    EXPECT_EQ(tree(out), (Names{"first.bin", "ok.txt"}));
    EXPECT_EQ(readFile(out / "first.bin"), "previous");
    EXPECT_EQ(readFile(out / "ok.txt"), "fine");
}

// An unpacker that dies in the middle of a member leaves its temporary file; the next one that
// writes to that directory removes it, and leaves alone what running writers are writing and
// every name that is not exactly one of ours.
TEST_F(ZipExtract, TemporaryFilesOfKilledUnpackersAreRemovedWhenTheDirectoryIsNextWritten) {
    // The 4 MB of one letter compress to very little. The limit set below is met by the unpacked
    // data, and the archive is made before that limit exists.
    ASSERT_TRUE(craftArchive(c / "big.zip", {{"big.bin", std::string(std::size_t{4} << 20, 'z')}}));
    // The unpacker runs in a child, because the limits and the signal would otherwise hit the test
    // program itself.
    const pid_t child = ::fork();
    if (child == 0) {
        // Writing past 1 MB kills the unpacker with SIGXFSZ half-way through the member.
        const rlimit limit{1 << 20, 1 << 20};
        // Without this limit the signal could leave a core file behind.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ExtractZipFiles("C:\\BIG.ZIP", "*.*", "C:\\OUT", 0, 0);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child that got through the extraction would exit normally and fail here, so the rest of
    // the test can count on an interrupted write.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
    // A temporary name carries the writer's process id, which is how a leftover can be told from a
    // file still being written.
    const std::string left = ".kvml-unzip-" + std::to_string(child) + "-";
    const Names afterKill = tree(out);
    // One entry means that big.bin itself never appeared under its final name.
    ASSERT_EQ(afterKill.size(), 1u);
    EXPECT_TRUE(afterKill.begin()->starts_with(left) && afterKill.begin()->ends_with(".tmp")) << *afterKill.begin();

    const std::string hex = "0123456789abcdef";
    std::filesystem::create_directories(out / "Docs");
    // Supplies a process id for the names below, and a path in Docs built from it, to test a
    // second directory besides OUT.
    const pid_t killed = basic::testing::killedWriter(
        [&](pid_t pid) { return out / "Docs" / (".kvml-unzip-" + std::to_string(pid) + "-" + hex + ".tmp"); });
    const std::string gone = std::to_string(killed);
    // Each name misses the rule in one way: the first two belong to live processes, this one and
    // its parent. The others lack the process id, have 15 hex digits instead of 16, use capitals,
    // carry an extra "~" or lack the leading dot.
    const Names kept = {
        ".kvml-unzip-" + std::to_string(::getpid()) + "-" + hex + ".tmp",  // a running writer's
        ".kvml-unzip-" + std::to_string(::getppid()) + "-" + hex + ".tmp",
        ".kvml-unzip-" + hex + ".tmp",  // no process id
        ".kvml-unzip-" + gone + "-" + hex.substr(1) + ".tmp",
        ".kvml-unzip-" + gone + "-0123456789ABCDEF.tmp",
        ".kvml-unzip-" + gone + "-" + hex + ".tmp~",
        "kvml-unzip-" + gone + "-" + hex + ".tmp",
    };
    for (const std::string& name : kept) writeFile(out / name, "keep");
    // One member goes to OUT and one to Docs, so both directories are written and both have to be
    // cleared.
    ASSERT_TRUE(craftArchive(c / "x.zip", {{"readme.txt", "new"}, {"DOCS/a.txt", "a"}}));
    ASSERT_EQ(ExtractZipFiles("C:\\X.ZIP", "*.*", "C:\\OUT", 0, 0), zipOk);
    Names expected = kept;
    // Neither the child's leftover in OUT nor the one in Docs is in this set, so the exact
    // comparison requires that both are gone.
    expected.insert({"readme.txt", "Docs/", "Docs/a.txt"});
    EXPECT_EQ(tree(out), expected);
}

// Damaged, foreign, missing and password-protected archives.
TEST_F(ZipExtract, WhatCannotBeReadUnpacksNothing) {
    KVML_NEED_PROGRAM("zip");
    writeFile(c / "src" / "a.txt", binaryData(20000, true));
    ASSERT_EQ(runProgram({"zip", "-q", "../good.zip", "a.txt"}, c / "src").exitCode, 0);
    // Same contents behind a password: the archive opens, but its member cannot be read without
    // one.
    ASSERT_EQ(runProgram({"zip", "-q", "-P", "secret", "../locked.zip", "a.txt"}, c / "src").exitCode, 0);
    const std::string good = readFile(c / "good.zip");
    // Cutting off the second half loses the directory at the end of the file. The next archive
    // loses just its last 10 bytes, which damages the 22-byte end record.
    writeFile(c / "half.zip", good.substr(0, good.size() / 2));
    writeFile(c / "tail.zip", good.substr(0, good.size() - 10));
    writeFile(c / "text.zip", "just some text\r\n");
    writeFile(c / "empty.zip", "");

    struct Case {
        const char* archive;
        const char* target;
        int result;
    };
    // A file that exists but cannot be read gives zipBadArchive, even at length 0. An archive,
    // target directory or drive that is not there gives zipFileMissing.
    const Case cases[] = {
        {"C:\\HALF.ZIP", "C:\\OUT", zipBadArchive},  {"C:\\TAIL.ZIP", "C:\\OUT", zipBadArchive},
        {"C:\\TEXT.ZIP", "C:\\OUT", zipBadArchive},  {"C:\\EMPTY.ZIP", "C:\\OUT", zipBadArchive},
        {"C:\\NONE.ZIP", "C:\\OUT", zipFileMissing}, {"C:\\GOOD.ZIP", "C:\\NODIR", zipFileMissing},
        {"Q:\\GOOD.ZIP", "C:\\OUT", zipFileMissing}, {"C:\\LOCKED.ZIP", "C:\\OUT", zipBadArchive},
    };
    for (const Case& k : cases) EXPECT_EQ(ExtractZipFiles(k.archive, "*.*", k.target, 0, 0), k.result) << k.archive;
    // The cases share one target, so a single look after the loop covers them all.
    EXPECT_TRUE(tree(out).empty());
    // A missing target is reported and must not be created.
    EXPECT_FALSE(std::filesystem::exists(c / "nodir"));
}

}  // namespace
}  // namespace kvml
