// Free memory and free resources, read from the running system.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "winapi/free_memory.h"
#include "winapi/free_resources.h"

namespace {

TEST(FreeMemoryTest, MemAvailableIsReadInBytes) {
    struct Case {
        const char* meminfo;
        std::optional<std::int64_t> bytes;
    };
    const Case cases[] = {
        {"MemTotal:       16000000 kB\nMemFree:  100 kB\nMemAvailable:    8123456 kB\n", 8123456LL * 1024},
        {"MemAvailable:17179869184 kB", 17179869184LL * 1024},  // 16 TiB: past every 32-bit figure
        {"MemTotal: 100 kB\nMemFree: 50 kB\n", std::nullopt},   // kernels before 3.14 lack the line
        {"MemAvailable:   lots kB\n", std::nullopt},
        {"MemAvailable:   12 MB\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.meminfo);
        EXPECT_EQ(winapi::memAvailableFrom(k.meminfo), k.bytes);
    }
}

TEST(FreeMemoryTest, FollowsMemoryTakenByThisProcess) {
    const std::int64_t physical = static_cast<std::int64_t>(::sysconf(_SC_PHYS_PAGES)) * ::sysconf(_SC_PAGESIZE);
    constexpr std::size_t taken = std::size_t{1} << 30;
    // Other programs change the figure too; a drop of half of what we took, in one of a few
    // tries, shows that the live figure is read and counted in bytes.
    bool dropped = false;
    for (int attempt = 0; attempt < 3 && !dropped; ++attempt) {
        const auto before = winapi::getFreeSpace();
        ASSERT_TRUE(before.has_value());
        EXPECT_GT(*before, 0);
        EXPECT_LE(*before, physical);
        std::vector<char> block(taken);
        for (std::size_t i = 0; i < block.size(); i += 4096) block[i] = static_cast<char>(i);
        const auto during = winapi::getFreeSpace();
        ASSERT_TRUE(during.has_value());
        dropped = *before - *during >= static_cast<std::int64_t>(taken / 2);
    }
    EXPECT_TRUE(dropped);
}

TEST(FreeResourcesTest, FigureIsTheLowestShare) {
    const winapi::ResourceShares s = winapi::resourceShares();
    for (const int share : {s.fileHandles, s.userProcesses, s.controlGroup, s.systemTasks}) {
        EXPECT_GE(share, 0);
        EXPECT_LE(share, 100);
    }
    const int percent = winapi::getFreeSystemResources();
    EXPECT_GE(percent, 0);
    EXPECT_LE(percent, std::min({s.fileHandles, s.userProcesses, s.controlGroup, s.systemTasks}) + 1);
}

// Lowers this process's open-file limit for the test and restores it after.
class LowFileLimit : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved_), 0);
        rlimit low = saved_;
        low.rlim_cur = std::min<rlim_t>(saved_.rlim_max, 400);
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    }
    void TearDown() override {
        for (const int fd : fds) ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &saved_);
    }
    std::vector<int> fds;

private:
    rlimit saved_{};
};

TEST_F(LowFileLimit, OpenFilesLowerTheFigure) {
    const int before = winapi::resourceShares().fileHandles;
    ASSERT_GT(before, 60) << "the test process already holds most of its files";
    for (int i = 0; i < 200; ++i) {
        const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        fds.push_back(fd);
    }
    const int during = winapi::resourceShares().fileHandles;
    EXPECT_EQ(during, before - 50) << "200 of 400 files";  // each file is a quarter of a percent
    EXPECT_LE(winapi::getFreeSystemResources(), during);
    for (const int fd : fds) ::close(fd);
    fds.clear();
    EXPECT_EQ(winapi::resourceShares().fileHandles, before);
}

// The user's process limit binds only other users than root: a child turns into "nobody",
// lowers its limit and starts threads, which count against it.
TEST(FreeResourcesTest, ThreadsCountAgainstTheUsersProcessLimit) {
    if (::getuid() != 0) GTEST_SKIP() << "needs root to take another user's identity";
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        int figures[2] = {-1, -1};
        rlimit lim{100, 100};
        if (::setgid(65534) == 0 && ::setuid(65534) == 0 && ::setrlimit(RLIMIT_NPROC, &lim) == 0) {
            figures[0] = winapi::resourceShares().userProcesses;
            std::mutex m;
            std::condition_variable cv;
            bool done = false;
            std::vector<std::thread> threads;
            for (int i = 0; i < 20; ++i)
                threads.emplace_back([&] {
                    std::unique_lock lock(m);
                    cv.wait(lock, [&] { return done; });
                });
            figures[1] = winapi::resourceShares().userProcesses;
            {
                std::lock_guard lock(m);
                done = true;
            }
            cv.notify_all();
            for (auto& t : threads) t.join();
        }
        [[maybe_unused]] const auto n = ::write(pipeFds[1], figures, sizeof figures);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    int figures[2] = {-1, -1};
    const auto n = ::read(pipeFds[0], figures, sizeof figures);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(n, static_cast<ssize_t>(sizeof figures));
    ASSERT_GE(figures[0], 0) << "could not become nobody";
    EXPECT_LT(figures[0], 100);                // the child itself is one of the 100
    EXPECT_EQ(figures[0] - figures[1], 20);   // each thread is one of them
}

}  // namespace
