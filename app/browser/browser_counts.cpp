/*
 * Turns counts and a byte total into display texts; the two count wordings differ only at 1, where
 * a refresh gives "1 file" and a later change gives "1 files".
 */
#include "browser/browser_counts.h"

#include "basic/format.h"
#include "basic/number_text.h"

namespace kvml::browser {

std::string refreshCountText(std::int64_t count, Counted what) {
    if (count <= 0) return {};
    if (count == 1) return what == Counted::Directories ? "1 directory" : "1 file";
    return changeCountText(count, what);
}

std::string changeCountText(std::int64_t count, Counted what) {
    if (count < 1) return {};
    return basic::ToText(count) + (what == Counted::Directories ? " directories" : " files");
}

std::string totalSizeText(std::int64_t bytes) { return basic::Format(bytes, "###,###,###"); }

}  // namespace kvml::browser
