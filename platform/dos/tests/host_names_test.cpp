#include "dos/host_names.h"

#include <gtest/gtest.h>

#include "dos/current_dir.h"
#include "temp_drives.h"

namespace dos {
namespace {

using HostNames = testing::TempDrives;
using testing::errorOf;

TEST_F(HostNames, ExistingNamesAreFoundWithoutRegardToCase) {
    writeFile(c / "Docs" / "Report.doc", "x");
    const HostName at = locate("c:\\DOCS\\REPORT.DOC");
    EXPECT_TRUE(at.exists);
    EXPECT_EQ(at.host, c / "Docs" / "Report.doc");
    // The DOS name comes back with the case stored on disk and a capital drive letter, not as it
    // was typed.
    EXPECT_EQ(at.dos.text(), "C:\\Docs\\Report.doc");
}

TEST_F(HostNames, ExactCaseIsPreferred) {
    writeFile(c / "a.txt", "lower");
    writeFile(c / "A.TXT", "upper");
    EXPECT_EQ(toHost("C:\\A.TXT"), c / "A.TXT");
    EXPECT_EQ(toHost("C:\\a.txt"), c / "a.txt");
    // "a.TXT" matches neither file exactly; 'A' (0x41) sorts before 'a' (0x61), so A.TXT wins.
    EXPECT_EQ(toHost("C:\\a.TXT"), c / "A.TXT");  // several other spellings: the first in byte order
}

TEST_F(HostNames, NewNamesKeepTheirCase) {
    std::filesystem::create_directory(c / "Docs");
    const HostName at = locate("C:\\DOCS\\New Letter.Txt");
    EXPECT_FALSE(at.exists);
    EXPECT_TRUE(at.parentExists);
    EXPECT_EQ(at.host, c / "Docs" / "New Letter.Txt");

    // Even without a parent a host path is built, from the parts as they were typed.
    const HostName deeper = locate("C:\\NoSuch\\x.txt");
    EXPECT_FALSE(deeper.exists);
    EXPECT_FALSE(deeper.parentExists);
    EXPECT_EQ(deeper.host, c / "NoSuch" / "x.txt");
}

// Missing names are looked up in a directory's names as the kernel reports its changes: every
// change made since, by any program, counts at once.
TEST_F(HostNames, LookingUpFollowsEveryChangeOfTheDirectory) {
    std::filesystem::create_directory(c / "Out");
    // Later rounds start with a directory that has been looked up before, so names remembered from
    // an earlier round would show up here.
    for (int round = 0; round < 3; ++round) {
        EXPECT_FALSE(locate("C:\\OUT\\report.doc").exists);
        writeFile(c / "Out" / "REPORT.DOC", "x");
        EXPECT_EQ(toHost("C:\\OUT\\report.doc"), c / "Out" / "REPORT.DOC");
        // Only the case changes, so a remembered REPORT.DOC would still match the request but name
        // a file that is gone.
        std::filesystem::rename(c / "Out" / "REPORT.DOC", c / "Out" / "Report.Doc");
        EXPECT_EQ(toHost("C:\\OUT\\report.doc"), c / "Out" / "Report.Doc");
        std::filesystem::remove(c / "Out" / "Report.Doc");
        EXPECT_FALSE(locate("C:\\OUT\\report.doc").exists);
    }
    // A directory removed and made again under the same name is read afresh.
    writeFile(c / "Out" / "A.TXT", "x");
    EXPECT_TRUE(locate("C:\\OUT\\a.txt").exists);
    std::filesystem::remove_all(c / "Out");
    std::filesystem::create_directory(c / "Out");
    EXPECT_FALSE(locate("C:\\OUT\\a.txt").exists);
    writeFile(c / "Out" / "a.TXT", "y");
    EXPECT_EQ(toHost("C:\\OUT\\A.txt"), c / "Out" / "a.TXT");
}

TEST_F(HostNames, AFileIsNoDirectoryToHoldNames) {
    writeFile(c / "plain.txt");
    EXPECT_FALSE(locate("C:\\plain.txt\\x").parentExists);
}

TEST_F(HostNames, UnmappedDriveIsPathNotFound) {
    EXPECT_EQ(errorOf([] { toHost("Q:\\x"); }), errPathNotFound);
}

TEST_F(HostNames, HostPathsToDosNames) {
    EXPECT_EQ(toDos(c), "C:\\");
    EXPECT_EQ(toDos(c / "Docs" / "My Report.doc"), "C:\\Docs\\My Report.doc");
    // Nothing called "a" exists below d, so ".." has to be resolved from the text of the path
    // alone.
    EXPECT_EQ(toDos(d / "a" / ".." / "b" / "."), "D:\\b");
    EXPECT_EQ(toDos(c.string() + "/"), "C:\\");
    EXPECT_EQ(toDos(root / "elsewhere"), std::nullopt);  // outside every drive
    EXPECT_EQ(toDos(root / "cc"), std::nullopt);         // a sibling that only starts like a drive
    EXPECT_EQ(toDos(c / "back\\slash"), std::nullopt);   // no DOS spelling for it
}

TEST_F(HostNames, TheDriveThatHoldsAPathMostCloselyNamesIt) {
    // The three drives nest: usb lies inside C:, and Z: holds the whole host tree. x.txt in usb
    // could be named through any of them, and the deepest root, E:, has to win.
    mapDrives("C=" + c.string() + ";E=" + (c / "usb").string() + ";Z=/");
    EXPECT_EQ(toDos(c / "usb" / "x.txt"), "E:\\x.txt");
    EXPECT_EQ(toDos(c / "x.txt"), "C:\\x.txt");
    EXPECT_EQ(toDos("/etc/passwd"), "Z:\\etc\\passwd");
}

TEST_F(HostNames, ADriveReachedThroughALinkIsRecognised) {
    std::filesystem::create_directory_symlink(c, root / "link");
    mapDrives("C=" + (root / "link").string());
    EXPECT_EQ(toDos(root / "link" / "a"), "C:\\a");
    // canonical resolves the links, giving a path that no longer begins with the mapped one; both
    // spellings must lead to C:.
    EXPECT_EQ(toDos(std::filesystem::canonical(c) / "a"), "C:\\a");
}

TEST_F(HostNames, AnyHostNameRoundTrips) {
    for (const std::string name :
         {"a very long name with blanks and more than eight characters.jpeg", "\xC3\xA4rger.txt",
          "raw\xFF\xFE.bin", "semi;colon,comma", "x*y?z"}) {
        writeFile(c / "dir" / name, "1");
        const auto dosName = toDos(c / "dir" / name);
        // An assertion rather than an expectation, because the value is dereferenced right below.
        ASSERT_TRUE(dosName.has_value()) << name;
        EXPECT_EQ(*dosName, "C:\\dir\\" + name);
        // For "x*y?z" this also shows that toHost takes wildcard characters as plain parts of a
        // name.
        EXPECT_EQ(toHost(*dosName), c / "dir" / name);
    }
}

}  // namespace
}  // namespace dos
