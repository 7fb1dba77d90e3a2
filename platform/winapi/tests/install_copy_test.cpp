/*
 * Tests installFile, which copies a single file between directories given as DOS paths, and
 * InstallRun::copyNew, which copies a list of new files until something stops it. A test lays out
 * host files, starts the copy, then compares the result with the bytes and names found on the
 * host, so that a temporary file left behind shows up in the listing. The write, progress, cancel
 * and until options let a test fail, watch or disturb a copy while it runs. InstallRunTest builds
 * on the InstallCopy fixture and adds small source files and an output directory.
 */
#include "winapi/install_copy.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "temp_drives.h"

// POSIX leaves it to the program to declare environ. The spawned child below is given this
// process's environment through it.
extern char** environ;

namespace winapi {
namespace {

namespace fs = std::filesystem;

// Fixture for both groups of tests: it adds an optional small disk to the temporary drives, and
// helpers that read back names and permissions.
class InstallCopy : public dos::testing::TempDrives {
protected:
    void TearDown() override {
        // The tmpfs goes first, so that the base class tears down plain directories and not a
        // mount point. MNT_DETACH takes the mount out of the tree even while something still holds
        // a file open in it.
        if (mounted_) ::umount2(d.c_str(), MNT_DETACH);
        TempDrives::TearDown();
    }

    // Drive D: becomes a tmpfs of `bytes` bytes; false where this user may not mount.
    bool smallDiskAsD(std::size_t bytes) {
        const std::string size = "size=" + std::to_string(bytes);
        // Mounting needs a privilege that an ordinary user lacks, so failure is a normal answer
        // here and the caller skips its test. The result is kept in mounted_, and TearDown
        // unmounts only what was really mounted.
        mounted_ = ::mount("tmpfs", d.c_str(), "tmpfs", 0, size.c_str()) == 0;
        return mounted_;
    }

    // The names in a host directory, in any order.
    static std::vector<std::string> namesIn(const fs::path& dir) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        // directory_iterator promises no order, so the sort is what makes a comparison with a
        // literal list possible. The order is by byte value, capitals first: "TWO.TXT" comes
        // before "one.txt", and expected lists must be written that way.
        std::sort(names.begin(), names.end());
        return names;
    }

    // stat follows a symbolic link, so this gives the mode of the file behind it. The mask drops
    // the file type bits and keeps the permissions along with the set-id and sticky bits.
    static mode_t modeOf(const fs::path& p) {
        struct stat st {};
        EXPECT_EQ(::stat(p.c_str(), &st), 0);
        return st.st_mode & 07777;
    }

private:
    bool mounted_ = false;
};

// Through the kernel's own copy and through a buffer (a write of our own), the progress counts
// every byte written, and a cancel leaves the destination as it was and nothing else behind.
TEST_F(InstallCopy, ReportsItsProgressAndStopsWhenCancelled) {
    // 20 MiB. The size matters: with a file of one block the progress would be reported too seldom
    // for the checks below, and a cancel could not land between two blocks.
    const std::string bytes(20 << 20, 'x');  // several blocks either way
    writeFile(c / "src" / "big.bin", bytes);
    for (const bool kernel : {true, false}) {
        SCOPED_TRACE(kernel ? "kernel copy" : "buffered copy");
        fs::remove_all(d / "out");
        fs::create_directories(d / "out");
        std::vector<std::int64_t> seen;
        InstallOptions options;
        // The hook only hands its arguments on to ::write. Setting it selects the buffered way
        // without changing what is written; the first pass leaves it empty.
        if (!kernel) options.write = [](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); };
        options.progress = [&](std::int64_t written) { seen.push_back(written); };
        InstallResult r = installFile("C:\\src", "D:\\out", "big.bin", "big.bin", options);
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.bytesWritten, static_cast<std::int64_t>(bytes.size()));
        // An assertion that ends the test, since seen.back() below needs a non-empty list. Two or
        // more reports also show that progress comes during the copy and not just at its end.
        ASSERT_GE(seen.size(), 2u);
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
        EXPECT_EQ(seen.back(), static_cast<std::int64_t>(bytes.size()));

        // A cancel after the first block: the old file stays, and no temporary file.
        writeFile(d / "out" / "big.bin", "old");
        std::atomic<bool> cancel{false};
        options.cancel = &cancel;
        // The flag is raised from inside the copy, once some bytes are already counted. That is
        // why bytesWritten must lie strictly between 0 and the full 20 MiB.
        options.progress = [&](std::int64_t) { cancel = true; };
        r = installFile("C:\\src", "D:\\out", "big.bin", "big.bin", options);
        EXPECT_EQ(r.flags, kInstallCancelled);
        EXPECT_GT(r.bytesWritten, 0);
        EXPECT_LT(r.bytesWritten, static_cast<std::int64_t>(bytes.size()));
        EXPECT_EQ(readFile(d / "out" / "big.bin"), "old");
        EXPECT_EQ(namesIn(d / "out"), std::vector<std::string>{"big.bin"});
        // And for a new name nothing at all.
        r = installFile("C:\\src", "D:\\out", "big.bin", "new.bin", options);
        // The cancel flag is still true from the copy before, so this call starts out cancelled.
        // The listing shows that neither "new.bin" nor a temporary file was made.
        EXPECT_EQ(r.flags, kInstallCancelled);
        EXPECT_EQ(namesIn(d / "out"), std::vector<std::string>{"big.bin"});
    }
}

// A new file takes its name only once it is whole: while its bytes move, the directory holds
// nothing under any name, and afterwards only the file.
TEST_F(InstallCopy, ANewFileAppearsOnlyWhole) {
    const std::string bytes(20 << 20, 'n');  // several blocks
    writeFile(c / "src" / "big.bin", bytes);
    fs::create_directories(d / "out");
    std::vector<std::vector<std::string>> seen;
    InstallOptions options;
    // The directory is listed from within the copy, at each progress report, which is the only
    // moment a half-written file could be seen under a name.
    options.progress = [&](std::int64_t) { seen.push_back(namesIn(d / "out")); };
    const InstallResult r = installFile("C:\\src", "D:\\out", "big.bin", "big.bin", options);
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_GE(seen.size(), 2u);
    for (const auto& names : seen) EXPECT_EQ(names, std::vector<std::string>{});
    EXPECT_EQ(namesIn(d / "out"), std::vector<std::string>{"big.bin"});
    EXPECT_EQ(readFile(d / "out" / "big.bin"), bytes);
}

TEST_F(InstallCopy, CopiesANewFileKeepingTheGivenCaseAndTheSourcePermissions) {
    writeFile(c / "src" / "Report.doc", "the report");
    ::chmod((c / "src" / "Report.doc").c_str(), 0750);
    fs::create_directories(d / "dest");
    // A fixed umask makes the expected mode independent of the user who runs the tests. It belongs
    // to the whole process, so the old one is put back straight after the copy.
    const mode_t mask = ::umask(022);

    // The source directory, the destination directory and the source name are all given in another
    // case than on the host, and the source directory has a trailing backslash. Only the new name
    // is taken literally.
    const InstallResult r = installFile("C:\\SRC\\", "D:\\Dest", "report.DOC", "New Report.DOC");
    ::umask(mask);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(readFile(d / "dest" / "New Report.DOC"), "the report");
    // Here the umask takes nothing away: 0750 has no write bit for group or others, so the result
    // is 0750, the mode of the source.
    EXPECT_EQ(modeOf(d / "dest" / "New Report.DOC"), 0750u & ~022u);
    EXPECT_EQ(namesIn(d / "dest"), std::vector<std::string>{"New Report.DOC"});
}

TEST_F(InstallCopy, ReplacesAnExistingFileOfAnyCaseAndKeepsItsPermissions) {
    // The odd length, 3145745 bytes, also means that blocks of an even size end with a partial
    // one.
    writeFile(c / "a.txt", std::string(3 * 1024 * 1024 + 17, 'n'));  // more than one buffer
    writeFile(d / "README.TXT", "old");
    ::chmod((d / "README.TXT").c_str(), 0604);

    EXPECT_TRUE(installFile("C:\\", "D:\\", "a.txt", "readme.txt").ok());
    EXPECT_EQ(readFile(d / "README.TXT"), readFile(c / "a.txt"));
    // Replacing keeps what belonged to the old file: its mode 0604, not that of the source, and in
    // the listing its name "README.TXT", not the "readme.txt" that was asked for.
    EXPECT_EQ(modeOf(d / "README.TXT"), 0604u);
    EXPECT_EQ(namesIn(d), std::vector<std::string>{"README.TXT"});
}

// A write-protected file stays as it is, even where the directory would let the copy take its name.
TEST_F(InstallCopy, AReadOnlyFileIsNotReplaced) {
    writeFile(c / "a.txt", "new");
    writeFile(d / "kept.txt", "old");
    ::chmod((d / "kept.txt").c_str(), 0444);
    const InstallResult r = installFile("C:\\", "D:\\", "a.txt", "KEPT.TXT");
    EXPECT_FALSE(r.ok());
    // The flag is tested as a bit, so others may be set beside it. The next check rules one out:
    // the source did open, so the refusal came from the destination.
    EXPECT_NE(r.flags & kInstallCannotCreate, 0u);
    EXPECT_EQ(r.flags & kInstallSourceUnopened, 0u);
    EXPECT_EQ(readFile(d / "kept.txt"), "old");
    EXPECT_EQ(modeOf(d / "kept.txt"), 0444u);
    EXPECT_EQ(namesIn(d), std::vector<std::string>{"kept.txt"});
}

TEST_F(InstallCopy, CopyingAFileOntoItselfLeavesItWhole) {
    writeFile(c / "same.txt", "keep me");
    // "SAME.TXT" finds "same.txt", so source and destination are one file. A copy that emptied its
    // destination before reading would lose the contents.
    EXPECT_TRUE(installFile("C:\\", "C:\\", "same.txt", "SAME.TXT").ok());
    EXPECT_EQ(readFile(c / "same.txt"), "keep me");
    EXPECT_EQ(namesIn(c), std::vector<std::string>{"same.txt"});
}

TEST_F(InstallCopy, ALinkAsDestinationHasItsFileReplaced) {
    writeFile(c / "new.txt", "new");
    writeFile(d / "real.txt", "old");
    fs::create_symlink(d / "real.txt", d / "link.txt");
    // The copy must go through the link. Renaming a finished file over "link.txt" would turn the
    // link into a plain file and leave "real.txt" with its old bytes.
    EXPECT_TRUE(installFile("C:\\", "D:\\", "new.txt", "link.txt").ok());
    EXPECT_TRUE(fs::is_symlink(d / "link.txt"));
    EXPECT_EQ(readFile(d / "real.txt"), "new");
}

TEST_F(InstallCopy, FailuresOfEachStepAndTheDestinationStaysAsItWas) {
    writeFile(c / "a.txt", "a");
    fs::create_directories(c / "folder");
    // A directory that bears the destination file's name, for the last case, where the copy can
    // only fail when it comes to give the file its name.
    fs::create_directories(d / "taken" / "a.txt");
    struct Case {
        const char* what;
        const char* sourceDir;
        const char* destinationDir;
        const char* source;
        unsigned flags;
        int error;
    };
    // A source that never opened sets both bits: the general one for an unreadable source and the
    // one that tells this stage apart from a later read error.
    constexpr unsigned kUnopened = kInstallCannotReadSource | kInstallSourceUnopened;
    const Case cases[] = {
        // A source that cannot be opened says so before anything is written.
        {"missing source", "C:\\", "D:\\", "gone.txt", kUnopened, ENOENT},
        {"source in a missing directory", "C:\\nowhere", "D:\\", "a.txt", kUnopened, ENOENT},
        {"directory as source", "C:\\", "D:\\", "folder", kUnopened, EISDIR},
        {"unmapped drive as source", "Q:\\", "D:\\", "a.txt", kUnopened, ENOENT},
        {"missing destination directory", "C:\\", "D:\\nowhere", "a.txt", kInstallCannotCreate, ENOENT},
        {"a directory of that name", "C:\\", "D:\\taken", "a.txt", kInstallCannotRename, EISDIR},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const InstallResult r = installFile(k.sourceDir, k.destinationDir, k.source, "a.txt");
        // Compared whole, so a case that sets any further flag fails as well.
        EXPECT_EQ(r.flags, k.flags);
        EXPECT_EQ(r.error, k.error);
    }
    EXPECT_TRUE(fs::is_directory(d / "taken" / "a.txt"));
    // One listing after all the cases is enough, since nothing is cleaned up between them. It
    // shows that no case left an "a.txt" or a temporary file, and that "nowhere" was not created.
    EXPECT_EQ(namesIn(d), std::vector<std::string>{"taken"});
    EXPECT_EQ(namesIn(d / "taken"), std::vector<std::string>{"a.txt"});
}

TEST_F(InstallCopy, AFullDiskReportsOutOfSpaceAndLeavesTheOldFileAndNoTemporaryFile) {
    // The disk holds 64 KiB and the file is 256 KiB, so space runs out partway through the copy
    // and not at its first byte.
    if (!smallDiskAsD(64 * 1024)) GTEST_SKIP() << "this user may not mount a small tmpfs; see the injected case below";
    writeFile(c / "big.bin", std::string(256 * 1024, 'b'));
    // Written after the mount, because a mount hides whatever its directory held before.
    writeFile(d / "big.bin", "the old one");

    const InstallResult r = installFile("C:\\", "D:\\", "big.bin", "big.bin");
    EXPECT_EQ(r.flags, kInstallOutOfSpace);
    EXPECT_EQ(r.error, ENOSPC);
    EXPECT_EQ(readFile(d / "big.bin"), "the old one");
    EXPECT_EQ(namesIn(d), std::vector<std::string>{"big.bin"});

    // A file that fits still goes.
    writeFile(c / "small.bin", "fits");
    // This also shows that the failed copy gave its space back: bytes left over from it would
    // still fill the disk.
    EXPECT_TRUE(installFile("C:\\", "D:\\", "small.bin", "big.bin").ok());
    EXPECT_EQ(readFile(d / "big.bin"), "fits");
}

TEST_F(InstallCopy, InjectedWriteFailuresGiveTheirResultsAndLeaveNothingBehind) {
    writeFile(c / "a.txt", "new bytes");
    writeFile(d / "a.txt", "old bytes");
    struct Case {
        int error;
        unsigned flags;
    };
    // A full disk and an exhausted quota give the same flag, but the error field still tells them
    // apart. The cases are small enough to be copied by value in the loop.
    for (const Case k : {Case{ENOSPC, kInstallOutOfSpace}, Case{EDQUOT, kInstallOutOfSpace}, Case{EAGAIN, kInstallRetry},
                         Case{EIO, kInstallCannotCreate}}) {
        SCOPED_TRACE(k.error);
        InstallOptions failing;
        // Fails as ::write does, with -1 and the cause in errno. It does so from the first call,
        // so no byte reaches the disk.
        failing.write = [&](int, const void*, std::size_t) -> ssize_t {
            errno = k.error;
            return -1;
        };
        const InstallResult r = installFile("C:\\", "D:\\", "a.txt", "a.txt", failing);
        EXPECT_EQ(r.flags, k.flags);
        EXPECT_EQ(r.error, k.error);
        EXPECT_EQ(readFile(d / "a.txt"), "old bytes");
        EXPECT_EQ(namesIn(d), std::vector<std::string>{"a.txt"});
    }
}

TEST_F(InstallCopy, AnInterruptedOrShortWriteIsContinued) {
    writeFile(c / "a.txt", "0123456789");
    int calls = 0;
    InstallOptions choppy;
    // The return type must be spelled out, since -1 is an int and ::write gives an ssize_t, and a
    // lambda cannot deduce one type from both.
    choppy.write = [&](int fd, const void* data, std::size_t size) -> ssize_t {
        if (++calls % 2 == 1) {
            errno = EINTR;
            return -1;
        }
        return ::write(fd, data, std::min<std::size_t>(size, 3));
    };
    EXPECT_TRUE(installFile("C:\\", "D:\\", "a.txt", "b.txt", choppy).ok());
    EXPECT_EQ(readFile(d / "b.txt"), "0123456789");
    // Odd calls are interrupted and even ones take at most 3 bytes. The 10 bytes go as 3, 3, 3 and
    // 1, which is four writes with an interruption before each, so 8 calls.
    EXPECT_EQ(calls, 8);
}

TEST_F(InstallCopy, ARunningProgramIsInUseAndStaysAsItIs) {
    fs::copy_file("/bin/sleep", d / "sleeper");
    // The owner may run the file and also write to it, so the refusal below comes from its being
    // in use and not from its permissions.
    fs::permissions(d / "sleeper", fs::perms::owner_all);
    const std::string before = readFile(d / "sleeper");
    writeFile(c / "sleeper", "not a program");

    pid_t child = 0;
    const std::string program = (d / "sleeper").string();
    // argv takes pointers to writable characters, so the arguments are arrays and not string
    // literals. The sleep of 30 seconds only has to outlast the copy.
    char arg0[] = "sleeper";
    char arg1[] = "30";
    char* argv[] = {arg0, arg1, nullptr};
    ASSERT_EQ(::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ), 0);

    // posix_spawn returns once the child runs the program.
    const InstallResult r = installFile("C:\\", "D:\\", "sleeper", "sleeper");
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);

    // The checks wait until the child is killed and reaped, so a failed one leaves no process
    // behind. The reaping also makes sure the program has ended before the second copy, which
    // relies on that.
    EXPECT_EQ(r.flags, kInstallFileInUse);
    EXPECT_EQ(r.error, ETXTBSY);
    EXPECT_EQ(readFile(d / "sleeper"), before);
    EXPECT_EQ(namesIn(d), std::vector<std::string>{"sleeper"});

    // Once it has ended it can be replaced.
    EXPECT_TRUE(installFile("C:\\", "D:\\", "sleeper", "sleeper").ok());
    EXPECT_EQ(readFile(d / "sleeper"), "not a program");
}

// ---- runs of new copies ----

class InstallRunTest : public InstallCopy {
protected:
    void SetUp() override {
        InstallCopy::SetUp();
        // Each file holds its own name, so its size can be read off: "one.txt" and "two.txt" have
        // 7 bytes, which is where the 7 in the checks below comes from.
        for (const char* name : {"one.txt", "two.txt", "three.txt", "four.txt"}) writeFile(c / "src" / name, name);
        fs::create_directories(d / "out");
    }

    // Source and destination name are the same in these items. The default directories are the
    // ones that SetUp prepares; tests that need another name or case add their own item.
    static std::vector<InstallItem> itemsOf(const std::vector<const char*>& names, std::string_view from = "C:\\src",
                                            std::string_view to = "D:\\out") {
        std::vector<InstallItem> items;
        for (const char* name : names) items.push_back({from, to, name, name});
        return items;
    }

    // Shared by all copyNew calls of one test, so a test with several runs also covers what one
    // run leaves for the next.
    InstallRun run;
};

TEST_F(InstallRunTest, CopiesNewFilesInOrderWithTheirBytesAndPermissions) {
    ::chmod((c / "src" / "two.txt").c_str(), 0640);
    writeFile(c / "elsewhere" / "far.txt", "far away");
    fs::create_symlink(c / "elsewhere" / "far.txt", c / "src" / "link.txt");
    std::vector<InstallItem> items = itemsOf({"one.txt", "two.txt", "link.txt"});
    // Directories found in another case; a new name keeps the case it was given.
    items.push_back({"C:\\ELSEWHERE\\", "d:\\OUT", "far.txt", "Far Copy.TXT"});
    // The progress comes from the threads that copy, one at a time or not.
    std::mutex seenLock;
    std::vector<std::int64_t> seen;
    InstallRunOptions options;
    options.progress = [&](std::int64_t written) {
        const std::lock_guard lock(seenLock);
        seen.push_back(written);
    };
    const mode_t mask = ::umask(022);
    const InstallRunResult r = run.copyNew(items, options);
    ::umask(mask);
    EXPECT_EQ(r.stop, InstallRunResult::Stop::Done);
    // One entry per copied file, in the order of the items: "one.txt" and "two.txt" have 7 bytes,
    // and the link and the far file both yield the 8 bytes of "far away".
    EXPECT_EQ(r.bytes, (std::vector<std::int64_t>{7, 7, 8, 8}));
    EXPECT_EQ(namesIn(d / "out"), (std::vector<std::string>{"Far Copy.TXT", "link.txt", "one.txt", "two.txt"}));
    EXPECT_EQ(readFile(d / "out" / "two.txt"), "two.txt");
    EXPECT_EQ(readFile(d / "out" / "link.txt"), "far away");  // the file, not the link
    EXPECT_FALSE(fs::is_symlink(d / "out" / "link.txt"));
    EXPECT_EQ(modeOf(d / "out" / "two.txt"), 0640u & ~022u);
    ASSERT_FALSE(seen.empty());
    // Progress adds up over the whole run and does not start again with each file: 7 + 7 + 8 + 8 =
    // 30.
    EXPECT_EQ(seen.back(), 30);
}

// Many files from two directories, in runs cut short by the time again and again: what was read
// ahead and dropped is read again, and every file arrives whole, once.
TEST_F(InstallRunTest, RunsCutShortLeaveEveryFileWholeAndNothingElse) {
    std::vector<std::string> names;
    std::vector<InstallItem> items;
    for (int i = 0; i < 300; ++i) names.push_back("f" + std::to_string(i) + ".dat");
    for (int i = 0; i < 300; ++i) {
        const char* from = i % 3 == 0 ? "C:\\other" : "C:\\src";
        // Every file has a length of its own, from 100 bytes for the first to 29103 for the last,
        // so a result reported for the wrong item cannot match by chance.
        const std::string bytes(100 + i * 97, static_cast<char>('a' + i % 26));
        writeFile(c / (i % 3 == 0 ? "other" : "src") / names[i], bytes);
        items.push_back({from, "D:\\out", names[i], names[i]});
    }
    std::size_t next = 0;
    int runs = 0;
    while (next < items.size()) {
        // A run may end before its first file and move nothing forward. The limit turns a lack of
        // progress into a failure instead of an endless loop.
        ASSERT_LT(++runs, 10000);
        InstallRunOptions options;
        options.until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1);
        // A run reports only the files it finished, so the next one begins at the first item not
        // yet copied.
        const InstallRunResult r = run.copyNew(std::span(items).subspan(next), options);
        ASSERT_NE(r.stop, InstallRunResult::Stop::Other);
        ASSERT_NE(r.stop, InstallRunResult::Stop::Cancelled);
        for (std::size_t k = 0; k < r.bytes.size(); ++k)
            EXPECT_EQ(r.bytes[k], static_cast<std::int64_t>(100 + (next + k) * 97));
        next += r.bytes.size();
    }
    // The numbers are not padded, so the order of creation is not the order of names: "f10.dat"
    // sorts before "f2.dat".
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(namesIn(d / "out"), sorted);
    // A sample of every seventh file. As 7 is no multiple of 3, it takes in files from both source
    // directories.
    for (int i = 0; i < 300; i += 7)
        EXPECT_EQ(readFile(d / "out" / names[i]), readFile(c / (i % 3 == 0 ? "other" : "src") / names[i]));
}

// Anything but a plain new copy ends the run before it, untouched, for installFile.
TEST_F(InstallRunTest, StopsBeforeAFileThatIsNoPlainNewCopy) {
    fs::create_directories(c / "src" / "folder");
    ::mkfifo((c / "src" / "pipe").c_str(), 0600);
    // One byte more than 1 MiB, a size that a run leaves to installFile.
    writeFile(c / "src" / "large.bin", std::string((1 << 20) + 1, 'l'));
    struct Case {
        const char* what;
        InstallItem item;
        const char* before;  // made at the destination first
    } cases[] = {
        {"the name is taken", {"C:\\src", "D:\\out", "two.txt", "two.txt"}, "two.txt"},
        {"taken in another case", {"C:\\src", "D:\\out", "two.txt", "two.txt"}, "TWO.TXT"},
        {"the source only in another case", {"C:\\src", "D:\\out", "TWO.TXT", "two.txt"}, nullptr},
        {"a missing source", {"C:\\src", "D:\\out", "none.txt", "none.txt"}, nullptr},
        {"a directory as source", {"C:\\src", "D:\\out", "folder", "folder"}, nullptr},
        {"a pipe as source", {"C:\\src", "D:\\out", "pipe", "pipe"}, nullptr},
        {"a large file", {"C:\\src", "D:\\out", "large.bin", "large.bin"}, nullptr},
        {"a missing destination directory", {"C:\\src", "D:\\none", "two.txt", "two.txt"}, nullptr},
        {"a name with a path in it", {"C:\\", "D:\\out", "src\\two.txt", "two.txt"}, nullptr},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // This removes the drive's own directory too; create_directories makes it again together
        // with "out", so each case starts from an empty drive.
        fs::remove_all(d);
        fs::create_directories(d / "out");
        if (each.before != nullptr) writeFile(d / "out" / each.before, "old");
        std::vector<InstallItem> items = itemsOf({"one.txt"});
        items.push_back(each.item);
        // A good item after the odd one. It must not arrive, which shows that the run ends there
        // and does not skip ahead.
        items.push_back(itemsOf({"three.txt"})[0]);
        const InstallRunResult r = run.copyNew(items);
        EXPECT_EQ(r.stop, InstallRunResult::Stop::Other);
        // Only "one.txt" is counted. The file that ended the run has no entry, so the length of
        // the list is also the index of the item to hand to installFile.
        EXPECT_EQ(r.bytes, std::vector<std::int64_t>{7});
        std::vector<std::string> expected{"one.txt"};
        if (each.before != nullptr) expected.push_back(each.before);
        // Needed because the place of the old file depends on its case: "TWO.TXT" sorts before
        // "one.txt", "two.txt" after it.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(namesIn(d / "out"), expected);  // nothing else, and no temporary file
        if (each.before != nullptr) {
            EXPECT_EQ(readFile(d / "out" / each.before), "old");
        }
    }
}

// A directory is looked up once, but its path is followed for every file: a directory renamed or
// put in its place mid-run, or a name of another case made there, ends the run at once.
TEST_F(InstallRunTest, NoticesADirectoryRenamedOrANameMadeMidRun) {
    for (const bool renamed : {true, false}) {
        SCOPED_TRACE(renamed ? "the destination directory renamed, another made in its place"
                             : "a name of another case made");
        fs::remove_all(d);
        fs::create_directories(d / "out");
        std::atomic<bool> done{false};
        InstallRunOptions options;
        // After the first file is linked (the bytes beyond its 7 show), before the second is.
        options.progress = [&](std::int64_t written) {
            // The order of the two tests matters: reports up to 7 bytes return before exchange is
            // reached, so they do not use up the single change. The flag is atomic because the
            // reports come from the copying threads.
            if (written <= 7 || done.exchange(true)) return;
            if (renamed) {
                fs::rename(d / "out", d / "old");
                fs::create_directories(d / "out");
            } else {
                writeFile(d / "out" / "TWO.TXT", "another");
            }
        };
        const InstallRunResult r = run.copyNew(itemsOf({"one.txt", "two.txt", "three.txt"}), options);
        // Shows that the disturbance really took place while the run was going on.
        EXPECT_TRUE(done.load());
        EXPECT_EQ(r.stop, InstallRunResult::Stop::Other);
        EXPECT_EQ(r.bytes, std::vector<std::int64_t>{7});
        if (renamed) {
            // The first file moved along with its directory. The second must appear neither there
            // nor in the new "out".
            EXPECT_EQ(namesIn(d / "old"), std::vector<std::string>{"one.txt"});
            EXPECT_EQ(namesIn(d / "out"), std::vector<std::string>{});
            // The next run looks the directory up again: the files go where the path now leads.
            EXPECT_EQ(run.copyNew(itemsOf({"two.txt"})).stop, InstallRunResult::Stop::Done);
            EXPECT_EQ(namesIn(d / "out"), std::vector<std::string>{"two.txt"});
            EXPECT_EQ(namesIn(d / "old"), std::vector<std::string>{"one.txt"});
        } else {
            EXPECT_EQ(namesIn(d / "out"), (std::vector<std::string>{"TWO.TXT", "one.txt"}));
            EXPECT_EQ(readFile(d / "out" / "TWO.TXT"), "another");
        }
    }
}

// A directory found in another case is left as soon as the name as given, or another entry that
// the lookup would take before it, appears beside it.
TEST_F(InstallRunTest, LeavesADirectoryFoundInAnotherCaseWhenABetterNameAppears) {
    for (const char* appears : {"OUT", "Out"}) {
        SCOPED_TRACE(appears);
        fs::remove_all(d);
        fs::create_directories(d / "out");
        std::atomic<bool> done{false};
        InstallRunOptions options;
        options.progress = [&](std::int64_t written) {
            if (written <= 7 || done.exchange(true)) return;
            fs::create_directories(d / appears);
        };
        // Asks for "OUT" while only "out" exists, so the first file lands in "out". Then "OUT"
        // appears as the exact match, or "Out" as a rival of a third spelling.
        const InstallRunResult r = run.copyNew(itemsOf({"one.txt", "two.txt"}, "C:\\src", "D:\\OUT"), options);
        EXPECT_TRUE(done.load());
        EXPECT_EQ(r.stop, InstallRunResult::Stop::Other);
        EXPECT_EQ(r.bytes, std::vector<std::int64_t>{7});
        EXPECT_EQ(namesIn(d / "out"), std::vector<std::string>{"one.txt"});
        // The run stops instead of switching over: the new directory gets nothing, not even the
        // second file.
        EXPECT_EQ(namesIn(d / appears), std::vector<std::string>{});
    }
}

TEST_F(InstallRunTest, ACancelOrTheTimeEndsTheRunAndWhatWasLinkedStays) {
    std::atomic<bool> cancel{false};
    InstallRunOptions options;
    options.cancel = &cancel;
    options.progress = [&](std::int64_t written) {
        if (written > 7) cancel = true;  // once the first file is linked
    };
    InstallRunResult r = run.copyNew(itemsOf({"one.txt", "two.txt", "three.txt"}), options);
    EXPECT_EQ(r.stop, InstallRunResult::Stop::Cancelled);
    // More than 7 bytes were already reported when the flag was raised, so part of the second file
    // had been counted, yet it is neither linked nor listed.
    EXPECT_EQ(r.bytes, std::vector<std::int64_t>{7});
    EXPECT_EQ(namesIn(d / "out"), std::vector<std::string>{"one.txt"});

    // Cancelled before it begins: nothing at all.
    r = run.copyNew(itemsOf({"two.txt"}), options);
    // The options are used again with the flag still raised, so this run meets the cancel before
    // its first file.
    EXPECT_EQ(r.stop, InstallRunResult::Stop::Cancelled);
    EXPECT_TRUE(r.bytes.empty());

    // Out of time: no file is begun.
    InstallRunOptions late;
    // This moment has come by the time the run looks at the clock. These options carry no cancel
    // flag, so Time is the only reason left to stop.
    late.until = std::chrono::steady_clock::now();
    r = run.copyNew(itemsOf({"two.txt"}), late);
    EXPECT_EQ(r.stop, InstallRunResult::Stop::Time);
    EXPECT_TRUE(r.bytes.empty());
    EXPECT_EQ(namesIn(d / "out"), std::vector<std::string>{"one.txt"});
}

}  // namespace
}  // namespace winapi
