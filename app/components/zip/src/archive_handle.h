// Opening ZIP archives named by DOS paths.
#pragma once

#include <zip.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "dos/host_names.h"

namespace kvml::zipdetail {

struct ZipDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
// An open archive; dropping it discards every change not yet written by zip_close.
using ZipHandle = std::unique_ptr<zip_t, ZipDiscard>;

// Where a DOS path lies on the host; nothing when the text cannot name a file there (a bad
// name, an unmapped drive).
std::optional<dos::HostName> hostNameOf(std::string_view dosPath);

struct OpenedArchive {
    ZipHandle zip;  // empty when the archive could not be opened
    int result;     // zipOk, or why it could not be opened (zip_result.h)
};

// zip_open with `flags` (ZIP_RDONLY, ZIP_CREATE, ...).
OpenedArchive openArchive(const std::filesystem::path& host, int flags);

}  // namespace kvml::zipdetail
