// The page-break rule, the cap, the line ends, and the page index against a plain reading of
// every page in turn.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "reader/page_index.h"
#include "reader/pagination.h"
#include "reader/text_decoding.h"

namespace kvml::reader {
namespace {

class TextFile {
public:
    explicit TextFile(const std::string& bytes) {
        path_ = std::filesystem::temp_directory_path() / ("kvml-reader-" + std::to_string(::getpid()) + "-" + std::to_string(serial_++));
        std::ofstream(path_, std::ios::binary) << bytes;
        fd_ = ::open(path_.c_str(), O_RDONLY);
    }
    ~TextFile() {
        ::close(fd_);
        std::filesystem::remove(path_);
    }
    int fd() const { return fd_; }
    int newFd() const { return ::open(path_.c_str(), O_RDONLY); }

private:
    static inline int serial_ = 0;
    std::filesystem::path path_;
    int fd_;
};

// Every page of a text read in turn, as Next page reads them.
std::vector<Page> allPages(const TextFile& file) {
    std::vector<Page> pages;
    LineInput in(file.fd(), 0);
    for (;;) {
        Page page = readPage(in);
        pages.push_back(page);
        if (page.end == PageEnd::None) break;
    }
    return pages;
}

std::vector<std::string> displays(const TextFile& file) {
    std::vector<std::string> out;
    for (const Page& page : allPages(file)) out.push_back(page.display);
    return out;
}

TEST(PageBreakRule, BreaksOnlyAtTwoEmptyLinesAfterText) {
    struct Case {
        const char* text;
        std::vector<std::string> pages;
    };
    const Case cases[] = {
        // Empty lines at the start never break a page.
        {"\n\n\n\nA\n", {"   \n   \n   \n   \n   A\n"}},
        // After text, three empty lines: the second ends the page, the third begins the next.
        {"A\n\n\n\nB\n", {"   A\n   \n   \n", "   \n   B\n"}},
        // Three empty lines directly after a break do not break again.
        {"A\n\n\n\n\n\nB\n", {"   A\n   \n   \n", "   \n   \n   \n   B\n"}},
        // Lines of blanks are not empty.
        {"A\n \n \nB\n", {"   A\n    \n    \n   B\n"}},
        {"A\n\n \n\nB\n", {"   A\n   \n    \n   \n   B\n"}},
        // A text that ends with a break has an empty last page.
        {"A\n\n\n", {"   A\n   \n   \n", ""}},
        // CR LF and a lone CR end lines as LF does; a last line without an end is a line.
        {"A\r\n\r\n\r\nB\rC", {"   A\n   \n   \n", "   B\n   C\n"}},
        {"A\r\r\rB", {"   A\n   \n   \n", "   B\n"}},
    };
    for (const Case& c : cases) {
        TextFile file(c.text);
        EXPECT_EQ(displays(file), c.pages) << c.text;
    }
}

TEST(PageBreakRule, LineCountIsTheNonEmptyLines) {
    TextFile file("one\n\n  \ntwo\n\n\nthree\n");
    const std::vector<Page> pages = allPages(file);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].lines, 3);  // "one", "  ", "two"
    EXPECT_EQ(pages[1].lines, 1);
}

TEST(PageCap, APageEndsAfterTheLineThatPassesTheCap) {
    // Lines of 95 characters: 100 characters of display text each; the 321st passes 32,000.
    std::string text;
    for (int i = 0; i < 1000; ++i) text += std::string(95, 'x') + "\n";
    TextFile file(text);
    const std::vector<Page> pages = allPages(file);
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[0].end, PageEnd::Cap);
    EXPECT_EQ(pages[0].lines, 321);
    EXPECT_EQ(pages[0].display.size(), 321u * 99);  // "   " + 95 + "\n"
    EXPECT_EQ(pages[3].lines, 1000 - 3 * 321);
    EXPECT_EQ(pages[3].end, PageEnd::None);
}

TEST(PageCap, ALineLongerThanThePageGoesOnOnTheNextPages) {
    // A text without line ends, as a binary file or a huge one-line text is: the line is shown in
    // pieces of the cap, one a page, every byte on some page in order, and no UTF-8 character is
    // cut in two.
    const std::string longLine = "a" + [] {
        std::string text;
        for (int i = 0; i < 1 << 19; ++i) text += "\xc3\xa9";  // é
        return text;
    }();
    TextFile file(longLine + "\nnext\n");
    const std::vector<Page> pages = allPages(file);
    // "a" and 15,999 characters, then pieces of 16,000; the last piece shares its page with "next".
    ASSERT_EQ(pages.size(), 33u);
    std::string joined;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const Page& page = pages[i];
        EXPECT_TRUE(isValidUtf8(page.display)) << i;
        if (i + 1 < pages.size()) {
            EXPECT_EQ(page.end, PageEnd::Cap) << i;
            EXPECT_EQ(page.lines, 1);
            EXPECT_EQ(page.display.size(), static_cast<std::size_t>(i == 0 ? kPageCap + 3 : kPageCap + 4)) << i;
        }
        for (const char c : page.display)
            if (c != ' ' && c != '\n') joined.push_back(c);
    }
    EXPECT_EQ(joined, longLine + "next");
    EXPECT_EQ(pages.back().lines, 2);
    EXPECT_EQ(pages.back().end, PageEnd::None);

    // Exactly the cap is one line; a byte more begins a piece on the next page, which the next
    // line end ends; a piece ending at the end of the file leaves an empty last page.
    struct Case {
        std::string text;
        std::vector<std::size_t> lengths;  // of each page's display text
    };
    const std::size_t cap = kPageCap;
    const Case cases[] = {
        {std::string(cap, 'y') + "\nz", {cap + 4, 5}},
        {std::string(cap + 1, 'y') + "\r\nz", {cap + 4, 5 + 5}},
        {std::string(3 * cap, 'y'), {cap + 4, cap + 4, cap + 4, 0}},
        {"x\n" + std::string(cap + 2, 'y'), {5 + cap + 4, 6}},
    };
    for (const Case& c : cases) {
        TextFile one(c.text);
        std::vector<std::size_t> lengths;
        for (const Page& page : allPages(one)) lengths.push_back(page.display.size());
        EXPECT_EQ(lengths, c.lengths) << c.text.size();
    }
}

// The index finds the same page starts as reading every page in turn, in steps of any size
// (a CR LF split between two steps, and a long line's piece cut just after a step, included) and when it keeps only every n-th start.
TEST(PageIndex, StartsAreWherePagesReadInTurnBegin) {
    std::string text;
    for (int i = 0; i < 300; ++i) {
        text += "line " + std::to_string(i) + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
        if (i % 7 == 0) text += i % 2 ? "\r\n\r\n" : "\n\n\n";
        if (i % 50 == 0) text += std::string(33000, 'y') + "\n";
        if (i % 70 == 1) {
            text += "ab";  // pieces of a long line cut before characters of two, three and four bytes
            for (int k = 0; k < 9000; ++k) text += "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80";
            text += "\r\n";
        }
    }
    TextFile file(text);
    const std::vector<Page> pages = allPages(file);
    std::int64_t breaks = 0;
    for (const Page& page : pages) breaks += page.end == PageEnd::Break;
    for (const std::int64_t step : {std::int64_t{1}, std::int64_t{7}, std::int64_t{130}, std::int64_t{1} << 30}) {
        PageCounter counter(file.fd());
        while (!counter.step(step)) {
        }
        const PageCount count = counter.count();
        EXPECT_EQ(count.pages, static_cast<std::int64_t>(pages.size())) << step;
        EXPECT_EQ(count.breaks, breaks) << step;
        std::int64_t start = 0;
        for (std::size_t n = 1; n <= pages.size(); ++n) {
            EXPECT_EQ(counter.nearestStart(static_cast<std::int64_t>(n)), std::make_pair(static_cast<std::int64_t>(n), start)) << n;
            start = pages[n - 1].next;
        }
    }
}

TEST(PageIndex, ManyPagesKeepEveryNthStartAndSkipToTheRest) {
    std::string text;
    const int total = static_cast<int>(PageCounter::kMaxEntries) * 2 + 5;
    text.reserve(static_cast<std::size_t>(total) * 6);
    for (int i = 0; i < total; ++i) text += "p\n\n\n";  // one page each
    TextFile file(text);
    BackgroundCount count(file.newFd(), 1 << 16);
    count.wait();
    EXPECT_EQ(count.count().pages, total + 1);
    const std::int64_t page = total - 3;
    auto [kept, start] = count.nearestStart(page);
    EXPECT_LE(kept, page);
    EXPECT_GT(kept, page - 8);
    EXPECT_EQ(start, (kept - 1) * 4);
    LineInput in(file.fd(), start);
    while (kept < page && skipPage(in)) ++kept;
    EXPECT_EQ(in.position(), (page - 1) * 4);
}

TEST(TextDecoding, Utf8OrCodePage437AsIconvHasIt) {
    EXPECT_EQ(decodeText("gr\xc3\xbc\xc3\x9f"), QStringLiteral("grüß"));
    std::string upper;
    for (int b = 128; b < 256; ++b) upper.push_back(static_cast<char>(b));
    EXPECT_FALSE(isValidUtf8(upper));
    // glibc's iconv is the peer for the table.
    const std::string in = (std::filesystem::temp_directory_path() / ("kvml-437-" + std::to_string(::getpid()))).string();
    std::ofstream(in, std::ios::binary) << upper;
    FILE* pipe = ::popen(("iconv -f IBM437 -t UTF-8 " + in).c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, got);
    ASSERT_EQ(::pclose(pipe), 0);
    std::filesystem::remove(in);
    EXPECT_EQ(decodeText(upper), QString::fromUtf8(out));
    // Overlong forms and surrogates are not UTF-8.
    EXPECT_FALSE(isValidUtf8("\xc0\xaf"));
    EXPECT_FALSE(isValidUtf8("\xed\xa0\x80"));
    EXPECT_FALSE(isValidUtf8("\xe2\x82"));
}

}  // namespace
}  // namespace kvml::reader
