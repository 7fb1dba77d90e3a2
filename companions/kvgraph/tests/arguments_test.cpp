/*
 * Checks how a command line becomes a mode, a path and a screenshot name, and how such a path
 * becomes a directory on the host with a name to display. The parsing tests run tables of argument
 * lists and touch no disk. The resolving tests build directories under the fixture's drives c and
 * d first, because the result depends on what is there. In both halves input that cannot be used
 * must end in a UsageError.
 */
#include "arguments.h"

#include "temp_drives.h"

namespace kvgraph {
namespace {

using Args = std::vector<std::string>;

TEST(Arguments, MarkersPathsAndOptions) {
    struct Case {
        Args args;
        Mode mode;
        const char* path;
        const char* screenshot;
    };
    const Case cases[] = {
        {{"$#C:\\DOCS\\LETTERS"}, Mode::Files, "C:\\DOCS\\LETTERS", ""},
        {{"$%C:\\DOCS"}, Mode::Directories, "C:\\DOCS", ""},
        {{"$%C:\\My Documents"}, Mode::Directories, "C:\\My Documents", ""},
        // A path split at its blanks is joined again; a blank after the marker is passed over.
        {{"$%C:\\My", "Old", "Documents"}, Mode::Directories, "C:\\My Old Documents", ""},
        {{"$#", "C:\\DOCS"}, Mode::Files, "C:\\DOCS", ""},
        {{"$#/home/me"}, Mode::Files, "/home/me", ""},
        {{"/home/me"}, Mode::Directories, "/home/me", ""},
        {{"--files", "/home/me"}, Mode::Files, "/home/me", ""},
        {{"--screenshot", "out.png", "$%Z:\\"}, Mode::Directories, "Z:\\", "out.png"},
        {{"--", "/--files"}, Mode::Directories, "/--files", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const Arguments parsed = parseArguments(c.args);
        EXPECT_FALSE(parsed.help);
        EXPECT_EQ(parsed.mode, c.mode);
        EXPECT_EQ(parsed.path, c.path);
        EXPECT_EQ(parsed.screenshot, c.screenshot);
    }
    EXPECT_TRUE(parseArguments({"--help"}).help);
    EXPECT_TRUE(parseArguments({"-h", "whatever"}).help);
}

TEST(Arguments, UnusableCommandLinesAreUsageErrors) {
    // A DOS path needs a marker: "C:\\DOCS" alone is refused here, while "/home/me" alone is
    // accepted above. An option may not stand beside a marker either, and --screenshot does not
    // replace the path.
    const Args cases[] = {
        {}, {"$#"}, {"$%", ""}, {"C:\\DOCS"}, {"DOCS"}, {"--bogus", "/x"}, {"--screenshot"},
        {"--files", "$#C:\\DOCS"}, {"--screenshot", "a.png"},
    };
    for (const Args& args : cases) {
        // The empty argument list has no front(), so the failure message needs its own text for
        // it.
        EXPECT_THROW(parseArguments(args), UsageError) << (args.empty() ? "(none)" : args.front());
    }
}

class ResolveTarget : public dos::testing::TempDrives {};

TEST_F(ResolveTarget, DosPathsGoThroughTheDriveMapAndTakeTheCaseOnTheDisk) {
    std::filesystem::create_directories(c / "Docs" / "Old Letters");
    writeFile(c / "Docs" / "note.txt", "x");
    // Typed in lower case on purpose: host and name must both come back as the directories were
    // created.
    const Target target = resolveTarget("c:\\docs\\old letters");
    EXPECT_EQ(target.host, c / "Docs" / "Old Letters");
    EXPECT_EQ(target.name, "C:\\Docs\\Old Letters");
    EXPECT_EQ(resolveTarget("D:\\").host, d);
    EXPECT_EQ(resolveTarget("D:\\").name, "D:\\");

    EXPECT_THROW(resolveTarget("Q:\\DOCS"), UsageError);            // no such drive
    EXPECT_THROW(resolveTarget("C:\\Docs\\note.txt"), UsageError);  // a file
    EXPECT_THROW(resolveTarget("C:\\Nowhere"), UsageError);
}

TEST_F(ResolveTarget, HostPathsAreTakenAsTheyAre) {
    std::filesystem::create_directories(c / "Docs");
    const Target target = resolveTarget((c / "Docs").string() + "/");
    // Dividing by an empty path adds a trailing slash, and path comparison tells "Docs/" from
    // "Docs", so host keeps the slash that name drops.
    EXPECT_EQ(target.host, c / "Docs" / "");
    EXPECT_EQ(target.name, (c / "Docs").string());
    EXPECT_EQ(resolveTarget("/").name, "/");
    EXPECT_THROW(resolveTarget((c / "Nowhere").string()), UsageError);
}

}  // namespace
}  // namespace kvgraph
