// The zip-information control's data against Info-ZIP's own listing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <sstream>
#include <stdexcept>

#include "components/zip_info.h"
#include "zip_fixture.h"

namespace kvml {
namespace {

using testing::runProgram;

// Pins file times in local time, because zip stores local times; the dates and times expected
// below then hold in whatever time zone the tests run.
class ZipInfoTest : public testing::ZipTest {
protected:
    // Sets a file's modification time to a local date and time.
    static void touch(const std::filesystem::path& host, int year, int month, int day, int hour, int minute,
                      int second) {
        std::tm local{};
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_sec = second;
        // With -1, mktime works out daylight saving for the date itself. A fixed 0 would move a
        // summer date by an hour in zones that observe it.
        local.tm_isdst = -1;
        const timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
        // A fatal failure here leaves only this helper; the calling test goes on.
        ASSERT_EQ(::utimensat(AT_FDCWD, host.c_str(), times, 0), 0);
    }
};

TEST_F(ZipInfoTest, ListsWhatZipinfoLists) {
    KVML_NEED_PROGRAM("zip");
    KVML_NEED_PROGRAM("zipinfo");
    writeFile(c / "src" / "Alpha.TXT", std::string(30000, 'a'));
    writeFile(c / "src" / "docs" / "noise.bin", binaryData(5000, true));
    writeFile(c / "src" / "empty.dat", "");
    // The times are set after all the files are written, since creating noise.bin also changes the
    // modification time of docs.
    touch(c / "src" / "Alpha.TXT", 2021, 3, 4, 5, 6, 8);
    touch(c / "src" / "docs" / "noise.bin", 1994, 12, 31, 23, 59, 58);
    // Every entry gets an even second: the archive's directory keeps times in two-second steps.
    touch(c / "src" / "docs", 2000, 1, 2, 3, 4, 6);
    touch(c / "src" / "empty.dat", 2010, 10, 10, 10, 10, 10);
    // With -r the directory gets an entry of its own, "docs/", so three files make four members.
    ASSERT_EQ(runProgram({"zip", "-q", "-r", "../a.zip", "Alpha.TXT", "docs", "empty.dat"}, c / "src").exitCode, 0);

    MabryZipInfo info;
    info.setFileName("c:\\a.zip");
    EXPECT_EQ(info.fileName(), "c:\\a.zip");
    ASSERT_EQ(info.count(), 4);

    // zipinfo -l: permissions, version, system, size, type, compressed size, method, date, time, name.
    std::istringstream listing(runProgram({"zipinfo", "-l", (c / "a.zip").string()}).output);
    std::string line;
    std::int64_t row = 0;
    while (std::getline(listing, line)) {
        std::istringstream fields(line);
        std::string perms, version, system, type, method, date, time, name;
        std::int64_t size = 0, compressed = 0;
        // Only member lines parse in full. "Archive: path" runs out of fields at system, "Zip file
        // size: 900 bytes, number" fails where compressed wants a number, and the closing totals
        // fail at size, where "bytes" stands.
        if (!(fields >> perms >> version >> system >> size >> type >> compressed >> method >> date >> time >> name))
            continue;
        ASSERT_LT(row, info.count());
        // Rows are paired by position, so the control must also keep the archive's order.
        const ZipMemberInfo& m = info.member(row++);
        EXPECT_EQ(m.name, name);
        EXPECT_EQ(m.uncompressedSize, size) << name;
        EXPECT_EQ(m.compressedSize, compressed) << name;
        // zipinfo prints no seconds here: "05:06:08" is cut to "05:06".
        EXPECT_EQ(m.time.substr(0, 5), time) << name;
    }
    // Without this, a listing in which no line parsed would pass unnoticed.
    EXPECT_EQ(row, 4);

    EXPECT_EQ(info.member(0).name, "Alpha.TXT");
    // The order is month, day, two-digit year, so 4 March 2021 tells month and day apart.
    EXPECT_EQ(info.member(0).date, "03-04-21");
    EXPECT_EQ(info.member(0).time, "05:06:08");
    EXPECT_EQ(info.member(1).name, "docs/");
    EXPECT_EQ(info.member(2).name, "docs/noise.bin");
    EXPECT_EQ(info.member(2).date, "12-31-94");
    EXPECT_EQ(info.member(2).time, "23:59:58");
    EXPECT_EQ(info.member(3).uncompressedSize, 0);
    EXPECT_THROW(info.member(4), std::out_of_range);
    EXPECT_THROW(info.member(-1), std::out_of_range);
}

TEST_F(ZipInfoTest, WhatIsNoArchiveHasNoMembers) {
    KVML_NEED_PROGRAM("zip");
    writeFile(c / "src" / "a.txt", binaryData(20000, true));
    ASSERT_EQ(runProgram({"zip", "-q", "../good.zip", "a.txt"}, c / "src").exitCode, 0);
    const std::string good = readFile(c / "good.zip");
    // An archive's directory and end record lie at its end, so the first half has lost both.
    writeFile(c / "half.zip", good.substr(0, good.size() / 2));
    writeFile(c / "text.zip", "PK but not really a zip file\r\n");
    writeFile(c / "empty.zip", "");

    MabryZipInfo info;
    // The control first holds one member, so the zeros below also show that a failed name clears
    // the earlier list.
    info.setFileName("C:\\GOOD.ZIP");
    ASSERT_EQ(info.count(), 1);
    for (const char* name : {"C:\\HALF.ZIP", "C:\\TEXT.ZIP", "C:\\EMPTY.ZIP", "C:\\MISSING.ZIP", "C:\\SRC", "Q:\\X.ZIP", ""}) {
        info.setFileName(name);
        EXPECT_EQ(info.count(), 0) << name;
        EXPECT_THROW(info.member(0), std::out_of_range) << name;
    }
}

}  // namespace
}  // namespace kvml
