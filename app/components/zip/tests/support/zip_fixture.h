// Drives C: and D: on a scratch tree (see temp_drives.h) and what the zip tests look at.
#pragma once

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <random>
#include <set>
#include <string>

#include "crafted_archive.h"
#include "run_program.h"
#include "temp_drives.h"

namespace kvml::testing {

class ZipTest : public dos::testing::TempDrives {
protected:
    // `size` bytes running through 0..255, then pseudo-random from `seed` when `noisy`.
    static std::string binaryData(std::size_t size, bool noisy = false, unsigned seed = 1) {
        std::string out(size, '\0');
        std::mt19937 random(seed);
        for (std::size_t i = 0; i < size; ++i)
            out[i] = static_cast<char>(noisy ? random() & 0xFF : i & 0xFF);
        return out;
    }

    // Every entry below `dir`, relative, "/" between names, directories ending in "/".
    static std::set<std::string> tree(const std::filesystem::path& dir) {
        std::set<std::string> out;
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            std::string name = it->path().lexically_relative(dir).generic_string();
            if (it->is_directory() && !it->is_symlink()) name += "/";
            out.insert(name);
        }
        return out;
    }

    // Skips the test when the peer program is not installed.
    static bool need(const std::string& program) { return onPath(program); }
};

#define KVML_NEED_PROGRAM(program) \
    if (!need(program)) GTEST_SKIP() << program << " is not installed"

}  // namespace kvml::testing
