/*
 * Builds a hidden panel with a message label and four buttons from a constant table, and keeps a
 * pointer to the panel.
 */
#include "fileops/grab_bag_page.h"

#include "frame/main_frame.h"
#include "ui/control.h"
#include "ui/form_table.h"

namespace kvml {

namespace {

using ui::ControlSpec;
using ui::Kind;
using ui::TextFont;

// The other rows name picGrabBag as their parent, so its row comes first. The buttons are 855 wide
// and start 900 apart, which leaves 45 between them.
constexpr ControlSpec kPage[] = {
    {Kind::Panel, "picGrabBag", "client", 0, 0, 3855, 1815, nullptr, {TextFont::Form, {}, {}, ui::Hidden}},
    {Kind::Outline, "shpGrabBag", "picGrabBag", 0, 0, 3855, 1815},
    {Kind::PageLabel, "lblGrabBagMessage", "picGrabBag", 120, 120, 3615, 855, "", {TextFont::Form, {}, {}, ui::WordWrap}},
    {Kind::Command, "cmdThisOne", "picGrabBag", 120, 1200, 855, 435, "This one"},
    {Kind::Command, "cmdNewOne", "picGrabBag", 1020, 1200, 855, 435, "New one"},
    {Kind::Command, "cmdGrabBag", "picGrabBag", 1920, 1200, 855, 435, "Grab bag"},
    {Kind::Command, "cmdGrabBagCancel", "picGrabBag", 2820, 1200, 855, 435, "Cancel"},
};

}  // namespace

GrabBagPage::GrabBagPage(MainFrame& frame) : FramePart(frame) {
    frame.controls().build(kPage);
    // The lookup must follow build, which creates the panel.
    picGrabBag = frame.controls().get<ui::Control>(QStringLiteral("picGrabBag"));
}

}  // namespace kvml
