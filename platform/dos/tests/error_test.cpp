/*
 * Pins the Basic error numbers, their texts and the mapping from a host errno to such a number.
 * The expected values are literals, so a change to a constant, a text or the mapping shows up
 * here.
 */
#include "dos/error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace dos {
namespace {

TEST(BasicError, CarriesNumberAndStandardText) {
    const BasicError e(errPathNotFound);
    EXPECT_EQ(e.number(), 76);
    EXPECT_STREQ(e.what(), "Path not found");
    EXPECT_EQ(errorText(53), "File not found");
    EXPECT_EQ(errorText(52), "Bad file name or number");
    EXPECT_EQ(errorText(64), "Bad file name");
    EXPECT_EQ(errorText(62), "Input past end of file");
    EXPECT_EQ(errorText(75), "Path/File access error");
    EXPECT_EQ(errorText(70), "Permission denied");
    EXPECT_EQ(errorText(58), "File already exists");
    EXPECT_EQ(errorText(61), "Disk full");
    EXPECT_EQ(errorText(57), "Device I/O error");
    EXPECT_EQ(errorText(55), "File already open");
    EXPECT_EQ(errorText(54), "Bad file mode");
    EXPECT_EQ(errorText(71), "Disk not ready");
    EXPECT_EQ(errorText(74), "Can't rename with different drive");
    EXPECT_EQ(errorText(5), "Illegal function call");
}

TEST(BasicError, NumbersForHostErrors) {
    struct Case {
        int err;
        // What the caller was looking for. ENOENT alone can't tell a missing file from a missing
        // directory, so the same errno gives 53 with File and 76 with Path.
        Missing missing;
        int number;
    };
    const Case cases[] = {
        {ENOENT, Missing::File, 53}, {ENOENT, Missing::Path, 76}, {ENOTDIR, Missing::File, 76},
        {EEXIST, Missing::File, 58}, {EACCES, Missing::File, 70}, {EROFS, Missing::File, 70},
        {ENOSPC, Missing::File, 61}, {EDQUOT, Missing::File, 61}, {EIO, Missing::File, 57},
        {EXDEV, Missing::File, 74},  {ENOTEMPTY, Missing::Path, 75}, {EISDIR, Missing::File, 75},
        {EMFILE, Missing::File, 67},
    };
    // The rows share this one line, so the errno is added to the message to tell which failed.
    for (const auto& c : cases) EXPECT_EQ(errorFromErrno(c.err, c.missing), c.number) << "errno " << c.err;
}

}  // namespace
}  // namespace dos
