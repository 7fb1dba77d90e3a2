// Lines longer than any the mail tools act on: each tool reads past them in bounded memory, and
// the tools that copy lines copy them whole.
#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <regex>

#include "mailtools/extraction.h"
#include "mailtools/mail_files.h"
#include "mail_test_support.h"
#include "mailtools/merges.h"

namespace mailtools::testing {
namespace {

class LongLineTest : public ScratchTest {};

// Each tool on files that hold a line four times the longest a tool acts on.
TEST_F(LongLineTest, IsCopiedWholeWhereLinesAreCopiedAndPassedOverElsewhere) {
    const std::string lng(4 * kLongestLine + 3, 'x');
    const std::string b64(72, 'a'), full(60, 'A');

    write(dir / "a.txt", "one\n" + lng + "\r\ntwo");
    mergeText(dir, {"a.txt"});
    EXPECT_EQ(read(dir / "merged.txt"), "one\r\n" + lng + "\r\ntwo\r\n");

    // Text before the base64 lines is kept, and a line of 72 characters or more after them is not.
    write(dir / "1.mme", "From: me\nX-Long: " + lng + "\n\n" + lng + "\n" + b64 + "\n");
    write(dir / "2.mme", "Subject: x (2)\n\n" + b64 + "\nQQ==\n" + lng + "\n--end--\n");
    mergeMime(dir, {"1.mme", "2.mme"});
    EXPECT_EQ(read(dir / "merged.mme"), "From: me\r\nX-Long: " + lng + "\r\n\r\n" + lng + "\r\n" + b64 + "\r\n" + b64 +
                                            "\r\nQQ==\r\n--end--\r\n");
    write(dir / "all-headers.mme", "From: me\r\nX-Long: " + lng + "\r\n");
    mergeMime(dir, {"all-headers.mme"});
    EXPECT_EQ(read(dir / "merged.mme"), "From: me\r\nX-Long: " + lng + "\r\n");

    // A begin line that long is none; the real one follows.
    write(dir / "p1", "Subject: x\nbegin 644 " + lng + "\nbegin 644 file.bin\nM" + full + "\n");
    write(dir / "p2", "M" + full + "\n`\nend\n" + lng + "\n");
    EXPECT_EQ(mergeUueParts(dir, {"p1", "p2"}).beginLine, "begin 644 file.bin");
    EXPECT_EQ(read(dir / "merged.uue"), "begin 644 file.bin\r\nM" + full + "\r\nM" + full + "\r\n`\r\nend\r\n");

    write(dir / "online.log", lng + "\r\nbegin 644 a\r\n" + lng + "\r\n`\r\nend\r\nbye\r\n");
    EXPECT_EQ(extractFromLog(dir / "online.log", dir), 1);
    EXPECT_EQ(read(dir / "A.uue"), "begin 644 a\r\n" + lng + "\r\n`\r\nend\r\nbye\r\n");

    write(dir / "x.uue", "begin" + lng + "\nbegin 644 x.doc\n");
    EXPECT_EQ(firstBeginItem(dir / "x.uue"), "begin 644 x.doc");
}

// The process's peak resident memory in KiB, and its reset to what is resident now.
long peakKib() {
    std::ifstream status("/proc/self/status");
    std::string text((std::istreambuf_iterator<char>(status)), std::istreambuf_iterator<char>());
    std::smatch found;
    return std::regex_search(text, found, std::regex(R"(VmHWM:\s+(\d+))")) ? std::stol(found[1]) : -1;
}
bool resetPeak() { return static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5" << std::flush); }

TEST_F(LongLineTest, OfManyMegabytesTakesNoMoreMemoryThanAShortOne) {
    constexpr std::int64_t kSize = 32 << 20;
    const fs::path file = dir / "one line";
    {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, kSize), 0);  // no line end anywhere
        ::close(fd);
    }
    if (!resetPeak() || peakKib() < 0) GTEST_SKIP() << "the peak resident memory cannot be reset here";
    const struct {
        const char* tool;
        std::function<void()> run;
    } tools[] = {
        {"text merge", [&] { mergeText(dir, {"one line"}); }},
        {"UUE merge", [&] { mergeUueParts(dir, {"one line"}); }},
        {"MIME merge", [&] { mergeMime(dir, {"one line"}); }},
        {"extraction", [&] { extractFromLog(file, dir); }},
        {"begin item", [&] { firstBeginItem(file); }},
    };
    for (const auto& tool : tools) {
        resetPeak();
        const long before = peakKib();
        tool.run();
        const long grown = peakKib() - before;
        // The line is 32 MiB; the buffers are a few hundred KiB.
        EXPECT_LT(grown, 8 * 1024) << tool.tool << " grew by " << grown << " KiB";
    }
    EXPECT_EQ(static_cast<std::int64_t>(fs::file_size(dir / "merged.txt")), kSize + 2);
}

}  // namespace
}  // namespace mailtools::testing
