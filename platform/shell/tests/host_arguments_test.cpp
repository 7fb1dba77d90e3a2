#include "shell/host_arguments.h"

#include <gtest/gtest.h>

#include "temp_drives.h"

namespace {

class HostArgumentsTest : public dos::testing::TempDrives {};

TEST_F(HostArgumentsTest, DosPathsBecomeHostPaths) {
    writeFile(c / "My Docs" / "read me.txt");
    writeFile(c / "My Docs" / "sub" / "file.txt");
    writeFile(c / "other");
    writeFile(d / "e");
    writeFile(c / "My Docs" / "-rf.txt");
    std::filesystem::create_directories(c / "My Docs" / "-dir");
    dos::chDir("C:\\My Docs");
    struct Case {
        std::string argument;
        std::string host;
    };
    const Case cases[] = {
        {"/all", "/all"},
        {"-g", "-g"},
        // A name that begins with "-" is passed so that no program takes it for a switch.
        {"-rf.txt", "./-rf.txt"},
        {"-RF.TXT", "./-rf.txt"},
        {"-dir\\new.txt", "./-dir/new.txt"},
        {"C:\\My Docs\\-rf.txt", (c / "My Docs" / "-rf.txt").string()},
        {"-new.txt", "-new.txt"},  // names nothing: a switch
        {"C:\\MY DOCS\\READ ME.TXT", (c / "My Docs" / "read me.txt").string()},
        {"c:/my docs/read me.txt", (c / "My Docs" / "read me.txt").string()},
        {"C:\\new\\x.txt", (c / "new" / "x.txt").string()},  // a new name keeps its case
        {"\\OTHER", (c / "other").string()},
        {"D:E", (d / "e").string()},
        {"C:", (c / "My Docs").string()},  // the drive's current directory
        {"READ ME.TXT", "read me.txt"},      // relative names stay relative, spelt as on the disk
        {"SUB\\FILE.TXT", "sub/file.txt"},
        {"sub\\new.txt", "sub/new.txt"},
        {"..\\Other", "../other"},
        {"missing.txt", "missing.txt"},
        {"REPORT.mme", "REPORT.mme"},
        {"e", "e"},
        {"Q:\\x", "Q:\\x"},  // no such drive
        {"", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.argument);
        EXPECT_EQ(shell::hostArgument(k.argument), k.host);
    }
}

}  // namespace
