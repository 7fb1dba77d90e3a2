// Control arrays: sparse indexes, and one handler that learns which element raised the event.
#include <memory>
#include <vector>

#include <QWidget>

#include <gtest/gtest.h>

#include "mouse_events.h"
#include "ui/control_array.h"
#include "ui/label.h"
#include "ui/picture_button.h"

namespace ui {
namespace {

TEST(ControlArray, KeepsSparseIndexes) {
    QWidget form;
    ControlArray<Label> letter;
    for (int index : {1, 2, 13, 30}) letter.add(index, new Label(QString::number(index), &form));

    EXPECT_EQ(letter.indexes(), (std::vector<int>{1, 2, 13, 30}));
    EXPECT_EQ(letter.count(), 4);
    EXPECT_EQ(letter.lowerBound(), 1);
    EXPECT_EQ(letter.upperBound(), 30);
    EXPECT_EQ(letter[13].caption(), "13");
    EXPECT_FALSE(letter.contains(3));
    EXPECT_THROW(letter[3], std::out_of_range);
    EXPECT_THROW(letter.add(13, new Label(&form)), std::logic_error);
    EXPECT_THROW(letter.add(14, nullptr), std::invalid_argument);

    // An element that is destroyed leaves the array.
    delete &letter[30];
    EXPECT_FALSE(letter.contains(30));
    EXPECT_EQ(letter.upperBound(), 13);
    EXPECT_THROW(letter[30], std::out_of_range);

    ControlArray<Label> none;
    EXPECT_THROW(none.lowerBound(), std::out_of_range);
}

TEST(ControlArray, EventsReachOneHandlerWithTheIndex) {
    QWidget form;
    ControlArray<PictureButton> Image1;
    for (int index : {0, 2, 15}) Image1.add(index, new PictureButton(&form));

    std::vector<int> clicks;
    std::vector<std::pair<int, MouseArgs>> ups;
    Image1.on(&Control::clicked, [&](int index) { clicks.push_back(index); });
    Image1.on(&Control::mouseUp, [&](int index, const MouseArgs& args) { ups.emplace_back(index, args); });
    // An element loaded after the handlers were set gets them too.
    Image1.add(7, new PictureButton(&form));

    for (int index : {15, 0, 7}) {
        Image1[index].resize(28, 20);
        test::click(&Image1[index], QPoint(3, 4));
    }
    EXPECT_EQ(clicks, (std::vector<int>{15, 0, 7}));
    ASSERT_EQ(ups.size(), 3u);
    EXPECT_EQ(ups[0].first, 15);
    EXPECT_EQ(ups[2].first, 7);
    EXPECT_EQ(ups[0].second, (MouseArgs{kLeftButton, 0, 45, 60}));  // the place in twips

    // A right click raises MouseUp with its button, but no Click.
    test::click(&Image1[2], QPoint(1, 1), Qt::RightButton);
    EXPECT_EQ(clicks.size(), 3u);
    ASSERT_EQ(ups.size(), 4u);
    EXPECT_EQ(ups[3].first, 2);
    EXPECT_EQ(ups[3].second.button, kRightButton);
}

}  // namespace
}  // namespace ui
