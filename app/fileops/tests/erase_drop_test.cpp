/*
 * Checks erasing a file dropped from the browser, including the offer to remove a zip's system
 * files as well. The fixture points KVML_WINDOWS at a test directory and fills an EraseServices
 * with two fakes, one listing an archive's members and one answering the question about system
 * files. A test sets up files, members and answer, calls eraseByDrop, then compares the disk, the
 * browser log and what the fakes recorded. Further tests use the default zip reader on a real
 * archive and call deleteSystemFiles, isPlainMemberName and fileCountAfterErase directly.
 */
#include "fileops/erase_drop.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <stdlib.h>

#include <map>
#include <optional>

#include "components/zip_result.h"
#include "components/zip_update.h"
#include "file_ops_fixture.h"
#include "winapi/windows_directory.h"

namespace kvml {
namespace {

using testing::Lines;

class EraseDrop : public testing::FileOps {
protected:
    void SetUp() override {
        FileOps::SetUp();
        // Copied into a string before the setenv below, because the pointer from getenv may not
        // survive a change to the environment.
        if (const char* old = std::getenv("KVML_WINDOWS")) savedWindows_ = old;
        ::setenv("KVML_WINDOWS", windows().c_str(), 1);
        std::filesystem::create_directories(system());
        services.zipMembers = [this](const std::string& archive) {
            archivesRead.push_back(archive);
            // Uses find rather than operator[], so an archive no test described yields an empty
            // list and leaves the map unchanged.
            const auto found = members.find(archive);
            return found == members.end() ? std::vector<std::string>{} : found->second;
        };
        services.askSystemFiles = [this](const std::vector<std::string>& names) {
            asked.push_back(names);
            return answer;
        };
    }

    // Puts the variable back as it was, so that later tests in the same process don't inherit this
    // test's directory.
    void TearDown() override {
        if (savedWindows_)
            ::setenv("KVML_WINDOWS", savedWindows_->c_str(), 1);
        else
            ::unsetenv("KVML_WINDOWS");
        FileOps::TearDown();
    }

    std::filesystem::path system() const { return windows() / "SYSTEM"; }

    // The zip information component's answers, by archive.
    std::map<std::string, std::vector<std::string>> members;
    // Filled before the lookup, so archives without described members are recorded too.
    std::vector<std::string> archivesRead;
    // The question's answer and what it was asked with.
    std::optional<std::vector<std::string>> answer;
    // One entry for each question asked; empty means the user was never asked.
    std::vector<std::vector<std::string>> asked;
    EraseServices services;

private:
    // Without a value when the variable was not set at all, which TearDown must tell apart from a
    // variable set to empty text.
    std::optional<std::string> savedWindows_;
};

TEST_F(EraseDrop, APlainFileIsDeletedAndTheBrowserTold) {
    writeFile(docs() / "old.txt", "x");
    // The entry is spelled differently from the file on disk: the lookup ignores case, while the
    // log keeps the entry's spelling.
    EXPECT_TRUE(eraseByDrop(browser, "Old.txt", services));
    EXPECT_FALSE(std::filesystem::exists(docs() / "old.txt"));
    EXPECT_EQ(browser.log, Lines{"erased Old.txt"});
    EXPECT_TRUE(archivesRead.empty());
    EXPECT_TRUE(script.events().empty());
}

// A read-only file is not erased (the operation ends silently); a link to it is only a name and goes.
TEST_F(EraseDrop, AReadOnlyFileStaysAndALinkToItGoes) {
    writeFile(docs() / "locked.txt", "keep");
    ::chmod((docs() / "locked.txt").c_str(), 0444);
    std::filesystem::create_symlink("locked.txt", docs() / "link.txt");
    EXPECT_FALSE(eraseByDrop(browser, "Locked.txt", services));
    EXPECT_EQ(readFile(docs() / "locked.txt"), "keep");
    EXPECT_TRUE(eraseByDrop(browser, "Link.txt", services));
    // is_symlink looks at the link itself, whereas exists would follow it to locked.txt.
    EXPECT_FALSE(std::filesystem::is_symlink(docs() / "link.txt"));
    EXPECT_EQ(browser.log, Lines{"erased Link.txt"});
    EXPECT_TRUE(script.events().empty());
}

TEST_F(EraseDrop, DirectoriesMissingFilesAndWildcardNamesDeleteNothingElse) {
    std::filesystem::create_directories(docs() / "Games");
    writeFile(docs() / "a.txt", "a");
    writeFile(docs() / "b.txt", "b");
    EXPECT_FALSE(eraseByDrop(browser, "\\Games", services));
    EXPECT_FALSE(eraseByDrop(browser, "gone.txt", services));
    EXPECT_FALSE(eraseByDrop(browser, "*.txt", services));  // no file has that name
    // A file literally named *.txt makes the same call succeed, and a.txt and b.txt surviving
    // proves the name isn't expanded as a pattern.
    writeFile(docs() / "*.txt", "the odd one");
    EXPECT_TRUE(eraseByDrop(browser, "*.txt", services));
    EXPECT_TRUE(std::filesystem::is_directory(docs() / "Games"));
    EXPECT_TRUE(std::filesystem::exists(docs() / "a.txt"));
    EXPECT_TRUE(std::filesystem::exists(docs() / "b.txt"));
    EXPECT_FALSE(std::filesystem::exists(docs() / "*.txt"));
    EXPECT_EQ(browser.log, Lines{"erased *.txt"});
}

TEST_F(EraseDrop, AZipWithSystemFilesOffersToDeleteThemFromTheSystemDirectory) {
    writeFile(docs() / "setup.zip", "zip");
    // Only the first two names may be offered. threed.vbx is installed yet held back, the names
    // with a path or wildcard are refused, and x.dllx merely begins like a .dll.
    members["C:\\Docs\\setup.zip"] = {"readme.txt", "CTL3D.DLL", "grid.vbx", "threed.vbx", "VBRUN300.DLL",
                                      "vbrun200.dll", "Cmdialog.vbx", "sub/inner.dll", "../evil.dll", "*.dll",
                                      "x.dllx"};
    writeFile(system() / "ctl3d.dll", "ctl3d");
    writeFile(system() / "grid.vbx", "grid");
    writeFile(system() / "threed.vbx", "kept");
    // These three would be hit if a member name were taken as a pattern or path: *.dll would match
    // other.dll, ../evil.dll leads to the parent of SYSTEM, and sub/inner.dll to its subdirectory.
    writeFile(system() / "other.dll", "other");
    writeFile(windows() / "evil.dll", "outside");
    writeFile(system() / "sub" / "inner.dll", "inner");

    answer = std::vector<std::string>{"CTL3D.DLL", "grid.vbx"};
    EXPECT_TRUE(eraseByDrop(browser, "setup.zip", services));
    // An assertion that ends the test, since the next line indexes the first question.
    ASSERT_EQ(asked.size(), 1u);
    // The question shows the archive's spelling, CTL3D.DLL, although the file on disk is
    // ctl3d.dll.
    EXPECT_EQ(asked[0], (Lines{"CTL3D.DLL", "grid.vbx"}));
    EXPECT_FALSE(std::filesystem::exists(system() / "ctl3d.dll"));
    EXPECT_FALSE(std::filesystem::exists(system() / "grid.vbx"));
    EXPECT_TRUE(std::filesystem::exists(system() / "threed.vbx"));
    EXPECT_TRUE(std::filesystem::exists(system() / "other.dll"));
    EXPECT_TRUE(std::filesystem::exists(system() / "sub" / "inner.dll"));
    EXPECT_TRUE(std::filesystem::exists(windows() / "evil.dll"));
    EXPECT_FALSE(std::filesystem::exists(docs() / "setup.zip"));
    EXPECT_EQ(browser.log, Lines{"erased setup.zip"});
}

TEST_F(EraseDrop, DontDeleteThemKeepsTheSystemFilesButErasesTheZip) {
    writeFile(docs() / "setup.zip", "zip");
    members["C:\\Docs\\setup.zip"] = {"grid.vbx"};
    writeFile(system() / "grid.vbx", "grid");
    // The answer is left without a value, which stands for declining; the erase still succeeds.
    EXPECT_TRUE(eraseByDrop(browser, "setup.zip", services));
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(system() / "grid.vbx"));
    EXPECT_FALSE(std::filesystem::exists(docs() / "setup.zip"));
}

TEST_F(EraseDrop, AZipWithOnlyKeptFilesIsErasedWithoutAskingAndAnEmptyOrUnreadableOneStays) {
    writeFile(docs() / "vb.ZIP", "zip");
    writeFile(docs() / "empty.zip", "");
    writeFile(docs() / "broken.zip", "not a zip");
    // The upper-case extension still counts as a zip, and neither member leads to a question.
    members["C:\\Docs\\vb.ZIP"] = {"vbrun300.dll", "app.exe"};
    EXPECT_TRUE(eraseByDrop(browser, "vb.ZIP", services));
    // The fake returns no members for this archive and the next, and a zip without a member list
    // is refused.
    EXPECT_FALSE(eraseByDrop(browser, "empty.zip", services));
    EXPECT_FALSE(eraseByDrop(browser, "broken.zip", services));
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(std::filesystem::exists(docs() / "vb.ZIP"));
    EXPECT_TRUE(std::filesystem::exists(docs() / "empty.zip"));
    EXPECT_TRUE(std::filesystem::exists(docs() / "broken.zip"));
    EXPECT_EQ(archivesRead, (Lines{"C:\\Docs\\vb.ZIP", "C:\\Docs\\empty.zip", "C:\\Docs\\broken.zip"}));

    // Nothing to look into a zip with: none is erased.
    EraseServices blind;
    // Cleared explicitly because a default EraseServices comes with a working zip reader, as the
    // next test relies on.
    blind.zipMembers = nullptr;
    writeFile(docs() / "fine.zip", "zip");
    EXPECT_FALSE(eraseByDrop(browser, "fine.zip", blind));
    EXPECT_TRUE(std::filesystem::exists(docs() / "fine.zip"));
}

TEST_F(EraseDrop, TheZipInformationControlReadsTheMembersOfARealArchive) {
    for (const char* name : {"CTL3D.DLL", "vbrun300.dll", "readme.txt"}) {
        writeFile(docs() / name, name);
        ASSERT_EQ(AddFileToZip("C:\\Docs\\real.zip", std::string("C:\\Docs\\") + name), zipOk);
    }
    writeFile(docs() / "broken.zip", "not a zip");
    writeFile(system() / "ctl3d.dll", "installed");
    EraseServices real;
    // Only the question is replaced, so the members come from the real reader.
    real.askSystemFiles = services.askSystemFiles;
    answer = std::vector<std::string>{"CTL3D.DLL"};

    EXPECT_FALSE(eraseByDrop(browser, "broken.zip", real));
    EXPECT_TRUE(eraseByDrop(browser, "real.zip", real));
    // One question in total: broken.zip asked none, and vbrun300.dll and readme.txt were not
    // offered.
    EXPECT_EQ(asked, std::vector<Lines>{Lines{"CTL3D.DLL"}});
    EXPECT_FALSE(std::filesystem::exists(system() / "ctl3d.dll"));
    EXPECT_FALSE(std::filesystem::exists(docs() / "real.zip"));
    EXPECT_TRUE(std::filesystem::exists(docs() / "broken.zip"));
}

TEST_F(EraseDrop, OnlyPlainNamesAreEverDeletedFromTheSystemDirectory) {
    writeFile(system() / "a.dll", "a");
    writeFile(system() / "b.dll", "b");
    writeFile(windows() / "w.dll", "w");
    writeFile(c / "top.dll", "top");
    // From SYSTEM the first two names would reach w.dll, and the wildcards would match b.dll.
    // A.DLL comes last to show that refused names don't stop the rest and that case is ignored.
    deleteSystemFiles({"..\\w.dll", "../w.dll", "C:\\top.dll", "C:top.dll", "*.dll", "?.dll", "..", ".", "", "A.DLL"});
    EXPECT_FALSE(std::filesystem::exists(system() / "a.dll"));
    EXPECT_TRUE(std::filesystem::exists(system() / "b.dll"));
    EXPECT_TRUE(std::filesystem::exists(windows() / "w.dll"));
    EXPECT_TRUE(std::filesystem::exists(c / "top.dll"));

    // Dots are refused only when they are the whole name, so ..dll passes while .. does not.
    for (const char* name : {"x.dll", "x.DLL", "..dll", "a b.vbx"}) EXPECT_TRUE(isPlainMemberName(name)) << name;
    for (const char* name : {"", ".", "..", "a/b.dll", "a\\b.dll", "c:b.dll", "*.dll", "b?.dll"})
        EXPECT_FALSE(isPlainMemberName(name)) << name;
}

TEST(EraseCount, OneFileReadsFiles) {
    // Zero gives an empty text rather than "0 files", and large numbers carry no separators.
    EXPECT_EQ(fileCountAfterErase(0), "");
    EXPECT_EQ(fileCountAfterErase(1), "1 files");
    EXPECT_EQ(fileCountAfterErase(12345), "12345 files");
}

}  // namespace
}  // namespace kvml
