// A private scratch directory for a fuzz target: the process works inside it, and each run starts
// from an empty directory.
#pragma once

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace linepak::fuzz {

inline void emptyScratch();

inline const std::string& scratchDirectory() {
    // Never destroyed, so the exit handler that removes the directory can still name it.
    static const std::string* dir = [] {
        char pattern[] = "/tmp/linepak-fuzz-XXXXXX";
        if (!::mkdtemp(pattern) || ::chdir(pattern) != 0) std::abort();
        auto* name = new std::string(pattern);
        std::atexit([] {
            emptyScratch();
            ::rmdir(scratchDirectory().c_str());
        });
        return name;
    }();
    return *dir;
}

inline void emptyScratch() {
    DIR* d = ::opendir(scratchDirectory().c_str());
    if (!d) return;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name != "." && name != "..") ::unlink((scratchDirectory() + "/" + name).c_str());
    }
    ::closedir(d);
}

inline void writeFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    FILE* f = std::fopen(name.c_str(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

} // namespace linepak::fuzz
