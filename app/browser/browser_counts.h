// The browser's counter and total texts.
#pragma once

#include <cstdint>
#include <string>

namespace kvml::browser {

enum class Counted { Directories, Files };

// The browser refresh's counters: "" for 0, "1 directory" / "1 file" for 1, "12 directories" /
// "12 files" above.
std::string refreshCountText(std::int64_t count, Counted what);

// The counters written by a change of the directory list and by the update after a file is
// erased: "" below 1, otherwise the count and " directories" / " files", for 1 too.
std::string changeCountText(std::int64_t count, Counted what);

// The "Size All:" value: the 64-bit total in bytes with thousands separators ("###,###,###");
// "" for 0.
std::string totalSizeText(std::int64_t bytes);

}  // namespace kvml::browser
