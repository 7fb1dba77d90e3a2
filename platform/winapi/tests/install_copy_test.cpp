#include "winapi/install_copy.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "temp_drives.h"

extern char** environ;

namespace winapi {
namespace {

namespace fs = std::filesystem;

class InstallCopy : public dos::testing::TempDrives {
protected:
    void TearDown() override {
        if (mounted_) ::umount2(d.c_str(), MNT_DETACH);
        TempDrives::TearDown();
    }

    // Drive D: becomes a tmpfs of `bytes` bytes; false where this user may not mount.
    bool smallDiskAsD(std::size_t bytes) {
        const std::string size = "size=" + std::to_string(bytes);
        mounted_ = ::mount("tmpfs", d.c_str(), "tmpfs", 0, size.c_str()) == 0;
        return mounted_;
    }

    // The names in a host directory, in any order.
    static std::vector<std::string> namesIn(const fs::path& dir) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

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
    const std::string bytes(20 << 20, 'x');  // several blocks either way
    writeFile(c / "src" / "big.bin", bytes);
    for (const bool kernel : {true, false}) {
        SCOPED_TRACE(kernel ? "kernel copy" : "buffered copy");
        fs::remove_all(d / "out");
        fs::create_directories(d / "out");
        std::vector<std::int64_t> seen;
        InstallOptions options;
        if (!kernel) options.write = [](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); };
        options.progress = [&](std::int64_t written) { seen.push_back(written); };
        InstallResult r = installFile("C:\\src", "D:\\out", "big.bin", "big.bin", options);
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.bytesWritten, static_cast<std::int64_t>(bytes.size()));
        ASSERT_GE(seen.size(), 2u);
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
        EXPECT_EQ(seen.back(), static_cast<std::int64_t>(bytes.size()));

        // A cancel after the first block: the old file stays, and no temporary file.
        writeFile(d / "out" / "big.bin", "old");
        std::atomic<bool> cancel{false};
        options.cancel = &cancel;
        options.progress = [&](std::int64_t) { cancel = true; };
        r = installFile("C:\\src", "D:\\out", "big.bin", "big.bin", options);
        EXPECT_EQ(r.flags, kInstallCancelled);
        EXPECT_GT(r.bytesWritten, 0);
        EXPECT_LT(r.bytesWritten, static_cast<std::int64_t>(bytes.size()));
        EXPECT_EQ(readFile(d / "out" / "big.bin"), "old");
        EXPECT_EQ(namesIn(d / "out"), std::vector<std::string>{"big.bin"});
        // And for a new name nothing at all.
        r = installFile("C:\\src", "D:\\out", "big.bin", "new.bin", options);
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
    const mode_t mask = ::umask(022);

    const InstallResult r = installFile("C:\\SRC\\", "D:\\Dest", "report.DOC", "New Report.DOC");
    ::umask(mask);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(readFile(d / "dest" / "New Report.DOC"), "the report");
    EXPECT_EQ(modeOf(d / "dest" / "New Report.DOC"), 0750u & ~022u);
    EXPECT_EQ(namesIn(d / "dest"), std::vector<std::string>{"New Report.DOC"});
}

TEST_F(InstallCopy, ReplacesAnExistingFileOfAnyCaseAndKeepsItsPermissions) {
    writeFile(c / "a.txt", std::string(3 * 1024 * 1024 + 17, 'n'));  // more than one buffer
    writeFile(d / "README.TXT", "old");
    ::chmod((d / "README.TXT").c_str(), 0604);

    EXPECT_TRUE(installFile("C:\\", "D:\\", "a.txt", "readme.txt").ok());
    EXPECT_EQ(readFile(d / "README.TXT"), readFile(c / "a.txt"));
    EXPECT_EQ(modeOf(d / "README.TXT"), 0604u);
    EXPECT_EQ(namesIn(d), std::vector<std::string>{"README.TXT"});
}

TEST_F(InstallCopy, CopyingAFileOntoItselfLeavesItWhole) {
    writeFile(c / "same.txt", "keep me");
    EXPECT_TRUE(installFile("C:\\", "C:\\", "same.txt", "SAME.TXT").ok());
    EXPECT_EQ(readFile(c / "same.txt"), "keep me");
    EXPECT_EQ(namesIn(c), std::vector<std::string>{"same.txt"});
}

TEST_F(InstallCopy, ALinkAsDestinationHasItsFileReplaced) {
    writeFile(c / "new.txt", "new");
    writeFile(d / "real.txt", "old");
    fs::create_symlink(d / "real.txt", d / "link.txt");
    EXPECT_TRUE(installFile("C:\\", "D:\\", "new.txt", "link.txt").ok());
    EXPECT_TRUE(fs::is_symlink(d / "link.txt"));
    EXPECT_EQ(readFile(d / "real.txt"), "new");
}

TEST_F(InstallCopy, FailuresOfEachStepAndTheDestinationStaysAsItWas) {
    writeFile(c / "a.txt", "a");
    fs::create_directories(c / "folder");
    fs::create_directories(d / "taken" / "a.txt");
    struct Case {
        const char* what;
        const char* sourceDir;
        const char* destinationDir;
        const char* source;
        unsigned flags;
        int error;
    };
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
        EXPECT_EQ(r.flags, k.flags);
        EXPECT_EQ(r.error, k.error);
    }
    EXPECT_TRUE(fs::is_directory(d / "taken" / "a.txt"));
    EXPECT_EQ(namesIn(d), std::vector<std::string>{"taken"});
    EXPECT_EQ(namesIn(d / "taken"), std::vector<std::string>{"a.txt"});
}

TEST_F(InstallCopy, AFullDiskReportsOutOfSpaceAndLeavesTheOldFileAndNoTemporaryFile) {
    if (!smallDiskAsD(64 * 1024)) GTEST_SKIP() << "this user may not mount a small tmpfs; see the injected case below";
    writeFile(c / "big.bin", std::string(256 * 1024, 'b'));
    writeFile(d / "big.bin", "the old one");

    const InstallResult r = installFile("C:\\", "D:\\", "big.bin", "big.bin");
    EXPECT_EQ(r.flags, kInstallOutOfSpace);
    EXPECT_EQ(r.error, ENOSPC);
    EXPECT_EQ(readFile(d / "big.bin"), "the old one");
    EXPECT_EQ(namesIn(d), std::vector<std::string>{"big.bin"});

    // A file that fits still goes.
    writeFile(c / "small.bin", "fits");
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
    for (const Case k : {Case{ENOSPC, kInstallOutOfSpace}, Case{EDQUOT, kInstallOutOfSpace}, Case{EAGAIN, kInstallRetry},
                         Case{EIO, kInstallCannotCreate}}) {
        SCOPED_TRACE(k.error);
        InstallOptions failing;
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
    choppy.write = [&](int fd, const void* data, std::size_t size) -> ssize_t {
        if (++calls % 2 == 1) {
            errno = EINTR;
            return -1;
        }
        return ::write(fd, data, std::min<std::size_t>(size, 3));
    };
    EXPECT_TRUE(installFile("C:\\", "D:\\", "a.txt", "b.txt", choppy).ok());
    EXPECT_EQ(readFile(d / "b.txt"), "0123456789");
    EXPECT_EQ(calls, 8);
}

TEST_F(InstallCopy, ARunningProgramIsInUseAndStaysAsItIs) {
    fs::copy_file("/bin/sleep", d / "sleeper");
    fs::permissions(d / "sleeper", fs::perms::owner_all);
    const std::string before = readFile(d / "sleeper");
    writeFile(c / "sleeper", "not a program");

    pid_t child = 0;
    const std::string program = (d / "sleeper").string();
    char arg0[] = "sleeper";
    char arg1[] = "30";
    char* argv[] = {arg0, arg1, nullptr};
    ASSERT_EQ(::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ), 0);

    // posix_spawn returns once the child runs the program.
    const InstallResult r = installFile("C:\\", "D:\\", "sleeper", "sleeper");
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);

    EXPECT_EQ(r.flags, kInstallFileInUse);
    EXPECT_EQ(r.error, ETXTBSY);
    EXPECT_EQ(readFile(d / "sleeper"), before);
    EXPECT_EQ(namesIn(d), std::vector<std::string>{"sleeper"});

    // Once it has ended it can be replaced.
    EXPECT_TRUE(installFile("C:\\", "D:\\", "sleeper", "sleeper").ok());
    EXPECT_EQ(readFile(d / "sleeper"), "not a program");
}

}  // namespace
}  // namespace winapi
