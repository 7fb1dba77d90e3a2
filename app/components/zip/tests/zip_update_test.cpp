// AddFileToZip and ZipDeleteFiles on real archives, checked by extraction and by Info-ZIP.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "components/zip_extract.h"
#include "components/zip_info.h"
#include "components/zip_result.h"
#include "components/zip_update.h"
#include "dos/current_dir.h"
#include "zip_fixture.h"

namespace kvml {
namespace {

using testing::runProgram;

// The tests name files twice: as DOS paths on C: for the code, and under c for the host.
class ZipUpdate : public testing::ZipTest {};

// Each file is added by a call of its own, then extracted both by ExtractZipFiles and by unzip, so
// an error shared by the writer and the reader here would still show.
TEST_F(ZipUpdate, FilesComeBackUnchangedUnderTheirNames) {
    KVML_NEED_PROGRAM("unzip");
    struct Case {
        const char* name;
        std::size_t size;
        bool noisy;
    };
    // The sizes include nothing, one byte and 65537, one past 65536, where a 16-bit count would
    // wrap to 1.
    const Case cases[] = {
        {"EMPTY.DAT", 0, false},
        {"ONE.BIN", 1, false},
        {"Ramp.bin", 256, false},
        {"odd.bin", 65537, false},
        {"big ramp.bmp", 1600000, false},
        {"noise.exe", 1200000, true},
        {"\xC3\x9C" "bersicht.txt", 100, false},  // a name beyond ASCII, in UTF-8
    };
    for (const Case& k : cases) {
        writeFile(c / "src" / k.name, binaryData(k.size, k.noisy));
        ASSERT_EQ(AddFileToZip("C:\\ALL.ZIP", std::string("C:\\SRC\\") + k.name, 0, 0, 0, 0, ""), zipOk) << k.name;
    }
    // unzip -t unpacks each member in memory and checks its CRC.
    EXPECT_EQ(runProgram({"unzip", "-t", (c / "ALL.ZIP").string()}).exitCode, 0);

    std::filesystem::create_directories(c / "out");
    ASSERT_EQ(ExtractZipFiles("C:\\ALL.ZIP", "*.*", "C:\\OUT", 0, 0), zipOk);
    std::filesystem::create_directories(c / "peer");
    ASSERT_EQ(runProgram({"unzip", "-q", (c / "ALL.ZIP").string(), "-d", (c / "peer").string()}).exitCode, 0);
    for (const Case& k : cases) {
        // The contents are generated again, not kept, so binaryData must give the same bytes for
        // the same arguments.
        const std::string expected = binaryData(k.size, k.noisy);
        EXPECT_EQ(readFile(c / "out" / k.name), expected) << k.name;
        EXPECT_EQ(readFile(c / "peer" / k.name), expected) << k.name << " by unzip";
    }
    // The count shows that nothing besides the seven files was extracted.
    EXPECT_EQ(tree(c / "out").size(), std::size(cases));
}

TEST_F(ZipUpdate, AddsUnderThePlainNameAsSpeltOnDisk) {
    writeFile(c / "Docs" / "Report.Doc", "report");
    ASSERT_EQ(AddFileToZip("c:\\new.zip", "c:\\docs\\REPORT.DOC", 0, 0, 0, 0, ""), zipOk);
    MabryZipInfo info;
    info.setFileName("C:\\NEW.ZIP");
    ASSERT_EQ(info.count(), 1);
    // The name comes from the directory entry, neither from the capitals in the argument nor with
    // the "docs" part.
    EXPECT_EQ(info.member(0).name, "Report.Doc");
    EXPECT_EQ(info.member(0).uncompressedSize, 6);
}

TEST_F(ZipUpdate, PacksAndUnpacksBesideTheCurrentDirectory) {
    // How a single-file archive is made and opened: names relative to the current directory.
    writeFile(c / "docs" / "readme.txt", "text of the readme\r\n");
    // The bare names below resolve against this directory, which is why the archive ends up in
    // docs.
    dos::chDir("C:\\DOCS");
    ASSERT_EQ(AddFileToZip("readme.txx", "readme.txt", 0, 0, 0, 0, ""), zipOk);
    // With the original gone, the text read back can only have come from the archive.
    std::filesystem::remove(c / "docs" / "readme.txt");
    ASSERT_EQ(ExtractZipFiles("readme.txx", "*.*", dos::curDir(), 0, 0), zipOk);
    EXPECT_EQ(readFile(c / "docs" / "readme.txt"), "text of the readme\r\n");
    // The whole tree is compared, so a temporary file left by either operation would fail the
    // test.
    EXPECT_EQ(tree(c), (std::set<std::string>{"docs/", "docs/readme.txt", "docs/readme.txx"}));
}

TEST_F(ZipUpdate, ReplacesAMemberOfTheSameNameInAnyCase) {
    KVML_NEED_PROGRAM("unzip");
    writeFile(c / "one" / "a.txt", "first version");
    writeFile(c / "two" / "A.TXT", "second");
    writeFile(c / "two" / "b.txt", "other");
    ASSERT_EQ(AddFileToZip("C:\\X.ZIP", "C:\\ONE\\A.TXT"), zipOk);
    ASSERT_EQ(AddFileToZip("C:\\X.ZIP", "C:\\TWO\\B.TXT"), zipOk);
    // The third add meets a.txt under another case. The new member takes its spelling from disk
    // and the old one's place: the listing is A.TXT, b.txt, where removing and appending would
    // give b.txt, A.TXT.
    ASSERT_EQ(AddFileToZip("C:\\X.ZIP", "C:\\TWO\\A.TXT"), zipOk);

    const auto listed = runProgram({"unzip", "-Z1", (c / "X.ZIP").string()});
    EXPECT_EQ(listed.output, "A.TXT\nb.txt\n");
    // -p writes only the member's data, so the output can be compared directly.
    const auto printed = runProgram({"unzip", "-p", (c / "X.ZIP").string(), "A.TXT"});
    EXPECT_EQ(printed.output, "second");
}

TEST_F(ZipUpdate, LeavesThingsAloneWhenItCannotAdd) {
    writeFile(c / "a.txt", "a");
    // A missing file makes no archive.
    EXPECT_EQ(AddFileToZip("C:\\NONE.ZIP", "C:\\MISSING.TXT"), zipFileMissing);
    // The status alone is not enough: a failed add must not leave a new, empty archive behind.
    EXPECT_FALSE(std::filesystem::exists(c / "NONE.ZIP"));
    // A directory is not a file to add.
    std::filesystem::create_directories(c / "dir");
    EXPECT_EQ(AddFileToZip("C:\\NONE.ZIP", "C:\\DIR"), zipFileMissing);
    EXPECT_FALSE(std::filesystem::exists(c / "NONE.ZIP"));
    // An archive in a directory that does not exist.
    EXPECT_EQ(AddFileToZip("C:\\NODIR\\X.ZIP", "C:\\A.TXT"), zipFileMissing);
    // A file of that name that is no archive keeps its contents.
    writeFile(c / "notes.zip", "plain text, not an archive");
    // An existing file that cannot be read as an archive is refused, not replaced by a new one.
    EXPECT_EQ(AddFileToZip("C:\\NOTES.ZIP", "C:\\A.TXT"), zipBadArchive);
    EXPECT_EQ(readFile(c / "notes.zip"), "plain text, not an archive");
}

TEST_F(ZipUpdate, DeletesTheMatchingMembers) {
    KVML_NEED_PROGRAM("zip");
    for (const char* name : {"a.txt", "b.txt", "c.doc"}) writeFile(c / name, name);
    ASSERT_EQ(runProgram({"zip", "-q", "x.zip", "a.txt", "b.txt", "c.doc"}, c).exitCode, 0);
    // Runs unzip afresh at each call, so each check sees the archive as it is on disk then.
    const auto list = [&] { return runProgram({"unzip", "-Z1", (c / "x.zip").string()}).output; };

    EXPECT_EQ(ZipDeleteFiles("C:\\X.ZIP", "B.TXT", 0), zipOk);
    EXPECT_EQ(list(), "a.txt\nc.doc\n");
    // Removing the middle member shifts what follows it, so the data of the remaining members is
    // tested as well as their names.
    EXPECT_EQ(runProgram({"unzip", "-t", (c / "x.zip").string()}).exitCode, 0);

    // When nothing matches, the archive must stay the same byte for byte, not merely list the same
    // names.
    const std::string before = readFile(c / "x.zip");
    EXPECT_EQ(ZipDeleteFiles("C:\\X.ZIP", "b.txt", 0), zipNothingMatched);
    EXPECT_EQ(readFile(c / "x.zip"), before);

    EXPECT_EQ(ZipDeleteFiles("C:\\X.ZIP", "*.TXT", 0), zipOk);
    EXPECT_EQ(list(), "c.doc\n");
    EXPECT_EQ(ZipDeleteFiles("C:\\MISSING.ZIP", "*.*", 0), zipFileMissing);
}

TEST_F(ZipUpdate, AnArchiveThatLosesItsLastMemberStaysAsAnEmptyArchive) {
    writeFile(c / "a.txt", "a");
    ASSERT_EQ(AddFileToZip("C:\\X.ZIP", "C:\\A.TXT"), zipOk);
    // A mode set by hand shows whether the deletion keeps the archive's permissions even if it
    // writes a new file.
    std::filesystem::permissions(c / "X.ZIP", std::filesystem::perms(0640));
    ASSERT_EQ(ZipDeleteFiles("C:\\X.ZIP", "a.txt", 0), zipOk);

    ASSERT_TRUE(std::filesystem::exists(c / "X.ZIP"));
    // 22 bytes is an end-of-directory record without a comment, the smallest valid zip archive.
    EXPECT_EQ(std::filesystem::file_size(c / "X.ZIP"), 22u);
    EXPECT_EQ(std::filesystem::status(c / "X.ZIP").permissions(), std::filesystem::perms(0640));
    MabryZipInfo info;
    info.setFileName("C:\\X.ZIP");
    EXPECT_EQ(info.count(), 0);
    // It takes new members like any archive.
    EXPECT_EQ(AddFileToZip("C:\\X.ZIP", "C:\\A.TXT"), zipOk);
    // Setting the same name again must read the file again: the count goes from 0 to 1.
    info.setFileName("C:\\X.ZIP");
    EXPECT_EQ(info.count(), 1);
}

}  // namespace
}  // namespace kvml
