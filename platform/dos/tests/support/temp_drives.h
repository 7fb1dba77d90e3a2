// Test fixture: a scratch directory tree mapped as drive C: (<root>/c) and drive D: (<root>/d)
// through KVML_DRIVES, with C:\ current. Everything is undone after the test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "dos/current_dir.h"
#include "dos/error.h"

namespace dos::testing {

class TempDrives : public ::testing::Test {
protected:
    void SetUp() override {
        savedCwd_ = std::filesystem::current_path();
        if (const char* old = std::getenv("KVML_DRIVES")) savedDrives_ = old;
        std::string pattern = (std::filesystem::temp_directory_path() / "kvml-drives-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        c = root / "c";
        d = root / "d";
        std::filesystem::create_directories(c);
        std::filesystem::create_directories(d);
        mapDrives("C=" + c.string() + ";D=" + d.string());
    }

    void TearDown() override {
        std::filesystem::current_path(savedCwd_);
        if (savedDrives_)
            ::setenv("KVML_DRIVES", savedDrives_->c_str(), 1);
        else
            ::unsetenv("KVML_DRIVES");
        dos::reloadDrives();
        std::error_code ec;
        std::filesystem::permissions(root, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(root, ec);
    }

    // Maps the drives anew ("C=/x;D=/y") and reloads them.
    static void mapDrives(const std::string& spec) {
        ::setenv("KVML_DRIVES", spec.c_str(), 1);
        dos::reloadDrives();
    }

    static void writeFile(const std::filesystem::path& host, std::string_view bytes = {}) {
        std::filesystem::create_directories(host.parent_path());
        std::ofstream(host, std::ios::binary) << bytes;
    }

    static std::string readFile(const std::filesystem::path& host) {
        std::ifstream in(host, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path root;  // the scratch tree
    std::filesystem::path c;     // drive C:
    std::filesystem::path d;     // drive D:

private:
    std::filesystem::path savedCwd_;
    std::optional<std::string> savedDrives_;
};

// Runs `statement` and gives the Basic error number it raised, 0 when it raised none.
template <typename F>
int errorOf(F&& statement) {
    try {
        statement();
    } catch (const dos::BasicError& e) {
        return e.number();
    }
    return 0;
}

}  // namespace dos::testing
