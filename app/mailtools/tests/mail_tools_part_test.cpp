// The mail tools in the main window: every entry point on real files of the scratch drive C:.
#include <fcntl.h>
#include <sys/resource.h>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include <QApplication>
#include <QListWidget>

#include <gtest/gtest.h>

#include "frm_opensave_fixture.h"
#include "mailtools/breakup.h"
#include "mailtools/mail_tools_part.h"
#include "ui/common_look.h"
#include "ui/label.h"

namespace kvml::testing {
namespace {

namespace fs = std::filesystem;

// The seed is a copy that moves on with each byte, and unsigned arithmetic wraps, so the same size
// and seed give the same bytes on every run. A test can therefore compare a rebuilt file with the
// data it kept.
std::string bytes(std::size_t size, unsigned seed) {
    std::string data(size, '\0');
    for (char& c : data) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
    return data;
}

// Drives the main window as a user would, with C:\MAIL as the current directory. Answers to
// message and input boxes are queued on the script before the action that shows them, in the order
// the boxes appear. The script also records the boxes and the command lines started, and the tests
// read these back through messages() and starts().
class MailToolsTest : public MainWindowTest {
protected:
    // The base class comes first, since the scratch drive and the window used here are its own.
    // The directory must exist before the browser is pointed at it.
    void SetUp() override {
        MainWindowTest::SetUp();
        fs::create_directories(c / "MAIL");
        QApplication::processEvents();
        browserPart().setDirectoryListPath("C:\\MAIL");
    }

    MailToolsPart& mail() const { return *window->part<MailToolsPart>(); }
    void select(const std::string& name) { browserPart().setFileNameBox(name); }
    // The drop is given the full path, but the list shows only the name. The file need not exist
    // to be listed.
    void dropSelected(const std::string& name) {
        select(name);
        centre().lstDrop_DragDrop("C:\\MAIL\\" + name, false);
    }
    QStringList dropList() const {
        QStringList names;
        for (int i = 0; i < centre().lstDrop->count(); ++i) names << centre().lstDrop->item(i)->text();
        return names;
    }
    // Holds everything shown since the test began, as "text | title", so a test with several
    // commands compares only the last entries.
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const auto& box : script.messageBoxes()) texts.push_back(box.text + " | " + box.title);
        return texts;
    }
    std::vector<std::string> starts() const {
        std::vector<std::string> lines;
        for (const auto& start : script.starts()) lines.push_back(start.commandLine);
        return lines;
    }
    // Leaves REPORT.ZIP in place beside its pieces, and one input box and one "Done" message in
    // the script's record, which the callers' counts must include. Both answers are queued before
    // the command runs, so no earlier answer may still be waiting.
    void breakupReport(const std::string& data) {
        writeFile(c / "MAIL" / "REPORT.ZIP", data);
        select("REPORT.ZIP");
        script.AnswerInput("27000");
        script.Answer(basic::Button::Ok);
        browserPart().Image1_MouseUp(7);
    }
};

TEST_F(MailToolsTest, BreakupAsksTheSizeAndWritesThePieces) {
    const std::string data = bytes(100000, 1);
    breakupReport(data);
    ASSERT_EQ(script.inputBoxes().size(), 1u);
    EXPECT_EQ(script.inputBoxes()[0].prompt, "Approximate size for each piece of the broken up UUE or text file?");
    EXPECT_EQ(script.inputBoxes()[0].title, "How small?");
    EXPECT_EQ(script.inputBoxes()[0].defaultText, "27000");
    EXPECT_EQ(messages(), std::vector<std::string>{"Done | KV Marlin"});
    // A piece is full once it holds 27000 - 58 - 10 = 26,932 bytes, 10 being the length of the
    // name. Blocks of 500 bytes reach that at 54 blocks, or 27,000 bytes; three such pieces leave
    // 19,000 bytes for the fourth.
    for (const char* piece : {"REPORT.#01", "REPORT.#02", "REPORT.#03", "REPORT.#04"})
        EXPECT_TRUE(fs::exists(c / "MAIL" / piece)) << piece;
    EXPECT_EQ(browserPart().fileNameBox(), "");
    EXPECT_TRUE(script.problems().empty());

    // A pattern in the box, or a cancelled size, ends the command without a word.
    select("*.zip");
    browserPart().Image1_MouseUp(7);
    select("REPORT.ZIP");
    script.CancelInput();
    browserPart().Image1_MouseUp(7);
    // One box from the first breakup and one from the cancelled size: the pattern did not even get
    // as far as the question.
    EXPECT_EQ(script.inputBoxes().size(), 2u);
    EXPECT_EQ(script.messageBoxes().size(), 1u);
    EXPECT_TRUE(script.problems().empty());
}

TEST_F(MailToolsTest, TheFixMergeRebuildsPiecesDroppedInOrder) {
    const std::string data = bytes(100000, 2);
    breakupReport(data);
    // With the source gone, the REPORT.ZIP compared below can only come from the merge.
    fs::remove(c / "MAIL" / "REPORT.ZIP");
    browserPart().Image1_MouseUp(8);
    EXPECT_EQ(centre().Label8[2].caption(), "Fix file - Drop in");
    EXPECT_TRUE(centre().picDropList->isVisible());
    EXPECT_TRUE(centre().lblDropMerge->isVisible());
    for (const char* piece : {"REPORT.#01", "REPORT.#02", "REPORT.#03", "REPORT.#04"}) dropSelected(piece);
    EXPECT_EQ(dropList(), (QStringList{"REPORT.#01", "REPORT.#02", "REPORT.#03", "REPORT.#04"}));
    EXPECT_FALSE(fs::exists(program / "kvmlist.dat"));  // the merge modes keep to the window's list
    script.Answer(basic::Button::Ok);
    script.Answer(basic::Button::Ok);
    mail().lblDropMerge_Click();
    // The first "Done" belongs to the breakup that made the pieces; the two answers queued above
    // are for the other two boxes.
    EXPECT_EQ(messages(), (std::vector<std::string>{"Done | KV Marlin", "  Filename: REPORT.ZIP | KV Marlin",
                                                    "   Done. | KV Marlin"}));
    EXPECT_EQ(readFile(c / "MAIL" / "REPORT.ZIP"), data);
    EXPECT_TRUE(dropList().isEmpty());
    EXPECT_FALSE(centre().picDropList->isVisible());
    EXPECT_FALSE(centre().lblDropMerge->isVisible());
    EXPECT_TRUE(script.problems().empty());
}

TEST_F(MailToolsTest, PiecesOutOfOrderAreOfferedInNumberOrder) {
    const std::string data = bytes(100000, 3);
    for (const basic::Button answer : {basic::Button::Yes, basic::Button::No}) {
        breakupReport(data);
        fs::remove(c / "MAIL" / "REPORT.ZIP");
        browserPart().Image1_MouseUp(8);
        for (const char* piece : {"REPORT.#02", "REPORT.#01", "REPORT.#03", "REPORT.#04"}) dropSelected(piece);
        // The question about the order comes first, then the file name and the closing message.
        // That is why the question is looked up third from the end.
        script.Answer(answer);
        script.Answer(basic::Button::Ok);
        script.Answer(basic::Button::Ok);
        mail().lblDropMerge_Click();
        const auto boxes = script.messageBoxes();
        ASSERT_GE(boxes.size(), 3u);
        const auto& check = boxes[boxes.size() - 3];
        EXPECT_EQ(check.title, "Pieces out of order");
        EXPECT_EQ(check.style, basic::kYesNo + basic::kExclamation);
        EXPECT_NE(check.text.find("not listed in number order"), std::string::npos);
        const std::string merged = readFile(c / "MAIL" / "REPORT.ZIP");
        // Yes sorts the pieces before joining. No joins them as listed: bytes 27,000 to 53,999
        // from piece 2, then the first 27,000 from piece 1, then the rest from 54,000 on. Piece 4
        // is last either way, so the surplus byte is dropped from the right piece.
        if (answer == basic::Button::Yes)
            EXPECT_EQ(merged, data);
        else
            EXPECT_EQ(merged, data.substr(27000, 27000) + data.substr(0, 27000) + data.substr(54000));
    }
    EXPECT_TRUE(script.problems().empty());
}

TEST_F(MailToolsTest, AFixMergeWithoutBeginLineKeepsTheList) {
    // The text does not start with the breakup marker, so the Fix merge treats it as a UUE part.
    writeFile(c / "MAIL" / "notes.txt", "nothing encoded\r\n");
    browserPart().Image1_MouseUp(8);
    dropSelected("notes.txt");
    script.Answer(basic::Button::Ok);
    mail().lblDropMerge_Click();
    EXPECT_EQ(messages(), std::vector<std::string>{"   No begin statement found. | No begin"});
    EXPECT_TRUE(fs::exists(c / "MAIL" / "merged.uue"));
    EXPECT_EQ(dropList(), QStringList{"notes.txt"});

    // UUE parts with their begin line: it is shown, merged.uue is done and the list empties.
    const std::string line(60, 'A');
    writeFile(c / "MAIL" / "p1", "begin 644 x.bin\r\nM" + line + "\r\n");
    writeFile(c / "MAIL" / "p2", "M" + line + "\r\n`\r\nend\r\n");
    // Choosing the merge again empties the list that the failed attempt kept, so notes.txt is not
    // joined in front of p1.
    browserPart().Image1_MouseUp(8);
    EXPECT_TRUE(dropList().isEmpty());
    dropSelected("p1");
    dropSelected("p2");
    script.Answer(basic::Button::Ok);
    script.Answer(basic::Button::Ok);
    mail().lblDropMerge_Click();
    EXPECT_EQ(messages().back(), "   merged.uue is done. | UUEs merged");
    EXPECT_EQ(messages()[messages().size() - 2], "begin 644 x.bin | KV Marlin");
    EXPECT_EQ(readFile(c / "MAIL" / "merged.uue"), "begin 644 x.bin\r\nM" + line + "\r\nM" + line + "\r\n`\r\nend\r\n");
    EXPECT_TRUE(dropList().isEmpty());
    EXPECT_TRUE(script.problems().empty());
}

TEST_F(MailToolsTest, TextAndMimeMergesFromTheFileMenu) {
    writeFile(program / "kvmuue.dat", "old");
    writeFile(c / "MAIL" / "a.txt", "one");
    // One file lacks its final line end and the other has LF alone; both lines must come out with
    // CR LF.
    writeFile(c / "MAIL" / "b.txt", "two\n");
    menuItem({"&File", "&Merge text files"})->trigger();
    EXPECT_EQ(centre().Label8[2].caption(), "Merge - Drop in");
    EXPECT_FALSE(fs::exists(program / "kvmuue.dat"));
    EXPECT_TRUE(centre().lblDropMerge->isVisible());
    dropSelected("a.txt");
    dropSelected("b.txt");
    script.Answer(basic::Button::Ok);
    mail().lblDropMerge_Click();
    EXPECT_EQ(readFile(c / "MAIL" / "merged.txt"), "one\r\ntwo\r\n");
    EXPECT_EQ(messages(), std::vector<std::string>{"   merged.txt is done. | Uncompressed"});
    // A text merge leaves its list filled, unlike a Fix merge that succeeds. The list is emptied
    // when the next merge is chosen.
    EXPECT_EQ(dropList(), (QStringList{"a.txt", "b.txt"}));

    menuItem({"&File", "MIME &external support", "MIME &merge"})->trigger();
    EXPECT_EQ(centre().Label8[2].caption(), "64 merge- Drop in");
    EXPECT_TRUE(dropList().isEmpty());
    dropSelected("a.txt");
    script.Answer(basic::Button::Ok);
    mail().lblDropMerge_Click();
    EXPECT_EQ(readFile(c / "MAIL" / "merged.mme"), "one\r\n");
    EXPECT_EQ(messages().back(), "   merged.mme is done. | Uncompressed");
    EXPECT_TRUE(script.problems().empty());
}

TEST_F(MailToolsTest, TheCloseMarkHidesTheWindowAndTheMergeLabel) {
    browserPart().Image1_MouseUp(8);
    // No file of this name exists; only the list matters here, and closing the window must not
    // empty it.
    dropSelected("x");
    centre().lblDropClose_MouseDown();
    EXPECT_FALSE(centre().picDropList->isVisible());
    EXPECT_FALSE(centre().lblDropMerge->isVisible());
    EXPECT_EQ(dropList(), QStringList{"x"});
}

TEST_F(MailToolsTest, UueCommandsStartZiridev) {
    writeFile(c / "MAIL" / "REPORT.UUE", "Subject: x\r\nbegin 644 REPORT.DOC\r\n`\r\nend\r\n");
    select("REPORT.DOC");
    browserPart().Image1_MouseUp(9);
    select("REPORT.UUE");
    // Only the decode shows a box, the name from the file's begin line, so one answer serves both
    // commands.
    script.Answer(basic::Button::Ok);
    browserPart().Image1_MouseUp(10);
    EXPECT_EQ(messages(), std::vector<std::string>{" REPORT.DOC | KV Marlin"});
    EXPECT_EQ(starts(), (std::vector<std::string>{"C:\\Kvprog\\System\\ziridev \"$%C:\\MAIL\\REPORT.DOC\"",
                                                  "C:\\Kvprog\\System\\ziridev \"C:\\MAIL\\REPORT.UUE\""}));
    // In a drive's root the path has one backslash.
    browserPart().setDirectoryListPath("C:\\");
    select("NAME.EXT");
    browserPart().Image1_MouseUp(9);
    EXPECT_EQ(starts().back(), "C:\\Kvprog\\System\\ziridev \"$%C:\\NAME.EXT\"");
    EXPECT_TRUE(script.problems().empty());
}

TEST_F(MailToolsTest, MimeCommandsAndTheirMissingPrograms) {
    writeFile(c / "MAIL" / "REPORT.DOC", "text");
    select("REPORT.DOC");
    script.Answer(basic::Button::Ok);
    menuItem({"&File", "MIME &external support", "MIME &encode"})->trigger();
    // The failure is set for this exact command line, so the text must match what the encode
    // builds, quotes included. It is set after the first encode, which therefore succeeds.
    script.FailStart("mpack -s \"REPORT.DOC\" -o \"REPORT.mme\" \"REPORT.DOC\"");
    script.Answer(basic::Button::Ok);
    select("REPORT.DOC");  // the refresh after a command empties the box
    menuItem({"&File", "MIME &external support", "MIME &encode"})->trigger();
    select("REPORT.mme");
    script.Answer(basic::Button::Ok);
    menuItem({"&File", "MIME &external support", "MIME &decode"})->trigger();
    script.FailStart("munpack.exe \"REPORT.mme\"");
    script.Answer(basic::Button::Ok);
    select("REPORT.mme");
    menuItem({"&File", "MIME &external support", "MIME &decode"})->trigger();
    EXPECT_EQ(messages(),
              (std::vector<std::string>{
                  "    REPORT.mme has been created. | KV Marlin",
                  "    MPACK.EXE was not found in a path set directory. Copy it to your windows directory or rerun this "
                  "programs setup program. | KV Marlin",
                  "   Done. | unMIMEed",
                  "    MUNPACK.EXE was not found in a path set directory. Copy it to your windows directory or rerun this "
                  "programs setup program. | KV Marlin"}));
    // Each problem is reported as a failure of its own, so the output names them all.
    for (const std::string& problem : script.problems()) ADD_FAILURE() << problem;
}

TEST_F(MailToolsTest, ExtractionCountsTheFilesOfALog) {
    // "hello" comes before the begin line and is dropped, while "bye" is among the items after the
    // end line and is kept.
    writeFile(c / "MAIL" / "online.log", "hello\r\nbegin 644 a\r\n#86)C\r\n`\r\nend\r\nbye\r\n");
    select("online.log");
    script.Answer(basic::Button::Ok);
    browserPart().Image1_MouseUp(11);
    EXPECT_EQ(messages(), std::vector<std::string>{"   Done. 1 files extracted. | KV Marlin"});
    EXPECT_EQ(readFile(c / "MAIL" / "A.uue"), "begin 644 a\r\n#86)C\r\n`\r\nend\r\nbye\r\n");
    EXPECT_TRUE(script.problems().empty());
}

// Watches a named pipe for a reader: a tool that opens it to read would wait there for a writer
// for ever, so the watch lets it go on (it reads an empty pipe) and notes that it waited.
class PipeWatch {
public:
    // The thread starts while the members are being set up and uses the others at once, so thread_
    // must stay the last one declared.
    explicit PipeWatch(const fs::path& pipe) : pipe_(pipe), thread_([this] { watch(); }) {}
    // The thread must be joined before it is destroyed, or the program would be terminated. The
    // wait is short, as the loop looks at the flag every few milliseconds.
    ~PipeWatch() {
        stop_ = true;
        thread_.join();
    }
    bool readerWaited() const { return waited_; }

private:
    void watch() {
        while (!stop_) {
            // Opening to write without waiting succeeds only while a reader has the pipe open.
            const int fd = ::open(pipe_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                // The flag is never taken back, so once a tool has waited on the pipe every later
                // check fails too; the first failure names the tool at fault.
                waited_ = true;
                ::close(fd);
            }
            // A reader that waits in its open is met by a later round, however long the pause; one
            // that opens and closes the pipe without waiting could slip through between two
            // rounds.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    fs::path pipe_;
    std::atomic<bool> stop_{false}, waited_{false};
    std::thread thread_;
};

TEST_F(MailToolsTest, ANamedPipeIsNoInputOfAnyTool) {
    const fs::path pipe = c / "MAIL" / "pipe.uue";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const PipeWatch watch(pipe);
    // Run after each tool. The pipe must also still be a pipe, not replaced by an ordinary file of
    // the same name.
    const auto tried = [&](const char* tool) {
        EXPECT_FALSE(watch.readerWaited()) << tool << " opened the pipe to read";
        EXPECT_TRUE(fs::is_fifo(pipe)) << tool;
    };

    select("pipe.uue");
    script.Answer(basic::Button::Ok);
    browserPart().Image1_MouseUp(11);
    tried("the extraction");
    EXPECT_EQ(messages().back(), "   Done. 0 files extracted. | KV Marlin");

    select("pipe.uue");
    script.AnswerInput("100");
    script.Answer(basic::Button::Ok);
    script.Answer(basic::Button::Ok);
    browserPart().Image1_MouseUp(7);
    tried("the breakup");
    // Another box follows the error, so the error is the last but one, and two answers were
    // queued.
    EXPECT_EQ(messages()[messages().size() - 2], "Path/File access error | KV Marlin");

    select("pipe.uue");
    script.Answer(basic::Button::Ok);
    browserPart().Image1_MouseUp(10);
    tried("the UUE decode");

    const struct {
        std::function<void()> start;
        std::string shown;
    } merges[] = {{[&] { browserPart().Image1_MouseUp(8); }, "   No begin statement found. | No begin"},
                  {[&] { menuItem({"&File", "&Merge text files"})->trigger(); }, "   merged.txt is done. | Uncompressed"},
                  {[&] { menuItem({"&File", "MIME &external support", "MIME &merge"})->trigger(); },
                   "   merged.mme is done. | Uncompressed"}};
    // The merges pass over the input they cannot read and end with their usual message. Each start
    // empties the list, so the pipe left there by the merge before is not listed twice.
    for (const auto& merge : merges) {
        merge.start();
        dropSelected("pipe.uue");
        script.Answer(basic::Button::Ok);
        mail().lblDropMerge_Click();
        tried(merge.shown.c_str());
        EXPECT_EQ(messages().back(), merge.shown);
    }
    // No temporary file is left behind.
    for (const auto& entry : fs::directory_iterator(c / "MAIL"))
        EXPECT_FALSE(entry.path().filename().string().starts_with('.')) << entry.path();
    EXPECT_TRUE(script.problems().empty());
}

// A limit on the size of the files the process writes: a write past it fails as on a full disk.
class FileSizeLimit {
public:
    // Only the soft limit is lowered. The hard one stays as it was, so the destructor may raise
    // the soft limit again without special rights. The limit holds for the whole process, so an
    // object of this class should live only around the command under test.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        signal_ = ::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
        const rlimit limit{bytes, before_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is lifted before the signal's old handling returns. In the other order a write in
    // between could still run into the limit and end the process.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        ::signal(SIGXFSZ, signal_);
    }

private:
    rlimit before_{};
    sighandler_t signal_;
};

TEST_F(MailToolsTest, AMergeThatCannotWriteItsOutputSaysSoAndKeepsTheOldFile) {
    std::string text;
    // Each line is 63 bytes with its CR LF, so 2,000 of them make 126,000 bytes, far over the
    // limit of 20,000 set below.
    for (int i = 0; i < 2000; ++i) text += "M" + std::string(60, 'A') + "\r\n";
    writeFile(c / "MAIL" / "p1", "begin 644 x.bin\r\n" + text);
    writeFile(c / "MAIL" / "p2", text + "`\r\nend\r\n");
    breakupReport(bytes(100000, 4));
    const std::vector<std::string> pieces{"REPORT.#01", "REPORT.#02", "REPORT.#03", "REPORT.#04"};
    const struct {
        std::function<void()> start;
        std::vector<std::string> listed;
        std::string output;
        std::vector<std::string> shown;  // the last messages
    } merges[] = {
        {[&] { browserPart().Image1_MouseUp(8); }, pieces, "REPORT.ZIP",
         {"  Filename: REPORT.ZIP | KV Marlin", "Disk full | KV Marlin"}},
        {[&] { browserPart().Image1_MouseUp(8); }, {"p1", "p2"}, "merged.uue",
         {"begin 644 x.bin | KV Marlin", "Disk full | KV Marlin"}},
        {[&] { menuItem({"&File", "&Merge text files"})->trigger(); }, {"p1", "p2"}, "merged.txt", {"Disk full | KV Marlin"}},
        {[&] { menuItem({"&File", "MIME &external support", "MIME &merge"})->trigger(); }, {"p1", "p2"}, "merged.mme",
         {"Disk full | KV Marlin"}},
    };
    for (const auto& merge : merges) {
        SCOPED_TRACE(merge.output);
        writeFile(c / "MAIL" / merge.output, "what was there");
        merge.start();
        for (const std::string& name : merge.listed) dropSelected(name);
        // The expected messages also give the number of boxes, so one answer is queued for each.
        for (std::size_t i = 0; i < merge.shown.size(); ++i) script.Answer(basic::Button::Ok);
        {
            // The limit covers the merge alone and ends with this block, before the results are
            // read and the next round writes its files.
            const FileSizeLimit full(20000);
            mail().lblDropMerge_Click();
        }
        const std::vector<std::string> shown = messages();
        ASSERT_GE(shown.size(), merge.shown.size());
        EXPECT_EQ(std::vector<std::string>(shown.end() - static_cast<std::ptrdiff_t>(merge.shown.size()), shown.end()), merge.shown);
        EXPECT_EQ(readFile(c / "MAIL" / merge.output), "what was there");
        // A merge that failed keeps its list, even the Fix merge that would empty it on success.
        EXPECT_EQ(dropList().size(), static_cast<int>(merge.listed.size()));  // to try again
    }
    for (const auto& entry : fs::directory_iterator(c / "MAIL"))
        EXPECT_FALSE(entry.path().filename().string().starts_with('.')) << entry.path();
    EXPECT_TRUE(script.problems().empty());
}

TEST_F(MailToolsTest, AnExtractionThatCannotWriteItsFilesSaysSo) {
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "M" + std::string(60, 'A') + "\r\n";
    // The three dots fill the places of the items after the first end line, so the second begin
    // line starts B.uue instead of being added to A.uue.
    writeFile(c / "MAIL" / "online.log", "hello\r\nbegin 644 a\r\n" + text + "`\r\nend\r\n.\r\n.\r\n.\r\n" +
                                              "begin 644 b\r\n" + text + "`\r\nend\r\n");
    writeFile(c / "MAIL" / "A.uue", "what was there");
    select("online.log");
    script.Answer(basic::Button::Ok);
    script.Answer(basic::Button::Ok);
    {
        const FileSizeLimit full(20000);
        browserPart().Image1_MouseUp(11);
    }
    // One message for the error met twice, then the count.
    EXPECT_EQ(messages(), (std::vector<std::string>{"Disk full | KV Marlin", "   Done. 2 files extracted. | KV Marlin"}));
    // The count of 2 is of the texts found, not of files written: the old A.uue is untouched and
    // B.uue was never put in place.
    EXPECT_EQ(readFile(c / "MAIL" / "A.uue"), "what was there");
    EXPECT_FALSE(fs::exists(c / "MAIL" / "B.uue"));
    // The iterator leaves out the entries "." and "..", so a name with a leading dot can only be a
    // leftover temporary file.
    for (const auto& entry : fs::directory_iterator(c / "MAIL"))
        EXPECT_FALSE(entry.path().filename().string().starts_with('.')) << entry.path();
    EXPECT_TRUE(script.problems().empty());
}

}  // namespace
}  // namespace kvml::testing

int main(int argc, char** argv) {
    // Qt reads the platform when the application object is made, so the choice must come before
    // it. A platform already set in the environment is kept, which lets the tests be watched on a
    // real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // Widgets can be made only while an application object exists, so one is set up here for all
    // the tests and lives until they have run.
    QApplication app(argc, argv);
    ui::applyApplicationLook();
    return RUN_ALL_TESTS();
}
