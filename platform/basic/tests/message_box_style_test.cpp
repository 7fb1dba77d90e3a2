/*
 * Checks how DecodeStyle splits a message box style number into buttons, icon, default button and
 * closing behaviour. The number is a sum with one part for the button set, one for the icon and
 * one for the default button. Each table row gives such a sum and the expected parts, including
 * sums with values that have no meaning of their own.
 */
#include "basic/message_box_style.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using basic::Button;
using basic::Icon;

struct Case {
    int style;
    std::vector<Button> buttons;
    Icon icon;
    Button defaultButton;
    bool closable;
    // Compared only when the box is closable; in the other rows Button::Ok is just a filler.
    Button closeAnswer;
};

// For example, 3 + 32 + 256 is Yes/No/Cancel, the question icon and the second button, No, as
// default. 4 + 512 asks for a third button that Yes/No lacks, so the first one, Yes, is used. An
// unknown button set (6) gives OK alone, an unknown icon part (80) gives no icon, and the 4096 is
// ignored.
TEST(MessageBoxStyle, DecodesButtonsIconAndDefault) {
    const Case cases[] = {
        {0, {Button::Ok}, Icon::None, Button::Ok, true, Button::Ok},
        {48, {Button::Ok}, Icon::Exclamation, Button::Ok, true, Button::Ok},
        {49, {Button::Ok, Button::Cancel}, Icon::Exclamation, Button::Ok, true, Button::Cancel},
        {64, {Button::Ok}, Icon::Information, Button::Ok, true, Button::Ok},
        {2 + 16, {Button::Abort, Button::Retry, Button::Ignore}, Icon::Critical, Button::Abort, false, Button::Ok},
        {2 + 512, {Button::Abort, Button::Retry, Button::Ignore}, Icon::None, Button::Ignore, false, Button::Ok},
        {3 + 32 + 256, {Button::Yes, Button::No, Button::Cancel}, Icon::Question, Button::No, true, Button::Cancel},
        {4 + 512, {Button::Yes, Button::No}, Icon::None, Button::Yes, false, Button::Ok}, // no third button
        {5 + 256, {Button::Retry, Button::Cancel}, Icon::None, Button::Cancel, true, Button::Cancel},
        {6, {Button::Ok}, Icon::None, Button::Ok, true, Button::Ok},
        {80, {Button::Ok}, Icon::None, Button::Ok, true, Button::Ok},
        {4096 + 1, {Button::Ok, Button::Cancel}, Icon::None, Button::Ok, true, Button::Cancel},
    };
    for (const Case& c : cases) {
        const basic::MessageBoxStyle decoded = basic::DecodeStyle(c.style);
        EXPECT_EQ(decoded.buttons, c.buttons) << c.style;
        EXPECT_EQ(decoded.icon, c.icon) << c.style;
        EXPECT_EQ(decoded.defaultButton, c.defaultButton) << c.style;
        EXPECT_EQ(decoded.closable, c.closable) << c.style;
        if (c.closable) {
            EXPECT_EQ(decoded.closeAnswer, c.closeAnswer) << c.style;
        }
    }
}

} // namespace
