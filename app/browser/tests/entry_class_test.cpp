/*
 * Checks how an entry's name decides its file type and the type its icon class, and how hyperlinks
 * are read and classed by their targets. The first two tests work on text alone. The fixture tests
 * write files to the scratch drive, because telling a program with icons from a plain one, or
 * reading a hyperlink, needs the file's content. A name can thus give no more than the type
 * Program; the look into the file then chooses between the classes Program and PlainProgram.
 */
#include "browser/entry_class.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser_test_support.h"
#include "program_file_writer.h"
#include "temp_drives.h"

namespace kvml::browser {
namespace {

using browser::FileClass;

// type is what fileTypeOf must make of the entry, and icon is what fileClassOf must make of that
// type when its second argument keeps its default.
struct ClassCase {
    const char* entry;
    FileType type;
    FileClass icon;
};

// A leading backslash marks a directory and wins over the ending, so \Setup.exe is no program.
// Otherwise the last three characters count in any case: Bzip is an archive without a period,
// while P.tiff ends in "iff" and is Other. The # of a piece must be the first of the three, so
// Movie.#01 is one and Movie.0#1 is not. Entries shorter than three characters, down to the empty
// one, are Other.
TEST(EntryClassTest, ClassesByTheLastThreeCharacters) {
    const std::vector<ClassCase> cases = {
        {"\\Windows", FileType::Directory, FileClass::Directory},
        {"\\Setup.exe", FileType::Directory, FileClass::Directory},
        {"Setup.exe", FileType::Program, FileClass::Program},
        {"SETUP.EXE", FileType::Program, FileClass::Program},
        {"Packed.exc", FileType::Program, FileClass::Program},
        {"Command.com", FileType::Other, FileClass::Other},
        {"A.zip", FileType::Archive, FileClass::Archive},
        {"A.arc", FileType::Archive, FileClass::Archive},
        {"A.arj", FileType::Archive, FileClass::Archive},
        {"A.lzh", FileType::Archive, FileClass::Archive},
        {"A.zoo", FileType::Archive, FileClass::Archive},
        {"A.sit", FileType::Archive, FileClass::Archive},
        {"Bzip", FileType::Archive, FileClass::Archive},  // last three characters, period or not
        // The archives read through libarchive, by their whole ending in any case.
        {"A.tar", FileType::Archive, FileClass::Archive},
        {"Src.TAR.GZ", FileType::Archive, FileClass::Archive},
        {"a.tgz", FileType::Archive, FileClass::Archive},
        {"x.tar.bz2", FileType::Archive, FileClass::Archive},
        {"x.tbz2", FileType::Archive, FileClass::Archive},
        {"x.tar.xz", FileType::Archive, FileClass::Archive},
        {"x.txz", FileType::Archive, FileClass::Archive},
        {"x.7z", FileType::Archive, FileClass::Archive},
        {"x.rar", FileType::Archive, FileClass::Archive},
        {"x.cab", FileType::Archive, FileClass::Archive},
        {"Disc.iso", FileType::Archive, FileClass::Archive},
        {"notes.gz", FileType::Other, FileClass::Other},   // a compressed file, not an archive
        {"notes.xz", FileType::Other, FileClass::Other},
        {".tar", FileType::Other, FileClass::Other},        // an ending without a name
        {"\\Old.tar", FileType::Directory, FileClass::Directory},
        {"Config.sys", FileType::System, FileClass::System},
        {"Go.bat", FileType::System, FileClass::System},
        {"Win.ini", FileType::System, FileClass::System},
        {"Lib.dll", FileType::System, FileClass::System},
        {"Threed.vbx", FileType::System, FileClass::System},
        {"P.bmp", FileType::Picture, FileClass::Picture},
        {"P.bmx", FileType::Picture, FileClass::Picture},
        {"P.gif", FileType::Picture, FileClass::Picture},
        {"P.jpg", FileType::Picture, FileClass::Picture},
        {"P.cut", FileType::Picture, FileClass::Picture},
        {"P.img", FileType::Picture, FileClass::Picture},
        {"P.lbm", FileType::Picture, FileClass::Picture},
        {"P.pcx", FileType::Picture, FileClass::Picture},
        {"P.msp", FileType::Picture, FileClass::Picture},
        {"P.pic", FileType::Picture, FileClass::Picture},
        {"P.tga", FileType::Picture, FileClass::Picture},
        {"P.TIF", FileType::Picture, FileClass::Picture},
        {"P.tiff", FileType::Other, FileClass::Other},
        {"M.avi", FileType::Movie, FileClass::Movie},
        {"M.avx", FileType::Movie, FileClass::Movie},
        {"M.mov", FileType::Movie, FileClass::Movie},
        {"M.mpg", FileType::Movie, FileClass::Movie},
        {"M.fli", FileType::Movie, FileClass::Movie},
        {"T.txt", FileType::Text, FileClass::Text},
        {"T.txx", FileType::Text, FileClass::Text},
        {"T.doc", FileType::Text, FileClass::Text},
        {"T.dox", FileType::Text, FileClass::Text},
        {"Read.me", FileType::Text, FileClass::Text},
        {"T.wri", FileType::Text, FileClass::Text},
        {"S.wav", FileType::Sound, FileClass::Sound},
        {"S.wax", FileType::Sound, FileClass::Sound},
        {"S.voc", FileType::Sound, FileClass::Sound},
        {"S.rol", FileType::Sound, FileClass::Sound},
        {"S.cmf", FileType::Sound, FileClass::Sound},
        {"S.mid", FileType::Sound, FileClass::Sound},
        {"S.mod", FileType::Sound, FileClass::Sound},
        {"Apex.hlp", FileType::Help, FileClass::Help},
        {"Link.hyp", FileType::Hyperlink, FileClass::Hyperlink},
        {"Mail.msg", FileType::Mail, FileClass::Mail},
        {"Mail.uue", FileType::Mail, FileClass::Mail},
        {"Mail.mme", FileType::Mail, FileClass::Mail},
        {"Show.gal", FileType::Gallery, FileClass::Gallery},
        {"Movie.#01", FileType::Piece, FileClass::Piece},
        {"Movie.#ab", FileType::Piece, FileClass::Piece},
        {"Movie.0#1", FileType::Other, FileClass::Other},
        {"Notes", FileType::Other, FileClass::Other},
        {"ab", FileType::Other, FileClass::Other},
        {"", FileType::Other, FileClass::Other},
    };
    for (const ClassCase& k : cases) {
        EXPECT_EQ(fileTypeOf(k.entry), k.type) << k.entry;
        // The class is made from the type just computed, not from the expected one, so a wrong
        // type can fail both checks; the printed entry tells which case it was.
        EXPECT_EQ(fileClassOf(fileTypeOf(k.entry)), k.icon) << k.entry;
    }
    // With false as second argument the type Program gives PlainProgram, the class for programs
    // without icons.
    EXPECT_EQ(fileClassOf(FileType::Program, false), FileClass::PlainProgram);
    EXPECT_EQ(fileClassOf(FileType::DirectoryLink), FileClass::DirectoryLink);
    // The result is the last three characters in small letters, period included if it falls among
    // them; a shorter name comes back whole.
    EXPECT_EQ(extensionOf("README.ME"), ".me");
    EXPECT_EQ(extensionOf("ab"), "ab");
}

TEST(EntryClassTest, HyperlinkFieldsAndTheClassOfTheirTargets) {
    // The split is at the first ^ only, so a later one stays part of the screen name.
    const Hyperlink link = splitHyperlink("C:\\KV\\SETUP.EXE^Setup program^2");
    EXPECT_EQ(link.target, "C:\\KV\\SETUP.EXE");
    EXPECT_EQ(link.screenName, "Setup program^2");
    // Without a ^ the whole text serves as both target and screen name.
    const Hyperlink bare = splitHyperlink("C:\\DOCS\\");
    EXPECT_EQ(bare.target, "C:\\DOCS\\");
    EXPECT_EQ(bare.screenName, "C:\\DOCS\\");

    // A target that ends in a backslash is a directory link, the bare root included; any other
    // target here is typed by its ending, as a file name is.
    EXPECT_EQ(hyperlinkRowType({"C:\\DOCS\\", "Docs"}), FileType::DirectoryLink);
    EXPECT_EQ(hyperlinkRowType({"C:\\", "Root"}), FileType::DirectoryLink);
    EXPECT_EQ(hyperlinkRowType({"C:\\A\\B.ZIP", "b"}), FileType::Archive);
    EXPECT_EQ(hyperlinkRowType({"\\A\\B.TXT", "b"}), FileType::Text);  // a path from the root
    // A link to another link stays a Hyperlink: the second one is not followed.
    EXPECT_EQ(hyperlinkRowType({"C:\\A\\OTHER.HYP", "o"}), FileType::Hyperlink);
}

class ProgramIconsTest : public dos::testing::TempDrives {};

TEST_F(ProgramIconsTest, ProgramsWithAndWithoutIcons) {
    // One program gets an icon group and the other none, which is the difference that holdsIcons
    // has to find.
    const winapi::testing::IconGroup group{winapi::testing::IconImage{32, 32, 32, std::string(64, '\x7f')}};
    winapi::testing::writePeProgram(c / "icons.exe", {group});
    winapi::testing::writePeProgram(c / "bare.exe", {});
    // A hundred zero bytes under a program's name, so the answer must come from the content and
    // not from the ending.
    testing::sizedFile(c / "notaprogram.exe", 100);
    EXPECT_TRUE(holdsIcons(c / "icons.exe"));
    EXPECT_FALSE(holdsIcons(c / "bare.exe"));
    EXPECT_FALSE(holdsIcons(c / "notaprogram.exe"));
    // A file that cannot be opened counts as one without icons and raises no error.
    EXPECT_FALSE(holdsIcons(c / "missing.exe"));

    EXPECT_EQ(hyperlinkFileClass({"C:\\ICONS.EXE", "i"}), FileClass::Program);
    EXPECT_EQ(hyperlinkFileClass({"C:\\BARE.EXE", "b"}), FileClass::PlainProgram);
    // A missing target keeps the program class its name gives it, but as a plain one, since no
    // icons can be found in it.
    EXPECT_EQ(hyperlinkFileClass({"C:\\MISSING.EXE", "m"}), FileClass::PlainProgram);
    // No directory SUB exists in this test; the backslash at the end of the target is enough.
    EXPECT_EQ(hyperlinkFileClass({"C:\\SUB\\", "s"}), FileClass::DirectoryLink);
}

TEST_F(ProgramIconsTest, ReadingHyperlinkFiles) {
    testing::hyperlinkFile(c / "docs.hyp", "C:\\DOCS\\", "My documents");
    // Blanks before the opening quote are skipped, the quotes protect the commas inside, and the
    // text after the closing quote is dropped. Each stream is a temporary that closes at the end
    // of its statement, so the text is on disk before it is read back.
    std::ofstream(c / "quoted.hyp", std::ios::binary) << "  \"C:\\A,B.TXT^Comma, file\",more\r\n";
    std::ofstream(c / "empty.hyp", std::ios::binary) << "";
    // Without quotes a comma in the target is kept, but one after the ^ ends the screen name:
    // "Comma file, old" gives "Comma file".
    std::ofstream(c / "comma.hyp", std::ios::binary) << "C:\\DOCS\\A,B.TXT^Comma file, old\r\n";
    const auto docs = readHyperlink(c / "docs.hyp");
    ASSERT_TRUE(docs);
    EXPECT_EQ(docs->target, "C:\\DOCS\\");
    EXPECT_EQ(docs->screenName, "My documents");
    const auto quoted = readHyperlink(c / "quoted.hyp");
    ASSERT_TRUE(quoted);
    EXPECT_EQ(quoted->target, "C:\\A,B.TXT");
    EXPECT_EQ(quoted->screenName, "Comma, file");
    const auto comma = readHyperlink(c / "comma.hyp");
    ASSERT_TRUE(comma);
    EXPECT_EQ(comma->target, "C:\\DOCS\\A,B.TXT");
    EXPECT_EQ(comma->screenName, "Comma file");
    // An empty file has no field to read and gives no value, the same answer as a missing file, so
    // callers cannot tell the two apart.
    EXPECT_FALSE(readHyperlink(c / "empty.hyp"));
    EXPECT_FALSE(readHyperlink(c / "missing.hyp"));
}

}  // namespace
}  // namespace kvml::browser
