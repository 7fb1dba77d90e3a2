// Test fixture: a scratch directory to build trees in, removed after the test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace kvgraph::testing {

class ScratchTree : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "kvgraph-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }

    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // A file of `bytes` bytes under the root, its directories made as needed.
    void file(const std::filesystem::path& relative, std::uintmax_t bytes) const {
        const auto path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
    }

    void directory(const std::filesystem::path& relative) const {
        std::filesystem::create_directories(root / relative);
    }

    std::filesystem::path root;
};

}  // namespace kvgraph::testing
