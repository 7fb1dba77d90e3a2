// The file list's paging. Without scrolling the list shows ten rows in each of its three columns,
// 30 entries. With more, the list shows eight rows per column (24 entries; its own horizontal bar
// takes the room of the rest) and the page scroller pages it: the bar's value is the index of the
// entry in the first row, from 0 to the last page's first entry, total - 24.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kvml::browser {

inline constexpr std::size_t kRowsWithoutScrolling = 30;
inline constexpr std::size_t kRowsShownScrolling = 24;
inline constexpr std::size_t kRowsAddedScrolling = 31;  // one column more than shows, for the list's own bar
inline constexpr std::int64_t kSmallChange = 8;         // the page scroller's arrows
inline constexpr std::int64_t kLargeChange = 24;        // a press on its track beside the thumb
inline constexpr int kTrackTwips = 6200;                // the drawn track that the thumb moves along
inline constexpr int kThumbPictureInsetTwips = 120;     // the picture inside the thumb is this much narrower

// Whether the list is in scroll mode: more than 30 entries.
bool scrollMode(std::size_t total);

// Whether the page scroller shows: scroll mode, while the browser page is visible.
bool pageScrollerVisible(std::size_t total, bool browserPageVisible);

// The bar's maximum: total - 24 (31 entries give 7), never below 0 (the bar is hidden then).
std::int64_t scrollMaximum(std::size_t total);

// The 3-D thumb on the drawn track, in twips.
struct ScrollThumb {
    int left = 0;          // whole part of offset / total x 6200
    int width = 0;         // whole part of 24 / total x 6200
    int pictureWidth = 0;  // the picture inside the thumb: width - 120
    int trackLeft = 0;     // where the track drawn inside the thumb starts: -left
    friend bool operator==(const ScrollThumb&, const ScrollThumb&) = default;
};
ScrollThumb scrollThumb(std::int64_t offset, std::size_t total);

// The value after a press on the drawn track: left of the thumb 24 less (0 when the value is
// below 25), right of it 24 more (the maximum when that would pass it).
std::int64_t pageBack(std::int64_t value);
std::int64_t pageForward(std::int64_t value, std::int64_t maximum);

// The value after a press on one of the bar's arrows: 8 less or more, kept within 0..maximum.
std::int64_t stepBack(std::int64_t value);
std::int64_t stepForward(std::int64_t value, std::int64_t maximum);

// Where a press on the drawn track (x in twips from the track's left edge) lands.
enum class TrackPress { Back, Thumb, Forward };
TrackPress trackPressAt(int xTwips, const ScrollThumb& thumb);

// The browser refresh resets the bar to 0; the change that this causes is not a user's scroll and
// is passed over once. The bar reports a change only when its value really changes.
class ScrollBarMark {
public:
    // Before the refresh sets the bar to 0: marks the change to come when the value is above 0.
    // Returns whether the bar has to be set.
    bool reset(std::int64_t currentValue);
    // A change reported by the bar: false for the marked one (the mark is taken).
    bool take();

private:
    bool ignoreNext_ = false;
};

}  // namespace kvml::browser
