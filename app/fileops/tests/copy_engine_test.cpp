#include "fileops/copy_engine.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>

#include "file_ops_fixture.h"
#include "fileops/copy_drop.h"
#include "fileops/file_ops_support.h"
#include "fileops/grab_bag.h"

extern char** environ;

namespace kvml {
namespace {

using testing::Lines;

// The real install copy, whose first `failures` writes fail with `error`; it counts its calls.
struct FlakyInstall {
    int error = ENOSPC;
    // Counts down over writes and carries on across calls: with 2, the first attempt and its
    // repetition both fail; with 1, the repetition succeeds.
    int failures = 0;
    int calls = 0;

    InstallFunction function() {
        return [this](std::string_view sourceDirectory, std::string_view destinationDirectory,
                      std::string_view sourceName, std::string_view destinationName,
                      const winapi::InstallOptions& given) {
            ++calls;
            winapi::InstallOptions options = given;
            options.write = [this](int fd, const void* data, std::size_t size) -> ssize_t {
                if (failures > 0) {
                    --failures;
                    errno = error;
                    return -1;
                }
                return ::write(fd, data, size);
            };
            return winapi::installFile(sourceDirectory, destinationDirectory, sourceName, destinationName, options);
        };
    }
};

class CopyEngineTest : public testing::FileOps {
protected:
    void SetUp() override {
        FileOps::SetUp();
        writeFile(docs() / "report.doc", "the report");
        std::filesystem::create_directories(d / "Backup");
    }

    static constexpr const char* kDiskFull = "Please insert another disk.";

    // Must be declared before engine: members are initialized in order of declaration, and the
    // engine's initializer calls flaky.function().
    FlakyInstall flaky;
    CopyEngine engine{copyHost, flaky.function()};
};

TEST_F(CopyEngineTest, CopiesAndShowsBothPathsWithTheHourglass) {
    // One directory is given without a closing backslash and one with it; the logged paths show a
    // single separator in both cases.
    EXPECT_TRUE(engine.copy("C:\\Docs", "D:\\Backup\\", "report.doc", "Copy.doc"));
    EXPECT_EQ(readFile(d / "Backup" / "Copy.doc"), "the report");
    EXPECT_EQ(copyHost.log, (Lines{"pointer 11", "C:\\Docs\\report.doc -> D:\\Backup\\Copy.doc", "pointer 0"}));
    EXPECT_EQ(flaky.calls, 1);
    EXPECT_TRUE(script.events().empty());
}

TEST_F(CopyEngineTest, AMissingSourceIsReportedAndNothingIsCopied) {
    script.Answer(basic::Button::Ok);
    EXPECT_FALSE(engine.copy("C:\\Docs", "D:\\Backup", "gone.doc", "gone.doc"));
    ASSERT_EQ(script.messageBoxes().size(), 1u);
    const auto box = script.messageBoxes()[0];
    EXPECT_EQ(box.text, "Error occurred while attempting to copy file.  Could not locate file: \"C:\\Docs\\gone.doc\"");
    EXPECT_EQ(box.style, 64);
    EXPECT_EQ(box.title, "SETUP");
    EXPECT_EQ(flaky.calls, 1);  // the install's own open finds nothing, before it writes anything
    EXPECT_FALSE(std::filesystem::exists(d / "Backup" / "gone.doc"));
    EXPECT_EQ(copyHost.log.back(), "pointer 0");
}

TEST_F(CopyEngineTest, AFullDiskAsksForAnotherDiskAndCopiesAgainAfterOk) {
    flaky.failures = 1;
    script.Answer(basic::Button::Ok);
    EXPECT_TRUE(engine.copy("C:\\Docs", "D:\\Backup", "report.doc", "report.doc"));
    EXPECT_EQ(readFile(d / "Backup" / "report.doc"), "the report");
    ASSERT_EQ(script.messageBoxes().size(), 1u);
    const auto box = script.messageBoxes()[0];
    EXPECT_EQ(box.text, kDiskFull);
    EXPECT_EQ(box.style, 49);
    EXPECT_EQ(box.title, "Disk full");
    // The first call fails on its single bad write, and the second, after OK, succeeds.
    EXPECT_EQ(flaky.calls, 2);
    EXPECT_EQ(copyHost.log, (Lines{"pointer 11", "C:\\Docs\\report.doc -> D:\\Backup\\report.doc", "beep", "pointer 0"}));
}

TEST_F(CopyEngineTest, ADiskStillFullAfterOkIsAFailureAndCancelEndsTheProgram) {
    flaky.failures = 2;
    script.Answer(basic::Button::Ok);
    EXPECT_FALSE(engine.copy("C:\\Docs", "D:\\Backup", "report.doc", "report.doc"));
    EXPECT_EQ(flaky.calls, 2);
    EXPECT_EQ(script.messageBoxes().size(), 1u);  // asked once
    // The failed attempts leave no partial file at the destination.
    EXPECT_FALSE(std::filesystem::exists(d / "Backup" / "report.doc"));

    // Both earlier failures are used up by now, so one new failure is set, and the call counter
    // starts again for the second half.
    flaky.failures = 1;
    flaky.calls = 0;
    script.Answer(basic::Button::Cancel);
    EXPECT_FALSE(engine.copy("C:\\Docs", "D:\\Backup", "report.doc", "report.doc"));
    EXPECT_EQ(flaky.calls, 1);
    // The test host only logs the request to end, so copy still returns and puts the pointer back
    // last. The log also holds the first copy's entries, hence the look from its end.
    EXPECT_EQ(copyHost.log[copyHost.log.size() - 2], "end");
    EXPECT_EQ(copyHost.log.back(), "pointer 0");
}

// A read-only destination is write-protected: the install refuses it as the old service did (the
// insert-disk prompt, then the drop's error), and the file stays as it was.
TEST_F(CopyEngineTest, AReadOnlyDestinationIsKeptAndTheDropSaysSo) {
    writeFile(d / "Backup" / "report.doc", "protected");
    ::chmod((d / "Backup" / "report.doc").c_str(), 0444);
    script.Answer(basic::Button::Ok);
    script.Answer(basic::Button::Ok);
    dropOnTargetList(browser, engine, "report.doc", "D:\\Backup", "Copy to..");
    EXPECT_EQ(messages(), (Lines{kDiskFull, "  Error copying report.doc. File could not be copied."}));
    EXPECT_EQ(readFile(d / "Backup" / "report.doc"), "protected");
}

TEST_F(CopyEngineTest, TheDiskIsNotAskedForWhenTheSourceDirectoryHoldsKvmExe) {
    // An empty file is enough, as its presence is what counts. The copy is still repeated, but no
    // answer is queued because no box may appear.
    writeFile(docs() / "KVM.EXE", "");
    flaky.failures = 1;
    EXPECT_TRUE(engine.copy("C:\\Docs", "D:\\Backup", "report.doc", "report.doc"));
    EXPECT_EQ(flaky.calls, 2);
    EXPECT_TRUE(script.events().empty());
}

TEST_F(CopyEngineTest, APassingFailureIsCopiedAgainAtOnce) {
    // EAGAIN stands for a passing trouble, unlike the default ENOSPC: the engine tries a second
    // time without asking for a disk.
    flaky.error = EAGAIN;
    flaky.failures = 1;
    EXPECT_TRUE(engine.copy("C:\\Docs", "D:\\Backup", "report.doc", "report.doc"));
    EXPECT_EQ(flaky.calls, 2);
    EXPECT_TRUE(script.events().empty());
}

TEST_F(CopyEngineTest, ARunningProgramAsDestinationIsInUse) {
    // A private copy of a real program is needed, because the system refuses to write to a program
    // file while it is being executed.
    std::filesystem::copy_file("/bin/sleep", d / "Backup" / "sleeper");
    // Makes the copy both executable and writable for its owner, so that the refusal comes from
    // the running process and not from the file's permissions.
    std::filesystem::permissions(d / "Backup" / "sleeper", std::filesystem::perms::owner_all);
    writeFile(docs() / "sleeper", "new");
    const std::string program = (d / "Backup" / "sleeper").string();
    char arg0[] = "sleeper";
    // The child sleeps for 30 seconds, well beyond the time the copy needs; it is killed below
    // rather than waited out.
    char arg1[] = "30";
    char* argv[] = {arg0, arg1, nullptr};
    pid_t child = 0;
    ASSERT_EQ(::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ), 0);
    script.Answer(basic::Button::Ok);
    // The result is kept and checked later, so the child is killed and reaped before a failing
    // ASSERT could leave the test.
    const bool copied = engine.copy("C:\\Docs", "D:\\Backup", "sleeper", "sleeper");
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);

    EXPECT_FALSE(copied);
    ASSERT_EQ(script.messageBoxes().size(), 1u);
    EXPECT_EQ(script.messageBoxes()[0].text, "sleeper is in use. Please close all applications and re-attempt Setup.");
    EXPECT_EQ(script.messageBoxes()[0].title, "KV Marlin");
    EXPECT_NE(readFile(d / "Backup" / "sleeper"), "new");
}

// Cancel at the insert-disk prompt ends the application at once: the drop adds no message of its own.
TEST_F(CopyEngineTest, CancelAtTheInsertDiskPromptOfADropSaysNoMore) {
    flaky.failures = 1;
    script.Answer(basic::Button::Cancel);
    dropOnTargetList(browser, engine, "report.doc", "D:\\Backup", "Copy to..");
    EXPECT_EQ(messages(), Lines{kDiskFull});
    EXPECT_TRUE(engine.ended());
    EXPECT_NE(std::find(copyHost.log.begin(), copyHost.log.end(), "end"), copyHost.log.end());
    EXPECT_FALSE(std::filesystem::exists(d / "Backup" / "report.doc"));

    // The next copy starts afresh.
    EXPECT_TRUE(engine.copy("C:\\Docs", "D:\\Backup", "report.doc", "report.doc"));
    EXPECT_FALSE(engine.ended());
}

TEST_F(CopyEngineTest, TheInsertDiskPromptReturnsAtOnceWhenTheFileIsThere) {
    // The capitals do not matter: REPORT.DOC finds report.doc on the disk, and no box is shown.
    EXPECT_EQ(insertDiskPrompt(copyHost, "C:\\Docs\\REPORT.DOC"), InsertDisk::Present);
    EXPECT_TRUE(script.events().empty());
    script.Answer(basic::Button::Ok);
    EXPECT_EQ(insertDiskPrompt(copyHost, "Q:\\kvm.exe"), InsertDisk::Inserted);  // looking fails
    EXPECT_EQ(copyHost.log, Lines{"beep"});
}

TEST_F(CopyEngineTest, DroppingOntoTheTargetListCopiesOrMoves) {
    EXPECT_EQ(toggledModeCaption("Move to.."), "Copy to..");
    EXPECT_EQ(toggledModeCaption("Copy to.."), "Move to..");

    dropOnTargetList(browser, engine, "report.doc", "D:\\Backup", "Copy to..");
    EXPECT_EQ(readFile(d / "Backup" / "report.doc"), "the report");
    EXPECT_EQ(copyHost.log.front(), "pointer 10");
    EXPECT_EQ(copyHost.log.back(), "pointer 0");

    std::filesystem::create_directories(docs() / "Old");
    dropOnTargetList(browser, engine, "report.doc", "C:\\Docs\\Old", "Move to..");
    EXPECT_EQ(readFile(docs() / "Old" / "report.doc"), "the report");
    EXPECT_FALSE(std::filesystem::exists(docs() / "report.doc"));
    // The copy before added nothing to this log, so the single entry belongs to the move.
    EXPECT_EQ(browser.log, Lines{"refresh"});

    // A move onto an existing name fails silently and the browser is refreshed all the same.
    writeFile(docs() / "report.doc", "second");
    // The target is spelled in lower case and still means the Old directory, where report.doc
    // already exists.
    dropOnTargetList(browser, engine, "report.doc", "c:\\docs\\old", "Move to..");
    EXPECT_EQ(readFile(docs() / "report.doc"), "second");
    EXPECT_EQ(readFile(docs() / "Old" / "report.doc"), "the report");
    EXPECT_EQ(browser.log, (Lines{"refresh", "refresh"}));
    EXPECT_TRUE(script.events().empty());
}

TEST_F(CopyEngineTest, CopiesMovesAndGrabsKeepTheNameTheDiskGives) {
    // The browser's entries begin with a capital; the files arrive under their own names.
    const auto namesIn = [](const std::filesystem::path& directory) {
        Lines names;
        // The order of a directory iterator is unspecified, which does no harm here because each
        // directory looked at holds one file.
        for (const auto& file : std::filesystem::directory_iterator(directory)) names.push_back(file.path().filename());
        return names;
    };
    std::filesystem::create_directories(d / "Grab");
    std::filesystem::create_directories(docs() / "Old");
    app.settings.grabBagDirectory = "d:\\grab";
    browser.box = "Report.doc";
    grabToGrabBag(app, browser, engine);
    dropOnTargetList(browser, engine, "Report.doc", "D:\\Backup", "Copy to..");
    // The move has to be the last of the three, since it takes the source away from Docs.
    dropOnTargetList(browser, engine, "Report.doc", "C:\\Docs\\Old", "Move to..");
    EXPECT_EQ(namesIn(d / "Grab"), Lines{"report.doc"});
    EXPECT_EQ(namesIn(d / "Backup"), Lines{"report.doc"});
    EXPECT_EQ(namesIn(docs() / "Old"), Lines{"report.doc"});
    EXPECT_EQ(readFile(docs() / "Old" / "report.doc"), "the report");
    EXPECT_TRUE(script.events().empty());
}

// A file dragged in from another program arrives as a host path: it is copied or moved from its
// own directory under its own name; a host path no drive reaches is not taken at all.
TEST_F(CopyEngineTest, FilesFromOtherProgramsAreCopiedAndMovedFromWhereTheyAre) {
    std::filesystem::create_directories(d / "Out");
    writeFile(d / "Out" / "far.txt", "from afar");
    std::filesystem::create_directories(c / "Loose");
    writeFile(c / "Loose" / "near.txt", "close by");
    EXPECT_EQ(fileops::droppedEntry("report.doc", false), "report.doc");
    EXPECT_FALSE(fileops::droppedEntry("/no/drive/reaches/this.txt", true));

    const std::optional<std::string> far = fileops::droppedEntry((d / "Out" / "far.txt").string(), true);
    ASSERT_TRUE(far);
    dropOnTargetList(browser, engine, *far, "C:\\Docs", "Copy to..");
    EXPECT_EQ(readFile(docs() / "far.txt"), "from afar");
    EXPECT_EQ(readFile(d / "Out" / "far.txt"), "from afar");

    const std::optional<std::string> near = fileops::droppedEntry((c / "Loose" / "near.txt").string(), true);
    ASSERT_TRUE(near);
    dropOnTargetList(browser, engine, *near, "C:\\Docs", "Move to..");
    EXPECT_EQ(readFile(docs() / "near.txt"), "close by");
    EXPECT_FALSE(std::filesystem::exists(c / "Loose" / "near.txt"));
    EXPECT_TRUE(script.events().empty());
}

TEST_F(CopyEngineTest, DropsThatAreRefused) {
    // Three drops need four answers: the first two show one box each, and the missing file shows
    // two, one from the engine and one from the drop.
    for (int i = 0; i < 4; ++i) script.Answer(basic::Button::Ok);
    dropOnTargetList(browser, engine, "\\Old", "D:\\Backup", "Copy to..");
    // The source is on C: and the target on D:, so the move is refused before the file is touched.
    dropOnTargetList(browser, engine, "report.doc", "D:\\Backup", "Move to..");
    dropOnTargetList(browser, engine, "gone.doc", "D:\\Backup", "Copy to..");
    EXPECT_EQ(messages(),
              (Lines{"dir",
                     "   Move is only from same drive to same drive, to move to different drives, click the red 'Move "
                     "files' to change to copy files, then copy it and trash the original (checking to see if it was "
                     "copied in a good idea first, but I've never had a problem with it).",
                     // The engine's own message comes first, then the drop's.
                     "Error occurred while attempting to copy file.  Could not locate file: \"C:\\Docs\\gone.doc\"",
                     "  Error copying gone.doc. File could not be copied."}));
    EXPECT_TRUE(std::filesystem::exists(docs() / "report.doc"));
    EXPECT_FALSE(std::filesystem::exists(d / "Backup" / "report.doc"));
    EXPECT_TRUE(browser.log.empty());
}

TEST_F(CopyEngineTest, TheGrabBagTakesTheNamedFile) {
    browser.box = "report.doc";
    grabToGrabBag(app, browser, engine);  // no grab bag set up: nothing
    EXPECT_EQ(flaky.calls, 0);

    std::filesystem::create_directories(d / "Grab");
    app.settings.grabBagDirectory = "d:\\grab";
    grabToGrabBag(app, browser, engine);
    EXPECT_EQ(readFile(d / "Grab" / "report.doc"), "the report");

    // The box of the last-loaded view holds a full path: the file is grabbed from its directory,
    // under the name the disk gives it.
    std::filesystem::create_directories(d / "Far");
    writeFile(d / "Far" / "far away.txt", "far");
    browser.box = "D:\\Far\\Far away.txt";
    grabToGrabBag(app, browser, engine);
    EXPECT_EQ(readFile(d / "Grab" / "far away.txt"), "far");
    EXPECT_TRUE(script.events().empty());
}

// The copy engine with the real install copy, whose host counts the bytes of each copy and can
// stand for a user who pressed Cancel.
class CopyManyTest : public CopyEngineTest {
protected:
    struct Host : testing::RecordingCopyHost {
        bool cancel = false;              // pressed before the next copy
        bool cancelWhileCopying = false;  // pressed while the next copy runs
        void whileCopying(CopyTicket& ticket, const std::function<void()>& work) override {
            if (cancelWhileCopying) {
                cancel = true;
                ticket.cancel = true;
            }
            cancelWhileCopying = false;
            work();
        }
        bool cancelRequested() const override { return cancel; }
        void copyWritten(std::int64_t bytes) override { log.push_back("written " + std::to_string(bytes)); }
    };

    // The host's lines without the pointer's.
    Lines shown() const {
        Lines lines;
        for (const std::string& line : host.log)
            if (!line.starts_with("pointer")) lines.push_back(line);
        return lines;
    }

    static CopyRequest request(const char* name, const char* as = nullptr) {
        return {"C:\\Docs", "D:\\Backup", name, as != nullptr ? as : name};
    }

    using Outcomes = std::vector<std::pair<std::size_t, CopyOutcome>>;
    Host host;
    CopyEngine quick{host};
};

// The plain new copies go in batches, the others each through copy(); the files' lines and bytes
// come in the list's order either way, and a failure has copy()'s own word.
TEST_F(CopyManyTest, CopiesEachFileInOrderAndStopsWhereTold) {
    writeFile(docs() / "a.txt", "a");
    writeFile(docs() / "b.txt", "bb");
    writeFile(d / "Backup" / "b.txt", "old");
    const std::vector<CopyRequest> files{request("report.doc"), request("b.txt"), request("a.txt"),
                                         request("gone.txt"), request("report.doc", "never.doc")};
    script.Answer(basic::Button::Ok);
    Outcomes seen;
    quick.copyMany(files, [&](std::size_t i, CopyOutcome outcome) {
        seen.emplace_back(i, outcome);
        return outcome == CopyOutcome::Copied;
    });
    EXPECT_EQ(seen, (Outcomes{{0, CopyOutcome::Copied}, {1, CopyOutcome::Copied}, {2, CopyOutcome::Copied},
                              {3, CopyOutcome::Failed}}));
    EXPECT_EQ(shown(), (Lines{"C:\\Docs\\report.doc -> D:\\Backup\\report.doc", "written 10",
                              "C:\\Docs\\b.txt -> D:\\Backup\\b.txt", "written 2",
                              "C:\\Docs\\a.txt -> D:\\Backup\\a.txt", "written 1",
                              "C:\\Docs\\gone.txt -> D:\\Backup\\gone.txt"}));
    EXPECT_EQ(readFile(d / "Backup" / "report.doc"), "the report");
    EXPECT_EQ(readFile(d / "Backup" / "b.txt"), "bb");
    EXPECT_EQ(readFile(d / "Backup" / "a.txt"), "a");
    EXPECT_FALSE(std::filesystem::exists(d / "Backup" / "never.doc"));
    ASSERT_EQ(script.messageBoxes().size(), 1u);
    EXPECT_EQ(script.messageBoxes()[0].title, "SETUP");
    EXPECT_EQ(host.log.back(), "pointer 0");
}

// A cancel that comes after a file is copied stops the copying before the next file, whether that
// would go in a batch or through copy(); one that comes while a file is copied in a batch leaves
// that file as it was; and a file that fails while the user cancels is the cancel's too (copy()
// has its word first). Nothing after is copied.
TEST_F(CopyManyTest, ACancelStopsAtTheFileItCameWith) {
    struct Case {
        const char* what;
        const char* taken;   // already at the destination: that file goes through copy()
        const char* second;  // the second file's source
        bool during;         // the cancel comes while the second file is copied
        const char* message;
    } cases[] = {
        {"between files, the next in a batch", "report.doc", "b.txt", false, nullptr},
        {"between files, the next through copy()", "b.txt", "b.txt", false, nullptr},
        {"while a batch copies", "report.doc", "b.txt", true, nullptr},
        {"while a copy fails", "gone.txt", "gone.txt", true, "SETUP"},
    };
    writeFile(docs() / "b.txt", "bb");
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        std::filesystem::remove_all(d / "Backup");
        writeFile(d / "Backup" / each.taken, "old");
        const std::size_t shownBefore = script.messageBoxes().size();
        if (each.message != nullptr) script.Answer(basic::Button::Ok);
        const std::vector<CopyRequest> files{request("report.doc"), request(each.second),
                                             request("report.doc", "last.doc")};
        host.cancel = false;
        host.cancelWhileCopying = false;
        Outcomes seen;
        quick.copyMany(files, [&](std::size_t i, CopyOutcome outcome) {
            seen.emplace_back(i, outcome);
            (each.during ? host.cancelWhileCopying : host.cancel) = true;
            return true;
        });
        EXPECT_EQ(seen, (Outcomes{{0, CopyOutcome::Copied}, {1, CopyOutcome::Cancelled}}));
        EXPECT_TRUE(quick.cancelled());
        EXPECT_EQ(readFile(d / "Backup" / "report.doc"), "the report");
        if (std::string_view(each.taken) == "b.txt") {
            EXPECT_EQ(readFile(d / "Backup" / "b.txt"), "old");
        } else {
            EXPECT_FALSE(std::filesystem::exists(d / "Backup" / "b.txt"));
        }
        EXPECT_FALSE(std::filesystem::exists(d / "Backup" / "last.doc"));
        const auto boxes = script.messageBoxes();
        ASSERT_EQ(boxes.size(), shownBefore + (each.message != nullptr ? 1 : 0));
        if (each.message != nullptr) {
            EXPECT_EQ(boxes.back().title, each.message);
        }
    }
}

}  // namespace
}  // namespace kvml
