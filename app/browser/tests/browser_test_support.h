// Helpers for the browser logic's tests: files of a given size in the scratch drives.
#pragma once

#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace kvml::browser::testing {

// A file of `bytes` bytes; sizes are made by truncation, so a large file takes no room.
inline void sizedFile(const std::filesystem::path& file, std::int64_t bytes) {
    std::filesystem::create_directories(file.parent_path());
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << file;
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(bytes)), 0) << file;
    ::close(fd);
}

inline void emptyFiles(const std::filesystem::path& dir, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) sizedFile(dir / name, 0);
}

// A hyperlink file: its one line is "target^screen name".
inline void hyperlinkFile(const std::filesystem::path& file, std::string_view target, std::string_view screenName) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << target << '^' << screenName << "\r\n";
}

// Sets a file's or directory's modification time `seconds` into the past.
inline void ageBy(const std::filesystem::path& path, int seconds) {
    struct timeval now {};
    ::gettimeofday(&now, nullptr);
    now.tv_sec -= seconds;
    const struct timeval times[2] = {now, now};
    ASSERT_EQ(::utimes(path.c_str(), times), 0) << path;
}

}  // namespace kvml::browser::testing
