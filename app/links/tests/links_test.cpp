// The favourites file and the hyperlink files: their lines, names and refusals, on scratch drives.
#include <gtest/gtest.h>

#include "dos/error.h"
#include "links/favourites.h"
#include "links/hyperlinks.h"
#include "temp_drives.h"

namespace kvml::links {
namespace {

class LinksTest : public dos::testing::TempDrives {};

TEST(FavouriteLine, DirectoriesAreStoredWithAStarAndRootsAreNotDoubled) {
    EXPECT_EQ(favouriteLine("C:\\TOOLS", "\\GAMES"), "C:\\TOOLS\\GAMES*");
    EXPECT_EQ(favouriteLine("C:\\", "\\GAMES"), "C:\\GAMES*");
    EXPECT_EQ(favouriteLine("C:\\DOCS", "Readme.txt"), "C:\\DOCS\\Readme.txt");
    EXPECT_EQ(favouriteLine("D:\\", "A.TXT"), "D:\\A.TXT");
    // A row of the favourites or last-loaded view holds its full path: stored as it stands, not
    // behind the directory shown.
    EXPECT_EQ(favouriteLine("C:\\LINKS", "C:\\DOCS\\Plan.txt"), "C:\\DOCS\\Plan.txt");
    EXPECT_EQ(favouriteLine("C:\\LINKS", "C:\\DOCS\\GAMES*"), "C:\\DOCS\\GAMES*");
    EXPECT_EQ(favouriteLine("C:\\LINKS", "D:\\A.TXT"), "D:\\A.TXT");
}

TEST(PlacedEntry, FullPathsLieInTheirOwnDirectory) {
    struct Case {
        const char* entry;
        const char* directory;
        const char* name;
    };
    const Case cases[] = {
        {"Readme.txt", "C:\\HERE", "Readme.txt"},
        {"\\GAMES", "C:\\HERE", "\\GAMES"},
        {"C:\\DOCS\\Plan.txt", "C:\\DOCS", "Plan.txt"},
        {"d:\\a b.txt", "d:\\", "a b.txt"},
        {"C:\\DOCS\\GAMES*", "C:\\DOCS", "\\GAMES"},
        {"C:\\DOCS\\GAMES\\", "C:\\DOCS", "\\GAMES"},
        {"C:\\GAMES*", "C:\\", "\\GAMES"},
        {"C:\\", "C:\\HERE", "C:\\"},
        {"C:", "C:\\HERE", "C:"},
    };
    for (const Case& each : cases) {
        const PlacedEntry placed = placeEntry("C:\\HERE", each.entry);
        EXPECT_EQ(placed.directory, each.directory) << each.entry;
        EXPECT_EQ(placed.entry, each.name) << each.entry;
    }
}

TEST_F(LinksTest, FavouritesAreAppendedReadWholeAndForgottenAllAtOnce) {
    std::filesystem::create_directories(c / "PROG");
    // A missing file is made when the favourites are shown.
    EXPECT_TRUE(readFavourites("C:\\PROG").empty());
    EXPECT_TRUE(std::filesystem::exists(c / "PROG" / "filefav.dat"));

    addFavourite("C:\\PROG", "C:\\TOOLS", "\\GAMES");
    addFavourite("C:\\PROG", "C:\\", "Work, old.txt");
    addFavourite("C:\\PROG", "C:\\", "Work");
    addFavourite("C:\\PROG", "C:\\TOOLS", "\\GAMES");
    EXPECT_EQ(readFile(c / "PROG" / "filefav.dat"),
              "C:\\TOOLS\\GAMES*\r\nC:\\Work, old.txt\r\nC:\\Work\r\nC:\\TOOLS\\GAMES*\r\n");
    // A name with a comma is a name of its own: cut at the comma it would open another file.
    EXPECT_EQ(readFavourites("C:\\PROG"),
              (std::vector<std::string>{"C:\\TOOLS\\GAMES*", "C:\\Work, old.txt", "C:\\Work", "C:\\TOOLS\\GAMES*"}));

    // Both equal lines go; the file is rewritten through kvtemp.dat, which does not stay.
    EXPECT_EQ(forgetFavourite("C:\\PROG", "C:\\TOOLS\\GAMES*"), 2);
    EXPECT_EQ(readFile(c / "PROG" / "filefav.dat"), "C:\\Work, old.txt\r\nC:\\Work\r\n");
    EXPECT_FALSE(std::filesystem::exists(c / "PROG" / "kvtemp.dat"));
    // Forgetting one takes out that one only, not the other that begins like it.
    EXPECT_EQ(forgetFavourite("C:\\PROG", "C:\\Work"), 1);
    EXPECT_EQ(readFile(c / "PROG" / "filefav.dat"), "C:\\Work, old.txt\r\n");
    EXPECT_EQ(forgetFavourite("C:\\PROG", "C:\\Work, old.txt"), 1);
    EXPECT_EQ(readFile(c / "PROG" / "filefav.dat"), "");

    // Leading blanks go; a line in double quotes is read as the field reader reads it.
    writeFile(c / "PROG" / "filefav.dat", "  C:\\A, B.TXT\r\n\"C:\\Q.TXT\" rest\nC:\\LF only\n");
    EXPECT_EQ(readFavourites("C:\\PROG"), (std::vector<std::string>{"C:\\A, B.TXT", "C:\\Q.TXT", "C:\\LF only"}));
    EXPECT_EQ(forgetFavourite("C:\\PROG", "C:\\Q.TXT"), 1);
    EXPECT_EQ(forgetFavourite("C:\\PROG", "C:\\A, B.TXT"), 1);
    EXPECT_EQ(readFile(c / "PROG" / "filefav.dat"), "C:\\LF only\r\n");
}

TEST(HyperlinkNames, BaseNamesAndRefusals) {
    EXPECT_EQ(baseName("Readme.txt"), "Readme");
    EXPECT_EQ(baseName("archive.tar.gz"), "archive");
    EXPECT_EQ(baseName("README"), "README");
    EXPECT_EQ(homeButtonDefault("\\GAMES"), "GAMES");

    struct Case {
        const char* entry;
        std::optional<std::string_view> home, icon;
    };
    const Case cases[] = {
        {"Link.HYP", kNoLinkToLink, kNoLinkToLink},
        {"Notes.txx", std::nullopt, kNoLinkToSingleFile},
        {"Song.WAX", std::nullopt, kNoLinkToSingleFile},
        {"Prog.exc", std::nullopt, kNoLinkToSingleFile},
        {"Pack.zip", std::nullopt, std::nullopt},
        {"\\GAMES", std::nullopt, std::nullopt},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(homeButtonRefusal(each.entry), each.home) << each.entry;
        EXPECT_EQ(iconRefusal(each.entry), each.icon) << each.entry;
    }
}

TEST(HyperlinkLines, HomeButtonLowersTheDirectoryOnlyAndIconLowersTheWholeTarget) {
    const HyperlinkFile file = homeButtonLink("C:\\KVPROG", "C:\\DOCS", "Readme.txt", "Read me first");
    EXPECT_EQ(file.path, "C:\\KVPROG\\Readme.hyp");
    EXPECT_EQ(file.line, "c:\\docs\\Readme.txt^Read me first");
    const HyperlinkFile directory = homeButtonLink("C:\\KVPROG", "C:\\", "\\Games", "Play");
    EXPECT_EQ(directory.path, "C:\\KVPROG\\Games.hyp");
    EXPECT_EQ(directory.line, "c:\\Games\\^Play");
    // From a row of the favourites or last-loaded view: the link goes to that path, wherever the
    // browser stands.
    EXPECT_EQ(homeButtonDefault("C:\\DOCS\\Plan.txt"), "Plan");
    const HyperlinkFile fromView = homeButtonLink("C:\\KVPROG", "C:\\LINKS", "C:\\DOCS\\Plan.txt", "Plan");
    EXPECT_EQ(fromView.path, "C:\\KVPROG\\Plan.hyp");
    EXPECT_EQ(fromView.line, "c:\\docs\\Plan.txt^Plan");
    EXPECT_EQ(homeButtonDefault("C:\\DOCS\\Games*"), "Games");
    EXPECT_EQ(homeButtonLink("C:\\KVPROG", "C:\\LINKS", "C:\\DOCS\\Games*", "G").line, "c:\\docs\\Games\\^G");
    EXPECT_EQ(iconTarget("C:\\LINKS", "C:\\DOCS\\Plan.txt"), "C:\\DOCS\\Plan.txt");
    EXPECT_EQ(iconTarget("C:\\LINKS", "C:\\DOCS\\Games*"), "C:\\DOCS\\Games\\");

    EXPECT_EQ(iconTarget("C:\\DOCS", "Readme.TXT"), "C:\\DOCS\\Readme.TXT");
    EXPECT_EQ(iconTarget("C:\\", "\\games"), "C:\\games\\");
    EXPECT_EQ(iconQuestion("C:\\DOCS\\Readme.TXT").name, "Readme.TXT");
    EXPECT_EQ(iconQuestion("C:\\DOCS\\Readme.TXT").base, "Readme");
    EXPECT_EQ(iconQuestion("C:\\TOOLS\\games\\").name, "games\\");
    EXPECT_EQ(iconQuestion("C:\\TOOLS\\games\\").base, "games\\");

    const HyperlinkFile icon = iconLink("D:\\LINKS", "C:\\DOCS\\Readme.TXT", "Doc");
    EXPECT_EQ(icon.path, "D:\\LINKS\\Readme.hyp");
    EXPECT_EQ(icon.line, "c:\\docs\\readme.txt^Doc");
    // A directory named games gives 0game.hyp.
    const HyperlinkFile zero = iconLink("D:\\", "C:\\TOOLS\\games\\", "Games");
    EXPECT_EQ(zero.path, "D:\\0game.hyp");
    EXPECT_EQ(zero.line, "c:\\tools\\games\\^Games");
}

TEST(HyperlinkLines, ATargetHoldingACaretOrALineBreakCannotBeStored) {
    for (const char* target : {"C:\\DOCS\\x^y.txt", "C:\\DOCS\\new\nline.txt", "C:\\DOCS\\cr\r.txt", "C:\\A^B\\"})
        EXPECT_FALSE(links::storableInLink(target)) << target;
    for (const char* target : {"C:\\DOCS\\notes.txt", "C:\\My Docs\\a, b (1).txt", "C:\\GAMES\\", ""})
        EXPECT_TRUE(links::storableInLink(target)) << target;
    EXPECT_EQ(links::unstorableText("C:\\DOCS\\x^y.txt"),
              "   No hyperlink is made to C:\\DOCS\\x^y.txt: a hyperlink cannot hold a name with a ^ or a line break in it.");
}

TEST_F(LinksTest, RenameKeepsTheTargetAndTheFileName) {
    writeHyperlink({"C:\\Readme.hyp", "c:\\docs\\Readme.txt^Work, old"});
    EXPECT_EQ(readFile(c / "Readme.hyp"), "c:\\docs\\Readme.txt^Work, old\r\n");
    renameHyperlink("C:\\README.HYP", "New ^ name");
    EXPECT_EQ(readFile(c / "Readme.hyp"), "c:\\docs\\Readme.txt^New ^ name\r\n");
    EXPECT_FALSE(std::filesystem::exists(c / "README.HYP"));

    // A line without a caret keeps all of it as the target, and a target whose name holds a comma
    // is kept whole, not cut at the comma.
    writeFile(c / "bare.hyp", "c:\\x.txt\r\n");
    renameHyperlink("C:\\bare.hyp", "X");
    EXPECT_EQ(readFile(c / "bare.hyp"), "c:\\x.txt^X\r\n");
    writeFile(c / "comma.hyp", "c:\\docs\\a, b.txt^Old\r\n");
    renameHyperlink("C:\\comma.hyp", "New");
    EXPECT_EQ(readFile(c / "comma.hyp"), "c:\\docs\\a, b.txt^New\r\n");

    EXPECT_THROW(renameHyperlink("C:\\missing.hyp", "X"), dos::BasicError);
}

}  // namespace
}  // namespace kvml::links
