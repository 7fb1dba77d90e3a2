/*
 * Checks the finished pictures through the public art functions, and the grid checker behind them
 * directly. Most tests walk allIds(), using the picture's name both as the trace on failure and as
 * the key to its family, from which expectedSize derives the size. The button tests go through the
 * index lookups instead and compare the raised and pressed pictures pixel by pixel. The small
 * image helpers look at alpha first, because a transparent pixel's colour carries no meaning here.
 * No state is shared between tests, so they can run in any order.
 */
#include "art/art.h"

#include <gtest/gtest.h>

#include <QColor>

#include <set>
#include <string>
#include <vector>

#include "grid.h"

namespace {

using art::Id;

bool startsWith(std::string_view text, std::string_view prefix) {
    // substr stops at the end of the text, so a text shorter than the prefix compares unequal
    // instead of throwing.
    return text.substr(0, prefix.size()) == prefix;
}

// The sizes the window layouts call for, by family of picture.
QSize expectedSize(Id id) {
    const std::string_view n = art::name(id);
    if (startsWith(n, "button_") || startsWith(n, "pressed_") || n == "erase_target" ||
        n == "broken_heart") {
        return {28, 20};
    }
    if (startsWith(n, "row_")) {
        return {13, 13};
    }
    if (n == "hyperlink_target") {
        return {15, 15};
    }
    if (n == "title_banner") {
        return {133, 99};
    }
    if (startsWith(n, "icon_") || startsWith(n, "drag_") || startsWith(n, "archive_") ||
        n == "app_icon") {
        return {32, 32};
    }
    // A default QSize is -1 x -1 and so not valid. A picture whose name fits no family therefore
    // fails the isValid() check in the size test until its family is added here.
    return {};
}

// Any alpha above zero counts, so a half-transparent pixel is enough.
bool opaquePixels(const QImage& img) {
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (qAlpha(img.pixel(x, y)) != 0) {
                return true;
            }
        }
    }
    return false;
}

bool transparentPixels(const QImage& img) {
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (qAlpha(img.pixel(x, y)) == 0) {
                return true;
            }
        }
    }
    return false;
}

// Whether the opaque pixels of `part` appear unchanged somewhere in `whole`.
bool contains(const QImage& whole, const QImage& part) {
    // Tries each offset at which part fits entirely: 13 x 13 in 32 x 32 gives offsets 0 to 19 both
    // ways, 400 places. A part larger than whole gives none and yields false, while a fully
    // transparent part matches at the first place.
    for (int oy = 0; oy + part.height() <= whole.height(); ++oy) {
        for (int ox = 0; ox + part.width() <= whole.width(); ++ox) {
            bool same = true;
            for (int y = 0; y < part.height() && same; ++y) {
                for (int x = 0; x < part.width() && same; ++x) {
                    const QRgb p = part.pixel(x, y);
                    same = qAlpha(p) == 0 || whole.pixel(ox + x, oy + y) == p;
                }
            }
            if (same) {
                return true;
            }
        }
    }
    return false;
}

TEST(Pictures, EveryIdHasANonNullImageOfItsExactSize) {
    ASSERT_EQ(art::allIds().size(), static_cast<std::size_t>(art::idCount));
    for (Id id : art::allIds()) {
        SCOPED_TRACE(std::string(art::name(id)));
        const QSize want = expectedSize(id);
        ASSERT_TRUE(want.isValid()) << "no expected size for this family";
        const QImage img = art::picture(id);
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.size(), want);
        EXPECT_EQ(art::pictureSize(id), want);
        EXPECT_EQ(img.format(), QImage::Format_ARGB32);
        EXPECT_FALSE(art::description(id).empty());
    }
}

TEST(Pictures, NamesAreUniqueAndFindTheirPicture) {
    // The set keeps views, not copies, so the text returned by name() has to outlive the loop.
    std::set<std::string_view> names;
    for (Id id : art::allIds()) {
        const std::string_view n = art::name(id);
        EXPECT_TRUE(names.insert(n).second) << n;
        // idNamed returns an optional. An empty one never equals an id, so this covers both a name
        // that is not found and one that leads to a different picture.
        ASSERT_EQ(art::idNamed(n), id) << n;
        EXPECT_EQ(art::picture(n), art::picture(id)) << n;
    }
    EXPECT_FALSE(art::idNamed("no_such_picture"));
    EXPECT_FALSE(art::idNamed(""));
    EXPECT_TRUE(art::picture("no_such_picture").isNull());
}

TEST(Pictures, SixteenColourPicturesKeepToTheVgaPalette) {
    std::set<QRgb> vga;
    for (const art::detail::Swatch& s : art::detail::vga) {
        vga.insert(s.argb);
    }
    for (Id id : art::allIds()) {
        // The banner has a wider range of colours and its own test below.
        if (id == Id::TitleBanner) {
            continue;
        }
        SCOPED_TRACE(std::string(art::name(id)));
        const QImage img = art::picture(id);
        int strays = 0;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                const QRgb p = img.pixel(x, y);
                // Transparent pixels are skipped, and strays are counted so that a bad picture
                // gives one failure with a total rather than one per pixel.
                if (qAlpha(p) != 0 && !vga.contains(p)) {
                    ++strays;
                }
            }
        }
        EXPECT_EQ(strays, 0);
    }
}

TEST(Pictures, TitleBannerIsAnOpaque256ColourPicture) {
    const QImage img = art::picture(Id::TitleBanner);
    std::set<QRgb> colours;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            ASSERT_EQ(qAlpha(p), 255) << x << "," << y;
            colours.insert(p);
        }
    }
    EXPECT_LE(colours.size(), 256u);
    // More than 16 colours proves that the banner really goes beyond the small palette; the limit
    // above is what an 8-bit palette can hold.
    EXPECT_GT(colours.size(), 16u);
}

TEST(Pictures, RowBlankIsEmptyAndEveryOtherPictureShowsSomething) {
    EXPECT_FALSE(opaquePixels(art::picture(Id::RowBlank)));
    for (Id id : art::allIds()) {
        if (id != Id::RowBlank) {
            EXPECT_TRUE(opaquePixels(art::picture(id))) << art::name(id);
        }
    }
}

TEST(Buttons, OnlyTheBarButtonsTwoToFifteenHavePictures) {
    // Includes the nearest index on either side of the valid range, 1 and 16, as well as a
    // negative one.
    for (int index : {-1, 0, 1, 16, 99}) {
        EXPECT_FALSE(art::buttonPicture(index)) << index;
        EXPECT_FALSE(art::pressedPicture(index)) << index;
    }
    std::set<Id> seen;
    for (int index = 2; index <= 15; ++index) {
        const std::optional<Id> up = art::buttonPicture(index);
        const std::optional<Id> down = art::pressedPicture(index);
        // Has to be an ASSERT, since both optionals are dereferenced next.
        ASSERT_TRUE(up && down) << index;
        const std::string_view upName = art::name(*up);
        const std::string_view downName = art::name(*down);
        ASSERT_TRUE(startsWith(upName, "button_")) << upName;
        ASSERT_TRUE(startsWith(downName, "pressed_")) << downName;
        // Cuts off "button_" (7 characters) and "pressed_" (8), so button_x must pair with
        // pressed_x. The prefix checks above guarantee that both names are long enough for substr.
        EXPECT_EQ(upName.substr(7), downName.substr(8)) << "twin of " << upName;
        EXPECT_TRUE(seen.insert(*up).second);
    }
    EXPECT_EQ(art::buttonPicture(12), Id::ButtonExit);
    EXPECT_EQ(art::buttonPicture(14), Id::ButtonFavourites);
    EXPECT_EQ(art::pressedPicture(15), Id::PressedHome);
}

TEST(Buttons, PressedTwinIsTheSameGlyphOnASunkenFace) {
    const QRgb white = 0xffffffff;
    const QRgb shadow = 0xff808080;
    std::vector<QImage> faces;
    for (int index = 2; index <= 15; ++index) {
        SCOPED_TRACE(index);
        const QImage up = art::picture(*art::buttonPicture(index));
        const QImage down = art::picture(*art::pressedPicture(index));
        EXPECT_NE(up, down);
        // the glyph area moves one pixel down and right, unchanged
        for (int y = 2; y <= 17; ++y) {
            // The 24 x 16 glyph area starts at 2, 2 on the raised face, so glyph pixel 0, 0 is
            // read at 2, 2 there and at 3, 3 on the pressed one. The last pair is 25, 17 against
            // 26, 18.
            for (int x = 2; x <= 25; ++x) {
                ASSERT_EQ(up.pixel(x, y), down.pixel(x + 1, y + 1)) << x << "," << y;
            }
        }
        // raised: light from the top left, shadow at the bottom right; pressed: shadow at the top left
        EXPECT_EQ(up.pixel(5, 1), white);
        EXPECT_EQ(up.pixel(1, 5), white);
        EXPECT_EQ(up.pixel(5, 18), shadow);
        EXPECT_EQ(up.pixel(26, 5), shadow);
        EXPECT_EQ(down.pixel(5, 1), shadow);
        EXPECT_EQ(down.pixel(1, 5), shadow);
        EXPECT_EQ(qAlpha(up.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(down.pixel(27, 19)), 0);
        faces.push_back(up);
    }
    for (std::size_t i = 0; i < faces.size(); ++i) {
        for (std::size_t j = i + 1; j < faces.size(); ++j) {
            // faces[0] belongs to button 2, hence the offset in the message.
            EXPECT_NE(faces[i], faces[j]) << "buttons " << i + 2 << " and " << j + 2;
        }
    }
}

TEST(DragCursors, TheArrowTipIsTheHotSpotAndTheIconRidesAlong) {
    int cursors = 0;
    for (Id id : art::allIds()) {
        const std::optional<QPoint> hot = art::hotSpot(id);
        if (!hot) {
            // Together with the count below this ties the two together: a picture without a hot
            // spot must not be named as a drag cursor.
            EXPECT_FALSE(startsWith(art::name(id), "drag_")) << art::name(id);
            continue;
        }
        ++cursors;
        SCOPED_TRACE(std::string(art::name(id)));
        const QImage img = art::picture(id);
        // Stops the test before pixel() is asked for a point outside the image.
        ASSERT_TRUE(img.rect().contains(*hot));
        EXPECT_EQ(qAlpha(img.pixel(*hot)), 255);
        EXPECT_TRUE(transparentPixels(img)) << "a cursor must not be a solid block";
    }
    EXPECT_EQ(cursors, 18);
    // The drive icon may lie anywhere in the cursor, but its opaque pixels must be unchanged, so
    // nothing may be drawn over them.
    EXPECT_TRUE(contains(art::picture(Id::DragOverDriveList), art::picture(Id::RowDrive)));
}

TEST(Grids, MalformedGridsAreFound) {
    using art::detail::gridFault;
    using art::detail::Swatch;
    using art::detail::vga;
    constexpr std::string_view good[] = {"k.w", "wsk"};
    constexpr std::string_view shortRow[] = {"k.w", "ws"};
    constexpr std::string_view longRow[] = {"k.w", "wskk"};
    constexpr std::string_view stranger[] = {"k.w", "wsZ"};
    constexpr Swatch twice[] = {{'k', 0xff000000}, {'k', 0xffffffff}};
    constexpr Swatch dotted[] = {{'.', 0xff000000}};
    // Forces the check to work at compile time as well; the next line repeats it at run time.
    static_assert(gridFault(3, good, vga).empty());
    EXPECT_TRUE(gridFault(3, good, vga).empty());
    EXPECT_FALSE(gridFault(3, shortRow, vga).empty());
    EXPECT_FALSE(gridFault(3, longRow, vga).empty());
    // The rows are sound but 3 wide, so here it is the stated width that is wrong.
    EXPECT_FALSE(gridFault(2, good, vga).empty());
    EXPECT_FALSE(gridFault(3, stranger, vga).empty());
    EXPECT_FALSE(gridFault(3, {}, vga).empty());
    EXPECT_FALSE(gridFault(3, good, twice).empty());
    EXPECT_FALSE(gridFault(3, good, dotted).empty());
}

}  // namespace
