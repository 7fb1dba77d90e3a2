// Fuzzes the readers of the favourites file and of hyperlink files on any bytes: the favourites
// view's rows, the removal of a row, "Hyperlink Rename", and a link to a target of those bytes. Each must end or raise a Basic error;
// a removed row must be gone when the file is read again, and a renamed link must hold one caret
// before the new name at its end.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dos/current_dir.h"
#include "dos/error.h"
#include "links/favourites.h"
#include "links/hyperlinks.h"

namespace {

// A scratch directory mapped as drive C:, made once and removed at exit.
const std::filesystem::path& scratch() {
    static const std::filesystem::path* dir = [] {
        char pattern[] = "/tmp/kvml-links-fuzz-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) std::abort();
        auto* path = new std::filesystem::path(pattern);
        ::setenv("KVML_DRIVES", ("C=" + path->string()).c_str(), 1);
        dos::reloadDrives();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratch(), ignored);
        });
        return path;
    }();
    return *dir;
}

void write(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
}

std::string read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& dir = scratch();
    write(dir / "filefav.dat", data, size);
    try {
        const std::vector<std::string> rows = kvml::links::readFavourites("C:\\");
        if (!rows.empty()) {
            kvml::links::forgetFavourite("C:\\", rows.front());
            const std::vector<std::string> left = kvml::links::readFavourites("C:\\");
            if (std::find(left.begin(), left.end(), rows.front()) != left.end()) std::abort();
            if (left.size() >= rows.size()) std::abort();
        }
    } catch (const dos::BasicError&) {
    }

    write(dir / "link.hyp", data, size);
    try {
        kvml::links::renameHyperlink("C:\\link.hyp", "New name");
        const std::string renamed = read(dir / "link.hyp");
        const std::string end = "^New name\r\n";
        if (!renamed.ends_with(end)) std::abort();
        if (renamed.find('^') != renamed.size() - end.size()) std::abort();
    } catch (const dos::BasicError&) {
    }

    // The bytes as a link's target: one that a link can hold comes back whole through a rename;
    // one that it cannot hold is never written.
    const std::string target = "C:\\" + std::string(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 200));
    if (kvml::links::storableInLink(target)) {
        try {
            const kvml::links::HyperlinkFile link = kvml::links::iconLink("C:\\", target, "S");
            kvml::links::writeHyperlink({"C:\\target.hyp", link.line});
            kvml::links::renameHyperlink("C:\\target.hyp", "T");
            if (read(dir / "target.hyp") != link.line.substr(0, link.line.size() - 1) + "T\r\n") std::abort();
        } catch (const dos::BasicError&) {
        }
    }
    return 0;
}
