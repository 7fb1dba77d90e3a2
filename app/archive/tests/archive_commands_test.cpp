// The decisions and command lines of the decompress question, the member operations and the list
// compression, and the rows of the zip view.
#include <gtest/gtest.h>

#include "archive/archive_commands.h"
#include "archive/archive_rows.h"

namespace kvml::archive {
namespace {

// The caption names the state in force, the hint the state a switch would lead to: hence Password
// has the hint about non-password files.
TEST(ArchiveCommands, PasswordSwitchAndViewKinds) {
    EXPECT_EQ(switchCaption(PasswordSwitch::NoPassword), "NP");
    EXPECT_EQ(switchCaption(toggled(PasswordSwitch::NoPassword)), "PW");
    EXPECT_EQ(switchHint(PasswordSwitch::Password), "Switch to non-password files");
    EXPECT_EQ(viewKindOf("PIC.bmx"), ViewKind::ZipFormat);
    EXPECT_EQ(viewKindOf("a.zip"), ViewKind::ZipFormat);
    // A name from the file list keeps its case on the disk: an upper-case extension is the same kind.
    EXPECT_EQ(viewKindOf("A.ZIP"), ViewKind::ZipFormat);
    EXPECT_EQ(viewKindOf("OLD.ARJ"), ViewKind::KvmcomListing);
    EXPECT_EQ(viewKindOf("Pic.Bmx"), ViewKind::ZipFormat);
    EXPECT_EQ(viewKindOf("old.lzh"), ViewKind::KvmcomListing);
    // An extension that is neither a zip format nor an archiver's falls through to the text
    // preview.
    EXPECT_EQ(viewKindOf("notes.txt"), ViewKind::TextPreview);
}

TEST(ArchiveCommands, DecompressQuestion) {
    // The mode is read back from the question's own text, so decompressText and decompressModeOf
    // must change together. The test pins the round trip, not the wording.
    EXPECT_EQ(decompressModeOf(decompressText(PasswordSwitch::NoPassword)), DecompressMode::Y);
    EXPECT_EQ(decompressModeOf(decompressText(PasswordSwitch::Password)), DecompressMode::U);

    struct Case {
        DecompressMode mode;
        std::string file;
        UnpackStep thisOne;
        std::string command;
    };
    // An empty name, a wildcard and a leading blank all count as no file. Mode Y sends an unknown
    // extension to the zip step, just like a real zip; mode U builds no command at all and splits
    // the archives into LHA/ZOO, which have no password, and those to unscramble. The command is
    // empty wherever the step is not Command, and it keeps the file name's case.
    const Case cases[] = {
        {DecompressMode::Y, "", UnpackStep::NoFile, ""},
        {DecompressMode::Y, "*.*", UnpackStep::NoFile, ""},
        {DecompressMode::Y, " a.zip", UnpackStep::NoFile, ""},
        {DecompressMode::Y, "DATA.ZIP", UnpackStep::ZipDll, ""},
        {DecompressMode::Y, "x.arc", UnpackStep::Command, "arc e x.arc"},
        {DecompressMode::Y, "X.ARJ", UnpackStep::Command, "arj e X.ARJ"},
        {DecompressMode::Y, "x.lzh", UnpackStep::Command, "lha e x.lzh"},
        {DecompressMode::Y, "x.zoo", UnpackStep::Command, "zoo -extract x.zoo"},
        {DecompressMode::Y, "x.sit", UnpackStep::Command, "unstuff x.sit"},
        {DecompressMode::Y, "x.abc", UnpackStep::ZipDll, ""},
        {DecompressMode::U, "x.zoo", UnpackStep::LhaZooNoPassword, ""},
        {DecompressMode::U, "x.lzh", UnpackStep::LhaZooNoPassword, ""},
        {DecompressMode::U, "x.arj", UnpackStep::Unscramble, ""},
        {DecompressMode::U, "x.zip", UnpackStep::Unscramble, ""},
    };
    for (const Case& c : cases) {
        // "x.zoo" and "x.lzh" occur under both modes, so the trace alone does not identify the
        // row; the expected step does.
        SCOPED_TRACE(c.file);
        const UnpackPlan plan = thisOnePlan(c.mode, c.file);
        EXPECT_EQ(plan.step, c.thisOne);
        EXPECT_EQ(plan.command, c.command);
    }
    // "New one" unpacks nothing it does not know; the grab bag takes only zips.
    EXPECT_EQ(newOnePlan(DecompressMode::Y, "x.abc").step, UnpackStep::Nothing);
    EXPECT_EQ(newOnePlan(DecompressMode::Y, "x.arj").command, "arj e x.arj");
    EXPECT_EQ(grabBagPlan("x.arj").step, UnpackStep::GrabBagOnlyZip);
    EXPECT_EQ(grabBagPlan("x.zip").step, UnpackStep::ZipDll);
    // An empty name is reported as no file, not as a file that is not a zip.
    EXPECT_EQ(grabBagPlan("").step, UnpackStep::NoFile);

    // The new directory is named by what stands before the first period, not the last, once the
    // path is removed: "my.data.tar.zip" gives "my". With no period, or nothing before it, there
    // is no name.
    EXPECT_EQ(newDirectoryName("data.zip"), "data");
    EXPECT_EQ(newDirectoryName("my.data.tar.zip"), "my");
    EXPECT_EQ(newDirectoryName("noperiod"), std::nullopt);
    EXPECT_EQ(newDirectoryName(".zip"), std::nullopt);
    EXPECT_EQ(newDirectoryName("C:\\DOCS\\data.zip"), "data");
}

TEST(ArchiveCommands, MemberOperationCommandLines) {
    // The extension picks the program in either case, while the archive name is passed on as
    // spelled. The two blanks after the program name are part of the expected text.
    EXPECT_EQ(removeCommandLine("arc", "A.ARC", "m.txt"), "arc.exe  d A.ARC m.txt");
    EXPECT_EQ(removeCommandLine("ARJ", "A.ARJ", "m.txt"), "arj.exe  d A.ARJ m.txt");
    EXPECT_EQ(removeCommandLine("lzh", "A.LZH", "m.txt"), "lha.exe  d A.LZH m.txt");
    EXPECT_EQ(removeCommandLine("zoo", "A.ZOO", "m.txt"), "zoo.exe  -delete A.ZOO m.txt");
    EXPECT_EQ(removeCommandLine("zip", "A.ZIP", "m.txt"), std::nullopt);
    // A name with blanks in the middle of the line is one quoted word, so the archiver gets it whole.
    EXPECT_EQ(removeCommandLine("arj", "My old.arj", "b c.txt"), "arj.exe  d \"My old.arj\" \"b c.txt\"");
    EXPECT_EQ(removeCommandLine("lzh", "My tiny.lzh", "a.txt"), "lha.exe  d \"My tiny.lzh\" a.txt");

    using P = PasswordSwitch;
    // The password changes each archiver's line differently. A zip has a line only with one,
    // joined to "/s"; ARC joins it to its command letters, so "u" becomes "ugpw"; ARJ adds "-g"
    // and the password at the end; LHA's line does not carry it. The ARJ, LHA and zip lines also
    // leave out the member, so "m" is not in them.
    EXPECT_EQ(freshenCommandLine("zip", P::NoPassword, "A.ZIP", "m", "pw"), std::nullopt);
    EXPECT_EQ(freshenCommandLine("zip", P::Password, "A.ZIP", "m", "pw"), "pkzip.exe /f A.ZIP /spw");
    EXPECT_EQ(freshenCommandLine("arc", P::NoPassword, "A.ARC", "m", "pw"), "arc.exe  u A.ARC m");
    EXPECT_EQ(freshenCommandLine("arc", P::Password, "A.ARC", "m", "pw"), "arc.exe ugpw A.ARC m");
    EXPECT_EQ(freshenCommandLine("arj", P::NoPassword, "A.ARJ", "m", "pw"), "arj.exe  f A.ARJ");
    EXPECT_EQ(freshenCommandLine("arj", P::Password, "A.ARJ", "m", "p"), "arj.exe f A.ARJ -gp");
    EXPECT_EQ(freshenCommandLine("lzh", P::Password, "A.LZH", "m", "pw"), "lha.exe  f A.LZH");
    EXPECT_EQ(freshenCommandLine("zoo", P::NoPassword, "A.ZOO", "m", ""), "zoo  -freshen A.ZOO m");
    // The quotes go around the switch and password together, "-gp q"; quoting the password alone
    // would give a different line.
    EXPECT_EQ(freshenCommandLine("arj", P::Password, "My old.arj", "m", "p q"), "arj.exe f \"My old.arj\" \"-gp q\"");
    EXPECT_EQ(freshenCommandLine("arc", P::NoPassword, "My old.arc", "b c.txt", ""), "arc.exe  u \"My old.arc\" \"b c.txt\"");
    EXPECT_EQ(freshenCommandLine("zip", P::Password, "My pack.zip", "m", "pw"), "pkzip.exe /f \"My pack.zip\" /spw");
    // ZOO is refused here although removeCommandLine and freshenCommandLine both return a line for
    // it. Getting a command line therefore does not show that the archive may be changed.
    EXPECT_FALSE(canChangeArchive("ZOO"));
    EXPECT_TRUE(canChangeArchive("lzh"));

    // The character before the directory is joined to it without a blank. The new-zip line carries
    // the program directory, the decompress line the bare program name.
    EXPECT_EQ(kvorbNewZipCommand("C:\\KVPROG", "C:\\DOCS"), "C:\\KVPROG\\kvorb ?C:\\DOCS");
    EXPECT_EQ(kvorbDecompressCommand("C:\\DOCS"), "kvorb 2C:\\DOCS");
}

TEST(ArchiveCommands, ListCompressionChoiceAndTexts) {
    EXPECT_EQ(compressChoiceOf("new.zip"), CompressChoice::AskPassword);
    EXPECT_EQ(compressChoiceOf("NEW.ARJ"), CompressChoice::AskPassword);
    EXPECT_EQ(compressChoiceOf("new.lzh"), CompressChoice::Kvmcom);
    // The mixed-case "Zip" is Unknown here, whereas viewKindOf accepts the mixed-case "Pic.Bmx";
    // the two do not share one rule for case.
    EXPECT_EQ(compressChoiceOf("backup.Zip"), CompressChoice::Unknown);
    EXPECT_EQ(compressChoiceOf(""), CompressChoice::Unknown);
    EXPECT_EQ(compressedTitle("new.lzh"), "LZHed");
    EXPECT_EQ(compressionCompleteMessage("new.lzh"),
              "   Compression complete. NEW.LZH should be in the root directory of this drive.");
    EXPECT_EQ(compressionDoneMessage("a.zip"), "Compression done. A.ZIP should be in your root directory.");
    // This message keeps the archive name as given, while the two compression messages above put
    // it in upper case. The leading blanks belong to the text.
    EXPECT_EQ(doneMessage("a.zip"), "   a.zip is done.");
    EXPECT_EQ(directoryTitle("arj"), "ARJ directory");
    EXPECT_EQ(viewTitle("arj"), "ARJview");
    EXPECT_EQ(unscrambleTitle("zip"), "Unscramble ZIP");
}

TEST(ArchiveRows, ZipViewRowsAndMemberNames) {
    // The compressed size comes before the uncompressed one: 40 of 100 bytes are left, so the row
    // shows a saving of 60%. The row's time drops the seconds, 09:05:07 becoming 09:05.
    ZipMemberInfo m{"a long member name with blanks.txt", "01-04-27", "09:05:07", 40, 100};
    const std::string row = zipViewRow(m);
    EXPECT_EQ(row, "a long member name with blanks.txt\t01-04-27   09:05\t40\t100\t60%");
    // The whole name comes back, not its first 14 characters.
    EXPECT_EQ(memberNameOfRow(row), m.name);
    // The sizes are read back out of the row's text, so a change to its tab-separated columns must
    // be made in zipViewRow and zipRowSizes alike.
    EXPECT_EQ(zipRowSizes(row).compressed, 40);
    EXPECT_EQ(zipRowSizes(row).uncompressed, 100);
    // An empty member saves nothing instead of dividing by zero.
    EXPECT_EQ(zipViewRow({"empty", "01-04-27", "09:05:07", 0, 0}), "empty\t01-04-27   09:05\t0\t0\t%");
    // The number for an empty member is 0, yet its row above ends in a bare "%" without a digit.
    EXPECT_EQ(savingPercent(0, 0), 0);
    // A member that grew, 110 bytes from 100, gives a negative saving; it is not cut off at 0.
    EXPECT_EQ(savingPercent(110, 100), -10);
    // Sizes over 4 GB.
    EXPECT_EQ(zipRowSizes(zipViewRow({"big", "", "", 5'000'000'000, 6'000'000'000})).uncompressed, 6'000'000'000);

    // The name ends at the tab, loses its trailing blanks and is put in lower case. A row that
    // starts with "*" or has only blanks before the tab names no member to open.
    EXPECT_EQ(memberNameToOpen("README.TXT  \t27-01-04"), "readme.txt");
    EXPECT_EQ(memberNameToOpen("*junk\tx"), std::nullopt);
    EXPECT_EQ(memberNameToOpen(" \tx"), std::nullopt);
    EXPECT_EQ(memberNameToOpen(""), std::nullopt);
}

}  // namespace
}  // namespace kvml::archive
