/*
 * Drives a FileTable by channel number and checks its results, the error numbers it raises and the
 * bytes left on disk. The host directory c stands for drive C, so a test can prepare or inspect a
 * file directly while the table reaches it by its DOS name. A file's bytes are compared only after
 * its channel is closed, since printed text may still be unflushed before that. The last test runs
 * the same table through OpenChannel, which gives its channel back when its scope ends.
 */
#include "basic/file_channels.h"
#include "basic/open_channel.h"

#include <gtest/gtest.h>

#include "temp_drives.h"

namespace basic {
namespace {

using FileChannels = dos::testing::TempDrives;
using dos::testing::errorOf;

TEST_F(FileChannels, PrintWritesLinesWithCrLfAndLineInputReadsThemBack) {
    FileTable t;
    t.open("C:\\notes.txt", OpenMode::Output, 1);
    t.print(1, "first, with a comma");
    t.print(1, "");
    t.print(1, "  third");
    t.close(1);
    EXPECT_EQ(readFile(c / "notes.txt"), "first, with a comma\r\n\r\n  third\r\n");

    // The name without drive or directory reaches the file made as C:\notes.txt, and another
    // channel number can read what channel 1 wrote.
    t.open("notes.txt", OpenMode::Input, 2);
    EXPECT_EQ(t.lineInput(2), "first, with a comma");
    EXPECT_EQ(t.lineInput(2), "");
    EXPECT_EQ(t.lineInput(2), "  third");
    // The CR LF after the third line ends that line and does not begin an empty fourth one.
    EXPECT_TRUE(t.eof(2));
    EXPECT_EQ(errorOf([&] { t.lineInput(2); }), dos::errInputPastEnd);
}

TEST_F(FileChannels, LineInputTakesLfAndCrLfLines) {
    // Only a line feed ends a line, and a CR just before it is dropped. The CR inside "lone\rcr"
    // stays as text, and the last line counts although nothing ends it.
    writeFile(c / "mixed.txt", "dos\r\nunix\nlone\rcr\nlast");
    FileTable t;
    t.open("mixed.txt", OpenMode::Input, 1);
    EXPECT_EQ(t.lineInput(1), "dos");
    EXPECT_EQ(t.lineInput(1), "unix");
    EXPECT_EQ(t.lineInput(1), "lone\rcr");
    EXPECT_FALSE(t.eof(1));
    EXPECT_EQ(t.lineInput(1), "last");
    EXPECT_TRUE(t.eof(1));
}

TEST_F(FileChannels, OutputEmptiesAppendAddsAndBothCreate) {
    writeFile(c / "list.dat", "old\r\n");
    FileTable t;
    t.open("LIST.DAT", OpenMode::Append, 1);  // the existing file, whatever its case
    t.print(1, "added");
    t.close(1);
    EXPECT_EQ(readFile(c / "list.dat"), "old\r\nadded\r\n");
    t.open("list.dat", OpenMode::Output, 1);
    t.close(1);
    EXPECT_EQ(readFile(c / "list.dat"), "");
    t.open("New Name.Dat", OpenMode::Append, 1);  // a new file keeps the case given
    t.close(1);
    EXPECT_TRUE(std::filesystem::exists(c / "New Name.Dat"));
}

TEST_F(FileChannels, EofAndLofFollowTheFile) {
    FileTable t;
    t.open("grow.dat", OpenMode::Output, 1);
    EXPECT_EQ(t.lof(1), 0);
    t.print(1, "12345");
    // Five digits plus CR LF make 7.
    EXPECT_EQ(t.lof(1), 7);  // unflushed text counts
    t.close(1);
    t.open("grow.dat", OpenMode::Input, 1);
    EXPECT_EQ(t.lof(1), 7);
    EXPECT_FALSE(t.eof(1));
    EXPECT_EQ(t.input(1), "12345");
    EXPECT_TRUE(t.eof(1));
}

TEST_F(FileChannels, BinaryReadsAndWritesAnywhere) {
    // The length is given because the text starts with a zero byte, which would otherwise end it
    // at once.
    writeFile(c / "data.bin", std::string("\0\1\2\3\4\5", 6));
    FileTable t;
    t.open("data.bin", OpenMode::Binary, 3);
    EXPECT_EQ(t.get(3, 2), std::string("\0\1", 2));
    // Positions count from 1, so after two bytes are read the next one is 3.
    EXPECT_EQ(t.seek(3), 3);
    t.put(3, "XY");  // writing after reading, at the position reached
    EXPECT_EQ(t.get(3, 100), std::string("\4\5", 2));  // fewer bytes at the end, no error
    EXPECT_TRUE(t.eof(3));
    t.seek(3, 1);
    t.put(3, "A");
    // The file has 6 bytes, so a write at position 9 fills positions 7 and 8 with zero bytes and
    // makes the length 9.
    t.seek(3, 9);
    t.put(3, "Z");  // past the end: the file grows
    EXPECT_EQ(t.lof(3), 9);
    t.close(3);
    EXPECT_EQ(readFile(c / "data.bin"), std::string("A\1XY\4\5\0\0Z", 9));
    EXPECT_EQ(errorOf([&] {
                  t.open("data.bin", OpenMode::Binary, 3);
                  t.seek(3, 0);
              }),
              dos::errBadRecordNumber);
}

TEST_F(FileChannels, BinaryCreatesAMissingFile) {
    FileTable t;
    t.open("fresh.bin", OpenMode::Binary, 1);
    EXPECT_EQ(t.lof(1), 0);
    EXPECT_TRUE(t.eof(1));
    // At the end of the file get returns an empty text, where lineInput raises an error.
    EXPECT_EQ(t.get(1, 10), "");
}

TEST_F(FileChannels, SizesAndPositionsBeyondFourGigabytes) {
    // The LL suffix makes the product 64-bit; 5368709120 does not fit in 32 bits.
    const std::int64_t size = 5LL * 1024 * 1024 * 1024;
    writeFile(c / "big.bin");
    std::filesystem::resize_file(c / "big.bin", static_cast<std::uintmax_t>(size));
    FileTable t;
    t.open("big.bin", OpenMode::Binary, 1);
    EXPECT_EQ(t.lof(1), size);
    // Position `size` is the last byte, so the put replaces it without growing the file and leaves
    // the position one past the end.
    t.seek(1, size);
    t.put(1, "!");
    EXPECT_EQ(t.seek(1), size + 1);
    EXPECT_TRUE(t.eof(1));
    t.seek(1, size);
    EXPECT_EQ(t.get(1, 1), "!");
}

TEST_F(FileChannels, ChannelNumbers) {
    writeFile(c / "a.txt", "a\r\n");
    writeFile(c / "b.txt", "b\r\n");
    FileTable t;
    EXPECT_EQ(t.freeFile(), 1);
    t.open("a.txt", OpenMode::Input, 1);
    EXPECT_EQ(t.freeFile(), 2);
    // b.txt itself is not open, so the error comes from channel 1 being taken.
    EXPECT_EQ(errorOf([&] { t.open("b.txt", OpenMode::Input, 1); }), dos::errFileAlreadyOpen);
    // 0 and 256 are the nearest numbers outside the valid range 1 to 255.
    EXPECT_EQ(errorOf([&] { t.open("b.txt", OpenMode::Input, 0); }), dos::errBadFileNameOrNumber);
    EXPECT_EQ(errorOf([&] { t.open("b.txt", OpenMode::Input, 256); }), dos::errBadFileNameOrNumber);
    EXPECT_EQ(errorOf([&] { t.lineInput(7); }), dos::errBadFileNameOrNumber);
    EXPECT_EQ(errorOf([&] { t.close(7); }), 0);  // closing an unused channel is no error
    t.open("b.txt", OpenMode::Input, 2);
    t.closeAll();
    EXPECT_EQ(t.freeFile(), 1);
    EXPECT_EQ(errorOf([&] { t.eof(1); }), dos::errBadFileNameOrNumber);
    // One file can fill all 255 channels because they all open it for input.
    for (int n = 1; n <= 255; ++n) t.open("a.txt", OpenMode::Input, n);
    EXPECT_EQ(errorOf([&] { t.freeFile(); }), dos::errTooManyFiles);
}

TEST_F(FileChannels, AFileBeingWrittenIsOpenOnceOnly) {
    writeFile(c / "shared.txt", "x\r\n");
    FileTable t;
    t.open("shared.txt", OpenMode::Input, 1);
    t.open("SHARED.TXT", OpenMode::Input, 2);  // readers may share
    // Names are matched whatever their case, and a writer is refused while readers hold the file;
    // below, a reader is refused while a writer does.
    EXPECT_EQ(errorOf([&] { t.open("shared.txt", OpenMode::Output, 3); }), dos::errFileAlreadyOpen);
    t.closeAll();
    t.open("shared.txt", OpenMode::Append, 1);
    EXPECT_EQ(errorOf([&] { t.open("shared.txt", OpenMode::Input, 2); }), dos::errFileAlreadyOpen);
}

TEST_F(FileChannels, OpenErrors) {
    std::filesystem::create_directories(c / "Dir");
    FileTable t;
    EXPECT_EQ(errorOf([&] { t.open("missing.txt", OpenMode::Input, 1); }), dos::errFileNotFound);
    EXPECT_EQ(errorOf([&] { t.open("nodir\\missing.txt", OpenMode::Input, 1); }), dos::errPathNotFound);
    EXPECT_EQ(errorOf([&] { t.open("nodir\\new.txt", OpenMode::Output, 1); }), dos::errPathNotFound);
    // The directory exists, so the error is one of access and not of a missing file.
    EXPECT_EQ(errorOf([&] { t.open("Dir", OpenMode::Input, 1); }), dos::errPathFileAccess);
    EXPECT_EQ(errorOf([&] { t.open("dir", OpenMode::Output, 1); }), dos::errPathFileAccess);
    EXPECT_EQ(errorOf([&] { t.open("", OpenMode::Input, 1); }), dos::errBadFileNameOrNumber);
    EXPECT_EQ(errorOf([&] { t.open("Q:\\x.txt", OpenMode::Output, 1); }), dos::errPathNotFound);
    EXPECT_EQ(t.freeFile(), 1);  // nothing was left open
}

TEST_F(FileChannels, ReadingAndWritingNeedTheRightMode) {
    writeFile(c / "in.txt", "x\r\n");
    FileTable t;
    t.open("in.txt", OpenMode::Input, 1);
    t.open("out.txt", OpenMode::Output, 2);
    t.open("bin.dat", OpenMode::Binary, 3);
    EXPECT_EQ(errorOf([&] { t.print(1, "x"); }), dos::errBadFileMode);
    EXPECT_EQ(errorOf([&] { t.put(1, "x"); }), dos::errBadFileMode);
    EXPECT_EQ(errorOf([&] { t.lineInput(2); }), dos::errBadFileMode);
    EXPECT_EQ(errorOf([&] { t.input(2); }), dos::errBadFileMode);
    EXPECT_EQ(errorOf([&] { t.get(2, 1); }), dos::errBadFileMode);
    EXPECT_EQ(errorOf([&] { t.print(3, "x"); }), dos::errBadFileMode);
    // The refused print and put did not move channel 1, so its first byte is still the next one
    // read.
    EXPECT_EQ(t.get(1, 1), "x");  // bytes from a text file
}

TEST_F(FileChannels, AFullDiskShowsWhenTheTextReachesIt) {
    // Z: is mapped to the host's root so that the DOS name reaches /dev/full, the Linux device on
    // which every write fails for lack of space.
    mapDrives("C=" + c.string() + ";Z=/");
    FileTable t;
    t.open("Z:\\dev\\full", OpenMode::Output, 1);
    // No error here: the text is still buffered, and the failure appears when close writes it out.
    t.print(1, "lost");
    EXPECT_EQ(errorOf([&] { t.close(1); }), dos::errDiskFull);
    EXPECT_EQ(t.freeFile(), 1);  // closed all the same
}

// Open, use, close: the channel is free again after the use, whether the use ended or raised, and
// an open that fails leaves nothing open.
TEST_F(FileChannels, AnOpenChannelClosesWhateverItsUseRaises) {
    FileTable t;
    {
        OpenChannel out("C:\\list.txt", OpenMode::Output, t);
        EXPECT_EQ(out.number(), 1);
        out.print("one");
        out.close();
    }
    EXPECT_EQ(t.freeFile(), 1);
    EXPECT_EQ(readFile(c / "list.txt"), "one\r\n");

    EXPECT_EQ(errorOf([&] {
                  OpenChannel in("C:\\list.txt", OpenMode::Input, t);
                  EXPECT_EQ(in.lineInput(), "one");
                  EXPECT_TRUE(in.eof());
                  // The error leaves the lambda and destroys `in` on the way, which is what frees
                  // channel 1 for the check below.
                  in.lineInput();
              }),
              dos::errInputPastEnd);
    EXPECT_EQ(t.freeFile(), 1);

    // A constructor that throws gets no destructor call, so a failed open must itself leave the
    // channel free.
    EXPECT_EQ(errorOf([&] { OpenChannel missing("C:\\missing.txt", OpenMode::Input, t); }), dos::errFileNotFound);
    EXPECT_EQ(t.freeFile(), 1);
}

}  // namespace
}  // namespace basic
