// Archives built member by member with libzip, for names and file types that no archiver makes
// on its own: "../x", "/x", "C:x", symbolic links.
#pragma once

#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kvml::testing {

struct CraftedMember {
    CraftedMember(std::string n, std::string d, std::optional<mode_t> mode = std::nullopt, bool store = false)
        : name(std::move(n)), data(std::move(d)), unixMode(mode), stored(store) {}

    std::string name;
    std::string data;
    std::optional<mode_t> unixMode;  // type and permission bits, S_IFLNK | 0777 for a link
    bool stored = false;             // no compression, so the data stands in the file as it is
    bool dosName = false;            // the name is in code page 437, as DOS archivers wrote it
};

// Writes the archive; false when libzip refused.
inline bool craftArchive(const std::filesystem::path& host, const std::vector<CraftedMember>& members) {
    int error = 0;
    zip_t* zip = zip_open(host.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (zip == nullptr) return false;
    for (const CraftedMember& m : members) {
        zip_source_t* source = zip_source_buffer(zip, m.data.data(), m.data.size(), 0);
        const zip_int64_t index =
            source == nullptr ? -1 : zip_file_add(zip, m.name.c_str(), source, m.dosName ? ZIP_FL_ENC_CP437 : ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            zip_discard(zip);
            return false;
        }
        const auto i = static_cast<zip_uint64_t>(index);
        if (m.unixMode &&
            zip_file_set_external_attributes(zip, i, 0, ZIP_OPSYS_UNIX, static_cast<zip_uint32_t>(*m.unixMode) << 16) != 0) {
            zip_discard(zip);
            return false;
        }
        if (m.stored && zip_set_file_compression(zip, i, ZIP_CM_STORE, 0) != 0) {
            zip_discard(zip);
            return false;
        }
    }
    if (zip_close(zip) != 0) {
        zip_discard(zip);
        return false;
    }
    return true;
}

}  // namespace kvml::testing
