/*
 * Loads an archive's directory into memory when the file name is set, and answers later questions
 * from that list. The archive is open only during the load, so a change on disk shows after the
 * name is set again. An archive that is missing or cannot be opened gives an empty list and no
 * error.
 */
#include "components/zip_info.h"

#include <ctime>
#include <stdexcept>

#include "archive_handle.h"

namespace kvml {
namespace {

// The stored time as the directory listing shows it: local time, "MM-DD-YY" and "HH:MM:SS".
void setTimeTexts(std::time_t when, ZipMemberInfo& out) {
    std::tm local{};
    if (::localtime_r(&when, &local) == nullptr) return;
    char text[32];
    if (std::strftime(text, sizeof text, "%m-%d-%y", &local) > 0) out.date = text;
    if (std::strftime(text, sizeof text, "%H:%M:%S", &local) > 0) out.time = text;
}

}  // namespace

void MabryZipInfo::setFileName(std::string_view archive) {
    fileName_ = archive;
    // Cleared before the early returns, so a failed load never shows the previous archive's
    // members.
    members_.clear();
    const auto where = zipdetail::hostNameOf(archive);
    if (!where || !where->exists) return;
    const auto opened = zipdetail::openArchive(where->host, ZIP_RDONLY);
    if (!opened.zip) return;
    zip_t* zip = opened.zip.get();

    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // Entries without a readable name are left out, so a position in members_ can be lower
        // than the libzip index.
        if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS, &st) != 0 ||
            (st.valid & ZIP_STAT_NAME) == 0)
            continue;
        ZipMemberInfo member;
        member.name = st.name;
        if ((st.valid & ZIP_STAT_MTIME) != 0) setTimeTexts(st.mtime, member);
        if ((st.valid & ZIP_STAT_COMP_SIZE) != 0) member.compressedSize = static_cast<std::int64_t>(st.comp_size);
        if ((st.valid & ZIP_STAT_SIZE) != 0) member.uncompressedSize = static_cast<std::int64_t>(st.size);
        members_.push_back(std::move(member));
    }
}

const ZipMemberInfo& MabryZipInfo::member(std::int64_t index) const {
    // Indexes start at 0: with a count of 3, 0 to 2 pass while -1 and 3 throw.
    if (index < 0 || index >= count()) throw std::out_of_range("zip member index");
    return members_[static_cast<std::size_t>(index)];
}

}  // namespace kvml
