/*
 * Turns the filter page's choice into the one pattern string for the file list, and finds a group
 * by its caption.
 */
#include "browser/show_files.h"

namespace kvml::browser {

std::string showFilesPattern(const ShowFilesChoice& choice) {
    switch (choice.mode) {
        case ShowFilesMode::AllFiles: return "*.*";
        case ShowFilesMode::TypeIn: return choice.typed;
        case ShowFilesMode::SelectFiles: break;
    }
    std::string pattern;
    for (std::size_t i = 0; i < kFileGroupCount; ++i)
        if (choice.checked[i]) pattern += kFileGroups[i].patterns;
    // Each group ends in ";", so only the last one is left over; an empty string must not be
    // popped.
    if (!pattern.empty()) pattern.pop_back();
    return pattern;
}

int fileGroupIndex(std::string_view box) {
    for (std::size_t i = 0; i < kFileGroupCount; ++i)
        if (kFileGroups[i].box == box) return static_cast<int>(i);
    return -1;
}

}  // namespace kvml::browser
