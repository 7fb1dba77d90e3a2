/*
 * Checks how a file is handed to an outside program by the records of kvmprint.dat, each a command
 * and a list of extensions. handToProgram reads that file again for each hand-off, takes the first
 * record whose list names the extension, and otherwise falls back on the first record's command as
 * the default viewer. The tests queue an answer for a message box before the call that shows it.
 * What started() and messages() return grows through a test, so later checks look at the end or
 * count the earlier entries too.
 */
#include "fileops/open_extension_setup.h"

#include <gtest/gtest.h>

#include <string>

#include "file_ops_fixture.h"

namespace kvml {
namespace {

using testing::Lines;

class ExtensionSetupFile : public testing::FileOps {
protected:
    // Replaces the whole file, so a test can call it several times and the next hand-off follows
    // the new records.
    void setup(const std::string& contents) { writeFile(program() / "kvmprint.dat", contents); }
};

// The three characters after a period are compared exactly, even when one of them is itself a
// period. In "x..me" the first period is followed by ".me", a match; in ".me.txt" the periods are
// followed by "me." and "txt", so ".me" is not found.
TEST(ExtensionList, APeriodNamesTheThreeCharactersAfterIt) {
    struct Case {
        const char* list;
        const char* ext;
        bool names;
    };
    const Case cases[] = {
        {".txt", "txt", true},
        {".doc.txt.wri", "txt", true},
        {"anything.txt between", "txt", true},
        {".TXT", "txt", false},         // compared as written in the file
        {".doc.tx", "txt", false},      // only two characters after the last period
        {".doc.tx", "tx", false},
        {"txt", "txt", false},          // no period
        {"..txt", "txt", true},
        {".me.txt", ".me", false},
        {"x..me", ".me", true},
        {"", "txt", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.list) + " / " + k.ext);
        EXPECT_EQ(namesExtension(k.list, k.ext), k.names);
    }
}

TEST_F(ExtensionSetupFile, IsCreatedWhenMissingAndGivesNoRecords) {
    EXPECT_TRUE(readExtensionSetup(app).records.empty());
    EXPECT_TRUE(std::filesystem::exists(program() / "kvmprint.dat"));
    // Reading or creating the file must leave the current directory as it was, because hand-offs
    // pass names relative to it.
    EXPECT_EQ(dos::curDir(), "C:\\Docs");
}

TEST_F(ExtensionSetupFile, OnlyTheFirstSeventyRecordsCount) {
    std::string contents = "c:\\tools\\viewer.exe\r\n\r\n";
    // Fills records 2 to 69, so seventy.exe is the 70th record, at index 69, and seventyone.exe
    // lies past the limit. The lists repeat every ten records: .e3x is named by records 3, 13, 23
    // and so on, and record 3, at index 2, must win.
    for (int i = 2; i <= 69; ++i) contents += "prog" + std::to_string(i) + "\r\n.e" + std::to_string(i % 10) + "x\r\n";
    contents += "seventy.exe\r\n.abc\r\n";
    contents += "seventyone.exe\r\n.xyz\r\n";
    setup(contents);
    const ExtensionSetup read = readExtensionSetup(app);
    ASSERT_EQ(read.records.size(), kExtensionSetupRecords);
    EXPECT_EQ(read.records.back().command, "seventy.exe");
    EXPECT_EQ(matchingRecord(read, "abc"), std::optional<std::size_t>(69));
    EXPECT_EQ(matchingRecord(read, "xyz"), std::nullopt);
    EXPECT_EQ(matchingRecord(read, "e3x"), std::optional<std::size_t>(2));  // the first of those that name it

    // The .xyz record is beyond the limit, so a.xyz goes to the first record's command although
    // that record's own list is empty.
    handToProgram(app, "a.abc", "abc", false);
    handToProgram(app, "a.xyz", "xyz", false);
    EXPECT_EQ(started(), (Lines{"seventy.exe a.abc", "c:\\tools\\viewer.exe a.xyz"}));
}

TEST_F(ExtensionSetupFile, RecordsWithAnEmptyListAreSkippedAndAFirstEmptyCommandStillLetsOthersMatch) {
    // Three records: an empty command for .txt, lister without a list, and wordpro /n for .doc and
    // .txt. The search for txt stops at the first, so the command line is an empty command, a
    // space and the file name.
    setup("\r\n.txt\r\nlister\r\n\r\nwordpro /n\r\n.doc.txt\r\n");
    // The first record has no command but names .txt: it matches with its empty command.
    handToProgram(app, "a.txt", "txt", false);
    handToProgram(app, "a.doc", "doc", false);
    EXPECT_EQ(started(), (Lines{" a.txt", "wordpro /n a.doc"}));

    // No list names bmp and the fallback command is empty, so the message replaces the start and
    // the count stays at two.
    script.Answer(basic::Button::Ok);
    handToProgram(app, "a.bmp", "bmp", false);
    EXPECT_EQ(messages(), Lines{"There is no word processor configured."});
    EXPECT_EQ(script.messageBoxes()[0].title, "KV Marlin");
    EXPECT_EQ(started().size(), 2u);
}

TEST_F(ExtensionSetupFile, AnEmptySetupFileMeansNoWordProcessor) {
    setup("");
    script.Answer(basic::Button::Ok);
    handToProgram(app, "a.txt", "txt", false);
    EXPECT_EQ(messages(), Lines{"There is no word processor configured."});
    EXPECT_TRUE(started().empty());
}

TEST_F(ExtensionSetupFile, ANotepadDefaultViewerHandsFilesOverFiftyThousandBytesToWrite) {
    // The limit is inclusive: 50000 bytes stay with the viewer, 50001 go to write.
    writeFile(docs() / "exact.log", std::string(50000, 'x'));
    writeFile(docs() / "over.log", std::string(50001, 'x'));
    for (const char* viewer : {"notepad", "NOTEPAD.EXE /a"}) {
        SCOPED_TRACE(viewer);
        // The list does not name log, so these hand-offs take the fallback, the case in which the
        // size counts.
        setup(std::string(viewer) + "\r\n.txt\r\n");
        handToProgram(app, "exact.log", "log", false);
        handToProgram(app, "over.log", "log", false);
        handToProgram(app, "missing.log", "log", false);
        // The second round still sees the first viewer's starts, so only the last three lines
        // belong to the current one.
        const auto lines = started();
        const std::string v(viewer);
        EXPECT_EQ(Lines(lines.end() - 3, lines.end()),
                  (Lines{v + " exact.log", "write over.log", v + " missing.log"}));
    }
    // A viewer that only contains notepad further on is not the Notepad case.
    setup("c:\\windows\\notepad.exe\r\n.txt\r\n");
    handToProgram(app, "over.log", "log", false);
    EXPECT_EQ(started().back(), "c:\\windows\\notepad.exe over.log");
    // A matching record is used whatever the size.
    setup("notepad\r\n.log\r\n");
    handToProgram(app, "over.log", "log", false);
    EXPECT_EQ(started().back(), "notepad over.log");
}

TEST_F(ExtensionSetupFile, ATemporaryCopyIsDeletedWhenTheUserClosesTheMessage) {
    setup("notepad\r\n.txt\r\n");
    writeFile(docs() / "Story.txt", "unpacked");
    script.Answer(basic::Button::Ok);
    // The last argument marks the file as a temporary copy. It has to exist until the message is
    // closed, since the program may still be loading it.
    handToProgram(app, "Story.txt", "txt", true);
    EXPECT_EQ(started(), Lines{"notepad Story.txt"});
    EXPECT_EQ(messages(), Lines{"   Click AFTER application has loaded the file and BEFORE you edit if you want to "
                                "edit it and save changes."});
    EXPECT_FALSE(std::filesystem::exists(docs() / "Story.txt"));

    // Even when the program could not be started, which is told first.
    writeFile(docs() / "Other.txt", "unpacked");
    script.FailStart("notepad Other.txt");
    script.Answer(basic::Button::Ok);
    script.Answer(basic::Button::Ok);
    handToProgram(app, "Other.txt", "txt", true);
    // One message came from Story.txt and two from Other.txt: index 1 is the failed start, index 2
    // the message whose closing deletes the copy.
    EXPECT_EQ(messages().size(), 3u);
    EXPECT_EQ(messages()[1], cannotOpenText("Other.txt"));
    EXPECT_FALSE(std::filesystem::exists(docs() / "Other.txt"));
}

// A hand-off that no program takes says so, whichever way it went: the record's program, the
// viewer, or Write for a long text.
TEST_F(ExtensionSetupFile, AStartThatFailsIsTold) {
    setup("notepad\r\n.txt\r\nviewer\r\n.doc\r\n");
    writeFile(docs() / "long.abc", std::string(50001, 'x'));
    // doc matches the second record; xyz matches none and falls back to notepad; abc falls back
    // too, but its 50001 bytes send it to write.
    for (const auto& [file, ext, command] : {std::tuple{"a.doc", "doc", "viewer a.doc"}, {"b.xyz", "xyz", "notepad b.xyz"},
                                             {"long.abc", "abc", "write long.abc"}}) {
        script.FailStart(command);
        script.Answer(basic::Button::Ok);
        handToProgram(app, file, ext, false);
        ASSERT_FALSE(messages().empty());
        EXPECT_EQ(messages().back(), cannotOpenText(file)) << command;
    }
    EXPECT_EQ(messages().size(), 3u);
}

TEST_F(ExtensionSetupFile, ALastRecordWithoutItsListAndFieldsEndingAtCommas) {
    // The quotes around the first command are dropped. The extra field made by the comma shifts
    // the pairing by one, which leaves lonely.exe at the end of the file with an empty list.
    setup("\"c:\\my tools\\ed.exe\"\r\n.txt,.doc\r\nlast.exe\r\nlonely.exe");
    const ExtensionSetup read = readExtensionSetup(app);
    // The comma ends the list's field; ".doc" is read as the next record's command.
    ASSERT_EQ(read.records.size(), 3u);
    EXPECT_EQ(read.records[0].command, "c:\\my tools\\ed.exe");
    EXPECT_EQ(read.records[0].extensions, ".txt");
    EXPECT_EQ(read.records[1].command, ".doc");
    EXPECT_EQ(read.records[1].extensions, "last.exe");
    EXPECT_EQ(read.records[2].command, "lonely.exe");
    EXPECT_EQ(read.records[2].extensions, "");
}

}  // namespace
}  // namespace kvml
