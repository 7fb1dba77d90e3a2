/*
 * Checks writeDataFile from outside: the cases write through a DOS path, then read the host file
 * under c or d and often list its directory, so that a leftover temporary file fails the test as
 * surely as wrong content. The cleanup of abandoned temporaries is tried with the process id of a
 * writer that was really killed, next to ids of running processes. The rules behind it,
 * writerHasEnded and processIdOf, are also tested directly.
 */
#include "basic/data_file_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "basic/file_channels.h"
#include "basic/stale_temporaries.h"
#include "killed_writer.h"
#include "temp_drives.h"

namespace basic {
namespace {

using DataFileWriter = dos::testing::TempDrives;
using dos::testing::errorOf;

// Sorted because directory_iterator gives names in no fixed order, while the tests compare whole
// lists.
std::vector<std::string> entries(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(DataFileWriter, OneValuePerLineWithCrLfAndNoQuotes) {
    writeDataFile("C:\\kvpsetup.dat", {"2"});
    EXPECT_EQ(readFile(c / "kvpsetup.dat"), "2\r\n");
    // Commas and quotes go out untouched, and an empty value still takes a line, which keeps later
    // values at their line numbers.
    writeDataFile("C:\\newmenu.dat", {"new.mmm^New MMM file", "Work, old", "", "say \"hi\""});
    EXPECT_EQ(readFile(c / "newmenu.dat"), "new.mmm^New MMM file\r\nWork, old\r\n\r\nsay \"hi\"\r\n");
    writeDataFile("C:\\empty.dat", {});
    EXPECT_EQ(readFile(c / "empty.dat"), "");
}

TEST_F(DataFileWriter, AValueWithACommaIsReadBackUpToTheComma) {
    writeDataFile("C:\\kvml.ini", {"C:\\A,B"});
    FileTable t;
    t.open("C:\\kvml.ini", OpenMode::Input, 1);
    // The value was written without quotes, so the field reader ends it at the comma and "B" is
    // not part of the result.
    EXPECT_EQ(t.input(1), "C:\\A");
}

TEST_F(DataFileWriter, ReplacesTheOldFileAndLeavesNothingElse) {
    writeFile(c / "Prog" / "SHOWEXT.DAT", "yes\r\nleft over from a longer file\r\n");
    // Mode 0640 differs from the 0644 a new file commonly gets, so a replacement that lost the old
    // permissions would show.
    std::filesystem::permissions(c / "Prog" / "SHOWEXT.DAT", std::filesystem::perms::owner_read |
                                                                 std::filesystem::perms::owner_write |
                                                                 std::filesystem::perms::group_read);
    writeDataFile("C:\\prog\\showext.dat", {"no"});  // the existing file, whatever its case
    EXPECT_EQ(readFile(c / "Prog" / "SHOWEXT.DAT"), "no\r\n");
    EXPECT_EQ(entries(c / "Prog"), (std::vector<std::string>{"SHOWEXT.DAT"}));
    struct stat st {};
    ASSERT_EQ(::stat((c / "Prog" / "SHOWEXT.DAT").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(DataFileWriter, ANameOfTheLongestLengthIsWrittenAndLeavesNothingElse) {
    // The temporary name adds a dot and a suffix, so the writer must shorten the name inside it.
    // With process id 1234 and number 567890 the suffix has 21 characters, which leaves 255 - 1 -
    // 21 = 233 for the name.
    const std::string name = std::string(251, 'h') + ".hyp";  // 255 characters
    std::filesystem::create_directories(c / "LINKS");
    writeDataFile("C:\\LINKS\\" + name, {"c:\\x^X"});
    EXPECT_EQ(readFile(c / "LINKS" / name), "c:\\x^X\r\n");
    // The second write covers replacing an existing file of that length, not just creating one.
    writeDataFile("C:\\LINKS\\" + name, {"c:\\y^Y"});
    EXPECT_EQ(readFile(c / "LINKS" / name), "c:\\y^Y\r\n");
    EXPECT_EQ(entries(c / "LINKS"), std::vector<std::string>{name});
}

TEST_F(DataFileWriter, ALinkedSettingsFileStaysLinked) {
    writeFile(d / "real.dat", "old\r\n");
    std::filesystem::create_symlink(d / "real.dat", c / "grabbag.dat");
    writeDataFile("C:\\grabbag.dat", {"C:\\GRABBAG"});
    EXPECT_TRUE(std::filesystem::is_symlink(c / "grabbag.dat"));
    EXPECT_EQ(readFile(d / "real.dat"), "C:\\GRABBAG\r\n");
    // The temporary file is made beside the link's target, so this is the directory to search for
    // leftovers.
    EXPECT_EQ(entries(d), (std::vector<std::string>{"real.dat"}));
}

// Temporary files of writers killed half-way are removed when the directory is next written;
// those of running writers, and every name that is not exactly ours, stay.
TEST_F(DataFileWriter, RemovesTheTemporaryFilesOfKilledWriters) {
    const std::filesystem::path dir = c / "Prog";
    std::filesystem::create_directories(dir);
    const auto ours = [&](std::string name, pid_t pid, std::string n) {
        return dir / ("." + name + ".kvml-" + std::to_string(pid) + "-" + n + ".tmp");
    };
    const pid_t dead = testing::killedWriter([&](pid_t pid) { return ours("kvav.dat", pid, "123456"); });
    const std::string gone = std::to_string(dead);
    writeFile(ours("other list.lst", dead, "7"));  // another file's, in the same directory
    // Each name breaks one condition of the cleanup. "-1234567" has seven digits where six are
    // allowed; without "-N" the only dash belongs to the mark, so no process id is left between
    // the two; and ".kvml-" at the very front leaves no file name before the mark.
    const std::vector<std::string> kept = {
        "." + std::string("kvundel.dat.kvml-") + std::to_string(::getpid()) + "-12.tmp",  // ours, running
        ".kvundel.dat.kvml-" + std::to_string(::getppid()) + "-12.tmp",                   // another running process
        ".kvav.dat." + gone + "-1.tmp",  // a user's hidden file of a like shape, without our mark
        ".kvav.dat.kvml-" + gone + ".tmp",  // not exactly our pattern
        ".kvav.dat.kvml-" + gone + "-1234567.tmp",
        ".kvav.dat.kvml-" + gone + "-1.TMP",
        ".kvav.dat.kvml-" + gone + "-1.tmp.bak",
        ".kvav.dat.kvml-x" + gone + "-1.tmp",
        "kvav.dat.kvml-" + gone + "-1.tmp",
        ".kvml-" + gone + "-1.tmp",
        "kvav.dat",
    };
    for (const std::string& name : kept) writeFile(dir / name, "keep");
    // The directory and the link below have matching names and a dead writer, so only their file
    // type keeps them.
    std::filesystem::create_directory(dir / (".sub.kvml-" + gone + "-1.tmp"));  // not a file
    std::filesystem::create_symlink(dir / "kvav.dat", dir / (".link.kvml-" + gone + "-1.tmp"));

    // The file written is none of those above: the cleanup covers the whole directory, not just
    // temporaries of the same target.
    writeDataFile("C:\\Prog\\kvpsetup.dat", {"2"});
    std::vector<std::string> expected = kept;
    expected.push_back(".sub.kvml-" + gone + "-1.tmp");
    expected.push_back(".link.kvml-" + gone + "-1.tmp");
    expected.push_back("kvpsetup.dat");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries(dir), expected);
}

TEST(StaleTemporaries, AWriterHasEndedWhenItsIdIsGoneOrReused) {
    const std::time_t now = std::time(nullptr);
    EXPECT_FALSE(writerHasEnded(::getpid(), now));
    EXPECT_FALSE(writerHasEnded(::getppid(), now));
    // A process that started after the file last changed is not its writer.
    EXPECT_TRUE(writerHasEnded(::getpid(), now - 10 * 365 * 24 * 3600));
    const pid_t dead = testing::killedWriter([](pid_t pid) {
        return std::filesystem::temp_directory_path() / ("kvml-killed-" + std::to_string(pid));
    });
    std::filesystem::remove(std::filesystem::temp_directory_path() / ("kvml-killed-" + std::to_string(dead)));
    EXPECT_TRUE(writerHasEnded(dead, now));
    // The last two fail on size: eleven digits are one too many, and 2147483648 is one above the
    // largest 32-bit pid_t, which the next line accepts.
    for (const char* digits : {"", "0", "-1", "12a", "99999999999", "2147483648"}) EXPECT_FALSE(processIdOf(digits)) << digits;
    EXPECT_EQ(processIdOf("2147483647"), 2147483647);
}

TEST_F(DataFileWriter, Errors) {
    std::filesystem::create_directories(c / "Dir");
    EXPECT_EQ(errorOf([] { writeDataFile("C:\\nodir\\x.dat", {"1"}); }), dos::errPathNotFound);
    // "dir" finds "Dir" despite the case, and the refusal must leave that directory in place.
    EXPECT_EQ(errorOf([] { writeDataFile("C:\\dir", {"1"}); }), dos::errPathFileAccess);
    EXPECT_EQ(errorOf([] { writeDataFile("", {"1"}); }), dos::errBadFileNameOrNumber);
    EXPECT_TRUE(std::filesystem::is_directory(c / "Dir"));
}

}  // namespace
}  // namespace basic
