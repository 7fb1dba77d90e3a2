// A directory of its own under /tmp for one test, removed with everything in it afterwards.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

namespace kvml::archive {

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        char pattern[] = "/tmp/kvml-archive-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("no temporary directory");
        path = pattern;
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

}  // namespace kvml::archive
