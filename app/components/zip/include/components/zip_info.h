// The zip-information control's data: the directory of one ZIP archive.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvml {

// One member as the control reports it.
struct ZipMemberInfo {
    std::string name;                   // the stored name, directory parts included ("docs/a.txt")
    std::string date;                   // last change, "MM-DD-YY"
    std::string time;                   // last change, "HH:MM:SS" (24 hours)
    std::int64_t compressedSize = 0;    // bytes in the archive
    std::int64_t uncompressedSize = 0;  // bytes when unpacked
};

class MabryZipInfo {
public:
    // Sets the archive's file name (a DOS path) and reads its directory. A missing file, a file
    // that is not a ZIP archive or a damaged one reads as an archive without members.
    void setFileName(std::string_view archive);
    const std::string& fileName() const { return fileName_; }

    // The number of members; 0 when there are none or the file could not be read.
    std::int64_t count() const { return static_cast<std::int64_t>(members_.size()); }

    // The member at `index`, 0 to count() - 1, in the order of the archive's directory.
    // Throws std::out_of_range for another index.
    const ZipMemberInfo& member(std::int64_t index) const;
    const std::vector<ZipMemberInfo>& members() const { return members_; }

private:
    std::string fileName_;
    std::vector<ZipMemberInfo> members_;
};

}  // namespace kvml
