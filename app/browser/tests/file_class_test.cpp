/*
 * Checks that each file class has a row icon, a type icon and a drag cursor of its own, and that
 * the three belong together by name. The first test gathers the pictures by family while it checks
 * sizes and names, then compares them pairwise; the second uses contains to find the row icon
 * inside the drag cursor.
 */
#include "browser/file_class.h"

#include <gtest/gtest.h>

#include <QImage>
#include <string_view>
#include <vector>

namespace kvml::browser {
namespace {

using art::Id;

// Whether the opaque pixels of `part` appear unchanged somewhere in `whole`.
bool contains(const QImage& whole, const QImage& part) {
    // The <= lets the part lie flush with the right and lower edges. A part larger than the whole
    // never enters the loops, and the answer is false.
    for (int oy = 0; oy + part.height() <= whole.height(); ++oy) {
        for (int ox = 0; ox + part.width() <= whole.width(); ++ox) {
            bool same = true;
            for (int y = 0; y < part.height() && same; ++y) {
                for (int x = 0; x < part.width() && same; ++x) {
                    const QRgb p = part.pixel(x, y);
                    // Transparent pixels of the part match anything, so the cursor may show other
                    // content there. The first mismatch ends both inner loops and the next offset
                    // is tried.
                    same = qAlpha(p) == 0 || whole.pixel(ox + x, oy + y) == p;
                }
            }
            if (same) return true;
        }
    }
    return false;
}

TEST(FileClasses, EachClassHasItsOwnRowIconTypeIconAndDragCursor) {
    std::vector<QImage> rows, icons, drags;
    for (FileClass c : allFileClasses) {
        const Id row = rowIcon(c);
        const Id icon = typeIcon(c);
        const Id drag = dragCursor(c);
        EXPECT_EQ(art::pictureSize(row), QSize(13, 13));
        EXPECT_EQ(art::pictureSize(icon), QSize(32, 32));
        EXPECT_TRUE(art::hotSpot(drag));
        // the three pictures of a class carry the same name after their family prefix
        const std::string_view rowName = art::name(row);
        // The row icon's prefix is four characters long and the other two are five; substr throws
        // if a name is shorter than its prefix.
        EXPECT_EQ(art::name(icon).substr(5), rowName.substr(4));
        EXPECT_EQ(art::name(drag).substr(5), rowName.substr(4));
        rows.push_back(art::picture(row));
        icons.push_back(art::picture(icon));
        drags.push_back(art::picture(drag));
    }
    // j starts after i, so each pair within a family is compared once; pictures of different
    // families are not compared.
    for (const auto* family : {&rows, &icons, &drags})
        for (std::size_t i = 0; i < family->size(); ++i)
            for (std::size_t j = i + 1; j < family->size(); ++j)
                EXPECT_NE((*family)[i], (*family)[j]) << "classes " << i << " and " << j;
}

TEST(FileClasses, EachDragCursorCarriesItsRowIcon) {
    for (FileClass c : allFileClasses)
        EXPECT_TRUE(contains(art::picture(dragCursor(c)), art::picture(rowIcon(c)))) << art::name(dragCursor(c));
}

}  // namespace
}  // namespace kvml::browser
