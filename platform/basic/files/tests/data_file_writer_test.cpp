#include "basic/data_file_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "basic/file_channels.h"
#include "temp_drives.h"

namespace basic {
namespace {

using DataFileWriter = dos::testing::TempDrives;
using dos::testing::errorOf;

std::vector<std::string> entries(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(DataFileWriter, OneValuePerLineWithCrLfAndNoQuotes) {
    writeDataFile("C:\\kvpsetup.dat", {"2"});
    EXPECT_EQ(readFile(c / "kvpsetup.dat"), "2\r\n");
    writeDataFile("C:\\newmenu.dat", {"new.mmm^New MMM file", "Work, old", "", "say \"hi\""});
    EXPECT_EQ(readFile(c / "newmenu.dat"), "new.mmm^New MMM file\r\nWork, old\r\n\r\nsay \"hi\"\r\n");
    writeDataFile("C:\\empty.dat", {});
    EXPECT_EQ(readFile(c / "empty.dat"), "");
}

TEST_F(DataFileWriter, AValueWithACommaIsReadBackUpToTheComma) {
    writeDataFile("C:\\kvml.ini", {"C:\\A,B"});
    FileTable t;
    t.open("C:\\kvml.ini", OpenMode::Input, 1);
    EXPECT_EQ(t.input(1), "C:\\A");
}

TEST_F(DataFileWriter, ReplacesTheOldFileAndLeavesNothingElse) {
    writeFile(c / "Prog" / "SHOWEXT.DAT", "yes\r\nleft over from a longer file\r\n");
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

TEST_F(DataFileWriter, ALinkedSettingsFileStaysLinked) {
    writeFile(d / "real.dat", "old\r\n");
    std::filesystem::create_symlink(d / "real.dat", c / "grabbag.dat");
    writeDataFile("C:\\grabbag.dat", {"C:\\GRABBAG"});
    EXPECT_TRUE(std::filesystem::is_symlink(c / "grabbag.dat"));
    EXPECT_EQ(readFile(d / "real.dat"), "C:\\GRABBAG\r\n");
    EXPECT_EQ(entries(d), (std::vector<std::string>{"real.dat"}));
}

TEST_F(DataFileWriter, Errors) {
    std::filesystem::create_directories(c / "Dir");
    EXPECT_EQ(errorOf([] { writeDataFile("C:\\nodir\\x.dat", {"1"}); }), dos::errPathNotFound);
    EXPECT_EQ(errorOf([] { writeDataFile("C:\\dir", {"1"}); }), dos::errPathFileAccess);
    EXPECT_EQ(errorOf([] { writeDataFile("", {"1"}); }), dos::errBadFileNameOrNumber);
    EXPECT_TRUE(std::filesystem::is_directory(c / "Dir"));
}

}  // namespace
}  // namespace basic
