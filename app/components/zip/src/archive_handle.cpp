/*
 * Turns DOS paths into host names and opens archives, reporting failures as values.
 */
#include "archive_handle.h"

#include "basic/on_error.h"
#include "components/zip_result.h"
#include "dos/current_dir.h"

namespace kvml::zipdetail {

std::optional<dos::HostName> hostNameOf(std::string_view dosPath) {
    return basic::valueOrNothing([&] { return dos::locate(dosPath); });
}

OpenedArchive openArchive(const std::filesystem::path& host, int flags) {
    int error = ZIP_ER_OK;
    ZipHandle zip(zip_open(host.c_str(), flags, &error));
    if (zip) return {std::move(zip), zipOk};
    // Only an absent file counts as missing; every other failure to open reports a bad archive.
    return {nullptr, error == ZIP_ER_NOENT ? zipFileMissing : zipBadArchive};
}

}  // namespace kvml::zipdetail
