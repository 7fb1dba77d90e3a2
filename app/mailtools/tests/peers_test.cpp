// The merges against the peers: UUE text split by LINEPAK and by GNU uuencode with split, joined
// into merged.uue and decoded by GNU uudecode and by LINEPAK; a message split by mpack, joined
// into merged.mme and unpacked by munpack.
#include <algorithm>
#include <regex>

#include "mail_test_support.h"
#include "mailtools/merges.h"

namespace mailtools::testing {
namespace {

class PeersTest : public ScratchTest {
protected:
    // The files of `where` whose names match, in the order of the number at the end of their stem.
    static Names numbered(const fs::path& where, const std::string& pattern) {
        const std::regex match(pattern);
        std::vector<std::pair<long, std::string>> found;
        for (const auto& entry : fs::directory_iterator(where)) {
            const std::string name = entry.path().filename().string();
            std::smatch parts;
            if (std::regex_match(name, parts, match)) found.emplace_back(std::stol(parts[1].str()), name);
        }
        std::sort(found.begin(), found.end());
        Names names;
        for (const auto& [n, name] : found) names.push_back(name);
        return names;
    }

    // merged.uue of `where` decoded by GNU uudecode and by LINEPAK, each in a directory of its own.
    void expectDecodesTo(const fs::path& where, const std::string& name, const std::string& data, const std::string& what) {
        for (const std::string peer : {"uudecode", "linepak"}) {
            const fs::path out = where / ("by-" + peer);
            fs::create_directories(out);
            fs::copy_file(where / "merged.uue", out / "merged.uue");
            const std::vector<std::string> command =
                peer == "uudecode" ? std::vector<std::string>{"uudecode", "merged.uue"}
                                   : std::vector<std::string>{LINEPAK_PROGRAM, "decode", "--uu", "merged.uue"};
            EXPECT_EQ(run(out, command), 0) << what << " by " << peer;
            EXPECT_TRUE(read(out / name) == data) << what << " by " << peer;
        }
    }
};

TEST_F(PeersTest, LinepakPartsMergeIntoOneText) {
    // Part sizes in lines and data sizes that put the short line and the end line at the end of a
    // part, at the start of the next and in between.
    const struct {
        int lines;
        std::size_t size;
    } cases[] = {{10, 45 * 30}, {10, 45 * 30 + 7}, {10, 45 * 29 + 44}, {7, 1000}, {950, 100000}};
    unsigned seed = 0;
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.lines) + " lines, " + std::to_string(c.size) + " bytes";
        const fs::path here = dir / std::to_string(++seed);
        const std::string data = randomBytes(c.size, seed);
        write(here / "REPORT.DOC", data);
        ASSERT_EQ(run(here, {LINEPAK_PROGRAM, "encode", "--lines", std::to_string(c.lines), "REPORT.DOC"}), 0);
        fs::remove(here / "REPORT.DOC");
        const Names parts = numbered(here, R"(REP\D*(\d+)\.UUE)");
        ASSERT_GE(parts.size(), 2u) << what;
        EXPECT_EQ(mergeUueParts(here, parts).beginLine, "begin 644 REPORT.DOC") << what;
        expectDecodesTo(here, "REPORT.DOC", data, what);
    }
}

TEST_F(PeersTest, GnuPartsMergeIntoOneText) {
    // GNU uuencode's text split by lines, LF and CR LF; some splits leave the short line in a middle
    // part, or only the end line for the last.
    const struct {
        int lines;
        std::size_t size;
        bool crlf;
    } cases[] = {{10, 45 * 28 + 5, false}, {10, 45 * 28 + 5, true}, {29, 45 * 28 + 5, false},
                 {31, 45 * 28 + 5, true},  {30, 45 * 28 + 5, false}, {100, 20000, true}, {7, 45 * 7, false}};
    unsigned seed = 100;
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.lines) + " lines, " + std::to_string(c.size) + " bytes" +
                                 (c.crlf ? ", CR LF" : ", LF");
        const fs::path here = dir / std::to_string(++seed);
        const std::string data = randomBytes(c.size, seed);
        write(here / "my_file.bin", data);
        ASSERT_EQ(run(here, {"sh", "-c", "uuencode 'my_file.bin' < 'my_file.bin' > whole.uu"}), 0);
        if (c.crlf) write(here / "whole.uu", crlf(read(here / "whole.uu")));
        ASSERT_EQ(run(here, {"split", "-l", std::to_string(c.lines), "-d", "-a", "3", "whole.uu", "part."}), 0);
        fs::remove(here / "whole.uu");
        fs::remove(here / "my_file.bin");
        const Names parts = numbered(here, R"(part\.(\d+))");
        ASSERT_GE(parts.size(), 2u) << what;
        EXPECT_EQ(mergeUueParts(here, parts).beginLine, "begin 644 my_file.bin") << what;
        expectDecodesTo(here, "my_file.bin", data, what);
    }
}

TEST_F(PeersTest, MpackPartsMergeAndUnpack) {
    // A name of 55 characters makes the later parts' "Subject: NAME (02/06)" exactly 72 characters
    // long, as long as a base64 line; CR LF parts as a mail program saves them.
    const std::string longName(std::string(51, 'n') + ".bin");
    const struct {
        std::size_t size;
        std::string name;
        bool crlf;
    } cases[] = {{20000, "data.bin", false}, {60001, "data.bin", true}, {20000, longName, false}, {20000, longName, true}};
    unsigned seed = 200;
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.size) + " bytes as " + c.name + (c.crlf ? ", CR LF" : ", LF");
        const fs::path here = dir / std::to_string(++seed);
        const std::string data = randomBytes(c.size, seed);
        write(here / c.name, data);
        ASSERT_EQ(run(here, {"mpack", "-s", c.name, "-m", "5000", "-o", "out.mme", c.name}), 0);
        fs::remove(here / c.name);
        const Names parts = numbered(here, R"(out\.mme\.(\d+))");
        ASSERT_GE(parts.size(), 3u);
        if (c.crlf)
            for (const std::string& part : parts) write(here / part, crlf(read(here / part)));
        mergeMime(here, parts);
        const fs::path out = here / "unpacked";
        fs::create_directories(out);
        fs::copy_file(here / "merged.mme", out / "merged.mme");
        EXPECT_EQ(run(out, {"munpack", "merged.mme"}), 0) << what;
        EXPECT_TRUE(read(out / c.name) == data) << what;
    }
}

}  // namespace
}  // namespace mailtools::testing
