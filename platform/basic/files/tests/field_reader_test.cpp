/*
 * Checks how text is split into fields, through FileTable::input() for whole files and through
 * firstField() for single lines.
 */
#include "basic/field_reader.h"

#include <gtest/gtest.h>

#include "basic/file_channels.h"
#include "temp_drives.h"

namespace basic {
namespace {

using FieldReader = dos::testing::TempDrives;
using dos::testing::errorOf;

// The content of a file and the fields that reading it to the end must give.
struct Case {
    std::string file;
    std::vector<std::string> fields;
};

TEST_F(FieldReader, ReadsDataFilesAsTheApplicationWritesAndEditsThem) {
    // In "a,\r\nb" the comma ends the first field and leaves the CR LF unread, which then ends an
    // empty second field. Quotes protect commas and line ends only when they open the field; text
    // between the closing quote and the next comma is dropped.
    const Case cases[] = {
        {"C:\\Kvprog\\System\r\n", {"C:\\Kvprog\\System"}},
        {"C:\\A,B\r\n", {"C:\\A", "B"}},  // a comma ends the value
        {"c:\\docs\\Readme.txt^Work, old\r\n", {"c:\\docs\\Readme.txt^Work", "old"}},
        {"   leading blanks\r\n", {"leading blanks"}},
        {"trailing blanks  \r\n", {"trailing blanks  "}},
        {"2\r\nt\r\n", {"2", "t"}},
        {"lf only\nsecond\n", {"lf only", "second"}},
        {"a,\r\nb\r\n", {"a", "", "b"}},
        {"\r\n\r\n", {"", ""}},
        {"no line end", {"no line end"}},
        {"tab\tkept\r\n", {"tab\tkept"}},
        {"lone\rcr\r\n", {"lone\rcr"}},
        {"\"quoted, comma\" ignored,next\r\n", {"quoted, comma", "next"}},
        {"  \"x\"\r\n", {"x"}},
        {"\"runs\r\nover lines\"\r\nz\r\n", {"runs\r\nover lines", "z"}},
        {"\"never closed\r\n", {"never closed\r\n"}},
        {"mid\"quote\r\n", {"mid\"quote"}},
    };
    // A new table for each case closes the file of the case before and frees number 1.
    for (const auto& one : cases) {
        writeFile(c / "data.dat", one.file);
        FileTable table;
        table.open("data.dat", OpenMode::Input, 1);
        std::vector<std::string> fields;
        while (!table.eof(1)) fields.push_back(table.input(1));
        EXPECT_EQ(fields, one.fields) << one.file;
        // eof() is true by now, and one more read has to throw instead of giving an empty field.
        EXPECT_EQ(errorOf([&] { table.input(1); }), dos::errInputPastEnd) << one.file;
    }
}

TEST_F(FieldReader, EmptyFileIsInputPastEnd) {
    writeFile(c / "empty.dat");
    FileTable table;
    table.open("empty.dat", OpenMode::Input, 1);
    EXPECT_TRUE(table.eof(1));
    EXPECT_EQ(errorOf([&] { table.input(1); }), dos::errInputPastEnd);
}

TEST(FirstField, OfOneLine) {
    EXPECT_EQ(firstField("C:\\TOOLS\\GAMES*"), "C:\\TOOLS\\GAMES*");
    EXPECT_EQ(firstField("C:\\A,B"), "C:\\A");
    EXPECT_EQ(firstField("  \"q,r\""), "q,r");
    // Handled before readField(), which would throw for a source with no bytes.
    EXPECT_EQ(firstField(""), "");
}

}  // namespace
}  // namespace basic
