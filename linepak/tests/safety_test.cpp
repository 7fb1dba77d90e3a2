// What the codec must never do to the files around it, tried on real files: write through a link,
// replace a file it reads, take prose for a begin line, lose an existing file when a decode fails
// (a missing part, a full disk, a kill), misname parts past 999, or misread tiny XX files.
#include "codec_test_support.h"
#include "decoder.h"
#include "encoder.h"
#include "results.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>

namespace linepak {
namespace {

namespace fs = std::filesystem;
using test::RaisedMessage;
using test::readFile;
using test::writeFile;

const std::string kCatUU = "#0V%T"; // "Cat"

std::string body(const std::string& name) { return "begin 644 " + name + "\r\n" + kCatUU + "\r\n`\r\nend\r\n"; }

class Safety : public test::ScratchDir {
protected:
    test::ScriptedInstance pak;
    test::RecordingOpener opener;
    std::int16_t decodeFile(const std::string& in, std::uint8_t type = TypeAutoDetect) {
        pak.in = in;
        pak.codecType = type;
        pak.messages.clear();
        return decode(pak, opener);
    }
    std::int16_t encodeFile(const std::string& in, const std::string& out, std::int16_t lines = 0,
                            std::uint8_t type = TypeUU) {
        test::ScriptedInstance enc;
        enc.in = in;
        enc.out = out;
        enc.lines = lines;
        enc.codecType = type;
        std::int16_t result = encode(enc);
        encoded = enc.messages;
        return result;
    }
    std::vector<RaisedMessage> encoded;
};

// Runs `body` in a child process and returns what it returns; "killed" when the child died by a
// signal. Used where the test needs a process of its own: resource limits, mounts, a kill.
std::string inChild(const std::function<std::string()>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::string answer = body();
        (void)!::write(fds[1], answer.data(), answer.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string answer;
    char buf[256];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) answer.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) ? "killed" : answer;
}

TEST_F(Safety, DecodingReplacesALinkAndNeverWritesThroughIt) {
    fs::create_directories("elsewhere");
    writeFile("elsewhere/victim.txt", "victim");
    fs::create_directories("work");
    fs::current_path("work");
    fs::create_symlink("../elsewhere/victim.txt", "link.txt");
    fs::create_symlink("../elsewhere/absent.txt", "dangling.txt");
    fs::create_symlink("../elsewhere", "dirlink");
    writeFile("in.uue", body("link.txt") + body("dangling.txt") + body("dirlink"));
    EXPECT_EQ(decodeFile("in.uue"), ResultDone);
    EXPECT_EQ(readFile("../elsewhere/victim.txt"), "victim");
    EXPECT_FALSE(fs::exists("../elsewhere/absent.txt"));
    EXPECT_EQ(test::filesIn("../elsewhere"), std::vector<std::string>{"victim.txt"});
    for (const char* name : {"link.txt", "dangling.txt", "dirlink"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(name)));
        EXPECT_EQ(readFile(name), "Cat");
    }

    // An encoding's output that is a link is replaced the same way.
    fs::create_symlink("../elsewhere/victim.txt", "out.uue");
    writeFile("data.bin", "Cat");
    EXPECT_EQ(encodeFile("data.bin", "out.uue"), ResultDone);
    EXPECT_EQ(readFile("../elsewhere/victim.txt"), "victim");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("out.uue")));
    EXPECT_TRUE(test::temporaryFiles().empty());
}

TEST_F(Safety, BodyNamingAFileBeingReadIsRefused) {
    // The input itself, under its own name and under a second name (a hard link).
    const std::string own = body("in.uue");
    writeFile("in.uue", own);
    EXPECT_EQ(decodeFile("in.uue"), ResultOpenFailed);
    EXPECT_EQ(pak.messages, (std::vector<RaisedMessage>{{MsgSameFile, "in.uue"}}));
    EXPECT_EQ(readFile("in.uue"), own);

    const std::string aliased = body("done.txt") + body("alias.uue");
    writeFile("other.uue", aliased);
    fs::create_hard_link("other.uue", "alias.uue");
    EXPECT_EQ(decodeFile("other.uue"), ResultOpenFailed);
    EXPECT_EQ(pak.messages.back(), (RaisedMessage{MsgSameFile, "alias.uue"}));
    EXPECT_EQ(readFile("other.uue"), aliased);
    EXPECT_EQ(readFile("done.txt"), "Cat") << "earlier bodies stay complete";

    // A later part of the set, named on the first part's begin line: nothing of the set is lost.
    const std::string data = test::randomBytes(45 * 25, 5);
    writeFile("REPORT.DOC", data);
    ASSERT_EQ(encodeFile("REPORT.DOC", "", 10), ResultDone);
    std::string first = readFile("REPOR1.UUE");
    first.replace(0, first.find('\r'), "begin 644 REPOR2.UUE");
    writeFile("REPOR1.UUE", first);
    const std::string second = readFile("REPOR2.UUE");
    EXPECT_EQ(decodeFile("REPOR1.UUE"), ResultOpenFailed);
    EXPECT_EQ(pak.messages, (std::vector<RaisedMessage>{{MsgSameFile, "REPOR2.UUE"}}));
    EXPECT_EQ(readFile("REPOR2.UUE"), second);

    // A part the program supplies that is the very file the body names: refused at its end, the
    // decoded data kept aside.
    first.replace(0, first.find('\r'), "begin 644 target.txt");
    writeFile("REPOR1.UUE", first);
    fs::rename("REPOR2.UUE", "target.txt");
    pak.handler = [](std::int16_t number, std::string& text) -> std::int16_t {
        if (number == MsgPartMissing) text = text == "REPOR1.UUE" ? "target.txt" : "REPOR3.UUE";
        return 0;
    };
    EXPECT_EQ(decodeFile("REPOR1.UUE"), ResultOpenFailed);
    EXPECT_EQ(readFile("target.txt"), second);
    EXPECT_EQ(readFile("target.txt.partial"), data);
    EXPECT_EQ(pak.messages.back(), (RaisedMessage{MsgPartialKept, "target.txt.partial"}));
    EXPECT_TRUE(test::temporaryFiles().empty());
}

TEST_F(Safety, EncodingOntoItsInputIsRefused) {
    const std::string note = body("x");
    writeFile("NOTE.UUE", note);
    fs::create_directories("sub");
    fs::create_hard_link("NOTE.UUE", "sub/same.uue");
    const struct {
        std::string out;
        std::string refused;
    } cases[] = {
        {"", "NOTE.UUE"},                 // the default name is the input's own
        {"NOTE.UUE", "NOTE.UUE"},         // named outright
        {"./NOTE.UUE", "./NOTE.UUE"},     // under another spelling
        {"sub/same.uue", "sub/same.uue"}, // a second name of the same file
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out);
        EXPECT_EQ(encodeFile("NOTE.UUE", c.out), ResultOpenFailed);
        EXPECT_EQ(encoded.back(), (RaisedMessage{MsgSameFile, c.refused}));
        EXPECT_EQ(readFile("NOTE.UUE"), note);
    }
    // A later part that would be the input: the earlier part is complete, the input untouched.
    const std::string data = test::randomBytes(90, 6);
    writeFile("REPOR2.UUE", data);
    EXPECT_EQ(encodeFile("REPOR2.UUE", "REPORT.UUE", 1), ResultOpenFailed);
    EXPECT_EQ(encoded.back(), (RaisedMessage{MsgSameFile, "REPOR2.UUE"}));
    EXPECT_EQ(readFile("REPOR2.UUE"), data);
    EXPECT_TRUE(fs::exists("REPOR1.UUE"));
    EXPECT_TRUE(test::temporaryFiles().empty());
}

TEST_F(Safety, ProseIsNeverABeginLine) {
    const char* prose[] = {"beginners are welcome here", "begin at welcome", "begin 9 welcome",
                           "begin 64four welcome", "begin\t644 welcome", "begin-644 welcome"};
    for (const char* line : prose) {
        SCOPED_TRACE(line);
        writeFile("welcome", "existing");
        writeFile("mail.txt", std::string(line) + "\r\n" + kCatUU + "\r\n`\r\nend\r\n");
        EXPECT_EQ(decodeFile("mail.txt"), ResultNoBegin);
        EXPECT_EQ(readFile("welcome"), "existing");
        EXPECT_TRUE(pak.messages.empty());
    }
}

TEST_F(Safety, BeginLineLongerThanItsBoundIsText) {
    // A name of a megabyte: no file, and the body after it is still found.
    writeFile("long.uue", "begin 644 " + std::string(1 << 20, 'n') + "\r\n" + kCatUU + "\r\n`\r\nend\r\n" + body("after"));
    EXPECT_EQ(decodeFile("long.uue"), ResultDone);
    EXPECT_EQ(pak.messages, (std::vector<RaisedMessage>{{MsgDecodeFile, "after"}}));
    EXPECT_EQ(readFile("after"), "Cat");
    // Within the bound, a long name is kept whole.
    std::string name(200, 'k');
    writeFile("kept.uue", body(name));
    EXPECT_EQ(decodeFile("kept.uue"), ResultDone);
    EXPECT_EQ(readFile(name), "Cat");
}

// A body that stops short of its end: the old file of its name stays, the decoded part is kept
// beside it; where there was no old file, none appears under the name.
TEST_F(Safety, FailedDecodeLeavesTheOldFileWhole) {
    writeFile("short.uue", "begin 644 old.txt\r\n" + kCatUU + "\r\n");
    writeFile("old.txt", "old contents");
    EXPECT_EQ(decodeFile("short.uue"), ResultNotFound);
    EXPECT_EQ(readFile("old.txt"), "old contents");
    EXPECT_EQ(readFile("old.txt.partial"), "Cat");
    writeFile("fresh.uue", "begin 644 new.txt\r\n" + kCatUU + "\r\n");
    EXPECT_EQ(decodeFile("fresh.uue"), ResultNotFound);
    EXPECT_FALSE(fs::exists("new.txt"));
    EXPECT_TRUE(test::temporaryFiles().empty());
}

TEST_F(Safety, KillDuringADecodeLeavesTheOldFileWhole) {
    const std::string data = test::randomBytes(45 * 40, 8);
    writeFile("REPORT.DOC", data);
    ASSERT_EQ(encodeFile("REPORT.DOC", "", 10), ResultDone);
    fs::remove("REPORT.DOC");
    for (bool existed : {true, false}) {
        SCOPED_TRACE(existed ? "over an old file" : "no old file");
        if (existed) writeFile("REPORT.DOC", "old contents");
        // The process is killed while it is inside the body, between two parts.
        std::string outcome = inChild([&] {
            pak.in = "REPOR1.UUE";
            pak.handler = [](std::int16_t number, std::string&) -> std::int16_t {
                if (number == MsgNextPart) ::raise(SIGKILL);
                return 0;
            };
            return std::to_string(decode(pak, opener));
        });
        EXPECT_EQ(outcome, "killed");
        if (existed)
            EXPECT_EQ(readFile("REPORT.DOC"), "old contents");
        else
            EXPECT_FALSE(fs::exists("REPORT.DOC"));
        fs::remove("REPORT.DOC");
    }
    // The same decode, not killed, gives the data.
    EXPECT_EQ(decodeFile("REPOR1.UUE"), ResultDone);
    EXPECT_EQ(readFile("REPORT.DOC"), data);
}

// Decodes 100,000 bytes into a directory whose disk fills after `limit`: the old file stays, what
// fitted is kept aside, and the result says the write failed.
std::string decodeOntoAFullDisk(const std::string& text, std::size_t limit) {
    test::ScriptedInstance pak;
    pak.in = text;
    test::RecordingOpener opener;
    std::int16_t result = decode(pak, opener);
    std::string old = readFile("big.bin");
    std::error_code ec;
    auto kept = fs::file_size("big.bin.partial", ec);
    bool keptSome = !ec && kept <= limit;
    return std::to_string(result) + " " + old + " " + (keptSome ? "kept" : "not kept");
}

class FullDisk : public Safety {
protected:
    void SetUp() override {
        Safety::SetUp();
        writeFile("big.bin", test::randomBytes(100000, 9));
        ASSERT_EQ(encodeFile("big.bin", "", 0), ResultDone);
        text = (fs::current_path() / "big.UUE").string();
        fs::create_directories("disk");
        writeFile("disk/big.bin", "old");
    }
    std::string text;
};

TEST_F(FullDisk, OnASmallTmpfs) {
    std::string outcome = inChild([&] {
        // A mount of this process's own, gone with it.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("skip: no mount namespace here");
        std::string old = readFile("disk/big.bin");
        if (::mount("tmpfs", "disk", "tmpfs", 0, "size=32k") != 0) return std::string("skip: cannot mount a tmpfs");
        fs::current_path("disk");
        writeFile("big.bin", old);
        return decodeOntoAFullDisk(text, 32768);
    });
    if (outcome.starts_with("skip: ")) GTEST_SKIP() << outcome.substr(6);
    EXPECT_EQ(outcome, std::to_string(ResultOpenFailed) + " old kept");
}

TEST_F(FullDisk, ByAFileSizeLimit) {
    std::string outcome = inChild([&] {
        // Writes past the limit fail (EFBIG) as on a full disk.
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{32768, 32768};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        fs::current_path("disk");
        return decodeOntoAFullDisk(text, 32768);
    });
    EXPECT_EQ(outcome, std::to_string(ResultOpenFailed) + " old kept");
}

// Parts past 999 are named in the same way and read back: 999, 1000, 1001 and 1300 parts of one
// line each.
TEST_F(Safety, ManyPartsEncodeAndDecodeBothWays) {
    const struct {
        int parts;
        const char* last;
    } cases[] = {{999, "REP999.UUE"}, {1000, "RE1000.UUE"}, {1001, "RE1001.UUE"}, {1300, "RE1300.UUE"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parts);
        fs::create_directories("enc");
        fs::create_directories("dec");
        const std::string data = test::randomBytes(45 * static_cast<std::size_t>(c.parts), c.parts);
        writeFile("enc/REPORT.DOC", data);
        ASSERT_EQ(encodeFile("enc/REPORT.DOC", "", 1), ResultDone);
        ASSERT_EQ(encoded.size(), static_cast<std::size_t>(c.parts));
        EXPECT_EQ(encoded.back().text, std::string("enc/") + c.last);
        EXPECT_EQ(test::filesIn("enc").size(), static_cast<std::size_t>(c.parts) + 1);
        fs::current_path("dec");
        EXPECT_EQ(decodeFile("../enc/REPOR1.UUE", TypeUU), ResultDone);
        EXPECT_EQ(readFile("REPORT.DOC"), data);
        EXPECT_EQ(pak.messages.size(), static_cast<std::size_t>(c.parts)); // one begin, then each next part
        EXPECT_EQ(pak.messages.back(), (RaisedMessage{MsgNextPart, std::string("../enc/") + c.last}));
        fs::current_path("..");
        fs::remove_all("enc");
        fs::remove_all("dec");
    }
}

// A name that ends in digits runs its part numbers into those digits: LOG24 gives LOG21 ... LOG29,
// then LOG10 (where LOG30 is looked for) and later LOG21 again over the first part. Such a split is
// refused before any file is written; one that stays clear of its digits is encoded and decodes.
TEST_F(Safety, PartNamesThatWouldClashAreRefusedBeforeAnythingIsWritten) {
    const struct {
        const char* input;
        const char* reply; // the handler's name for the first part; empty: keep the default
        int parts;
        const char* refused; // empty: the split is sound
    } cases[] = {
        {"LOG24.TXT", "", 30, "LOG10.UUE"}, // not found from LOG29, and LOG21 would come back
        {"LOG24.TXT", "", 9, ""},           // LOG21 ... LOG29 follow one another
        {"REPORT.DOC", "OUT9.UUE", 12, "OUT9.UUE"}, // part 9 would replace the first
        {"REPORT.DOC", "MAIL.UUE", 12, ""},         // MAI2 ... MA12 after a name without a number
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.input) + " " + c.reply + " " + std::to_string(c.parts));
        fs::create_directories("enc");
        fs::current_path("enc");
        const std::string data = test::randomBytes(45 * static_cast<std::size_t>(c.parts), 7);
        writeFile(c.input, data);
        test::ScriptedInstance enc;
        enc.in = c.input;
        enc.lines = 1;
        enc.codecType = TypeUU;
        const std::string reply = c.reply;
        enc.handler = [&](std::int16_t number, std::string& text) -> std::int16_t {
            if (number == MsgEncodeFile && enc.messages.size() == 1 && !reply.empty()) text = reply;
            return 0;
        };
        const std::int16_t result = encode(enc);
        if (*c.refused) {
            EXPECT_EQ(result, ResultOpenFailed);
            EXPECT_EQ(enc.messages.back(), (RaisedMessage{MsgPartNameRefused, c.refused}));
            EXPECT_EQ(test::filesIn("."), std::vector<std::string>{c.input}); // nothing written
        } else {
            ASSERT_EQ(result, ResultDone);
            EXPECT_EQ(test::filesIn(".").size(), static_cast<std::size_t>(c.parts) + 1);
            fs::remove(c.input);
            // The part after a first name without a number is not found from it: the program names it.
            pak.handler = [](std::int16_t number, std::string& text) -> std::int16_t {
                if (number == MsgPartMissing && text == "MAIL.UUE") text = "MAI2.UUE";
                return 0;
            };
            EXPECT_EQ(decodeFile(reply.empty() ? enc.messages.front().text : reply, TypeUU), ResultDone);
            EXPECT_EQ(readFile(c.input), data);
        }
        fs::current_path("..");
        fs::remove_all("enc");
    }
}

// Tiny XX files, whose every character UU has too, decode as XX under AutoDetect, whatever the
// text's name; only where the lines tell nothing does the name decide.
TEST_F(Safety, AutoDetectTellsTinyXxFromUu) {
    for (std::size_t size : {0u, 1u, 2u, 3u}) {
        for (const char* textName : {"tiny.xxe", "tiny.txt"}) {
            SCOPED_TRACE(std::to_string(size) + " bytes in " + textName);
            const std::string data = test::randomBytes(size, static_cast<unsigned>(size + 20)).substr(0, size);
            writeFile("tiny.bin", data);
            ASSERT_EQ(encodeFile("tiny.bin", textName, 0, TypeXX), ResultDone);
            fs::remove("tiny.bin");
            EXPECT_EQ(decodeFile(textName), ResultDone);
            EXPECT_EQ(readFile("tiny.bin"), data);
        }
    }
    // "2AB" (4 bytes in XX, 18 in UU) fits neither codec's length character, and a blank
    // zero-length line is zero in both.
    for (const char* textName : {"odd.xxe", "odd.uue"}) {
        SCOPED_TRACE(textName);
        writeFile(textName, "begin 644 odd.bin\r\n2AB\r\n \r\nend\r\n");
        EXPECT_EQ(decodeFile(textName), ResultDone);
        EXPECT_EQ(fs::file_size("odd.bin"), std::string(textName) == "odd.xxe" ? 4u : 18u);
    }
}

} // namespace
} // namespace linepak
