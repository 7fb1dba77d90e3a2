/*
 * Arithmetic of the file list's paging, all in entry indexes and twips. The entry total decides
 * whether the list scrolls, how far, and how large and where the thumb is drawn; presses on the
 * track or the arrows turn one bar value into the next. The free functions keep no state. The mark
 * at the end does: it remembers, from the reset to the next reported change, that this change is
 * to be passed over.
 */
#include "browser/scroll_mode.h"

#include <algorithm>

namespace kvml::browser {

bool scrollMode(std::size_t total) { return total > kRowsWithoutScrolling; }

bool pageScrollerVisible(std::size_t total, bool browserPageVisible) { return scrollMode(total) && browserPageVisible; }

std::int64_t scrollMaximum(std::size_t total) {
    // Compared before subtracting, because the unsigned difference would wrap for a total under
    // 24.
    return total > kRowsShownScrolling ? static_cast<std::int64_t>(total - kRowsShownScrolling) : 0;
}

ScrollThumb scrollThumb(std::int64_t offset, std::size_t total) {
    ScrollThumb t;
    if (total == 0) return t;
    const auto n = static_cast<std::int64_t>(total);
    // Integer arithmetic gives the whole part exactly, where 24 / total x 6200 in floating point
    // could land just below a whole number.
    t.width = static_cast<int>(static_cast<std::int64_t>(kRowsShownScrolling) * kTrackTwips / n);
    // With 31 entries at offset 7 the width is 4800 and the left 1400, which together end exactly
    // at 6200.
    t.left = static_cast<int>(std::max<std::int64_t>(offset, 0) * kTrackTwips / n);
    t.pictureWidth = t.width - kThumbPictureInsetTwips;
    t.trackLeft = -t.left;
    return t;
}

std::int64_t pageBack(std::int64_t value) { return value < kLargeChange + 1 ? 0 : value - kLargeChange; }

std::int64_t pageForward(std::int64_t value, std::int64_t maximum) {
    return value + kLargeChange > maximum ? maximum : value + kLargeChange;
}

std::int64_t stepBack(std::int64_t value) { return std::max<std::int64_t>(value - kSmallChange, 0); }

std::int64_t stepForward(std::int64_t value, std::int64_t maximum) {
    return std::max<std::int64_t>(std::min(value + kSmallChange, maximum), 0);
}

TrackPress trackPressAt(int xTwips, const ScrollThumb& thumb) {
    if (xTwips < thumb.left) return TrackPress::Back;
    if (xTwips >= thumb.left + thumb.width) return TrackPress::Forward;
    return TrackPress::Thumb;
}

bool ScrollBarMark::reset(std::int64_t currentValue) {
    // A bar already at 0 reports no change, so a mark set here would swallow the user's next
    // scroll.
    if (currentValue <= 0) return false;
    ignoreNext_ = true;
    return true;
}

bool ScrollBarMark::take() {
    if (!ignoreNext_) return true;
    ignoreNext_ = false;
    return false;
}

}  // namespace kvml::browser
