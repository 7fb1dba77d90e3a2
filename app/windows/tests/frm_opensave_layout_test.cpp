// The main window's form as loaded: every control at its place, the window's size and frame, the
// pictures, colours and fonts, and the captions of the pages.
#include <set>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>

#include "art/art.h"
#include "frm_opensave_fixture.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/look.h"
#include "ui/picture_button.h"
#include "ui/ss_command.h"
#include "ui/twips.h"
#include "ui/window_size.h"

namespace kvml::testing {
namespace {

using LayoutTest = MainWindowTest;

// A picture as the control holds it against the artwork (formats may differ, pixels may not).
QImage pixels(const QPixmap& picture) { return picture.toImage().convertToFormat(QImage::Format_ARGB32); }
// The artwork side of a comparison. Both overloads end in the same format because QImage's
// equality also compares the format.
QImage pixels(art::Id id) { return art::picture(id).convertToFormat(QImage::Format_ARGB32); }

// One row of the table below. The sizes convert at 15 twips to a pixel: a button of 420 x 300
// twips is 28 x 20 pixels.
struct Placed {
    const char* name;
    int x, y, width, height;  // twips in the parent; a width of 0: the control sizes itself
    // Counts hidden parents too: HScroll1 is false because the picScroller around it is hidden.
    bool shown;               // visible when the window is
};

// Positions and sizes the form gives, in twips of each control's parent.
const Placed kPlaced[] = {
    {"main", 0, 0, 6975, 5775, true},
    {"Image1(1)", 70, 70, 1073, 855, true},
    {"Image1(0)", 1320, 660, 495, 255, true},
    {"Image1(2)", 1260, 120, 420, 300, true},
    {"Image1(3)", 1740, 120, 420, 300, true},
    {"Image1(4)", 2220, 120, 420, 300, true},
    {"Image1(5)", 2700, 120, 420, 300, true},
    {"Image1(6)", 3240, 120, 420, 300, true},
    {"Image1(7)", 3780, 120, 420, 300, true},
    {"Image1(8)", 4260, 120, 420, 300, true},
    {"Image1(9)", 4800, 120, 420, 300, true},
    {"Image1(10)", 5280, 120, 420, 300, true},
    {"Image1(11)", 5760, 120, 420, 300, true},
    {"Image1(12)", 6360, 120, 420, 300, true},
    {"Image1(13)", 4800, 3720, 420, 300, true},
    {"Image1(14)", 5280, 3720, 420, 300, true},
    {"Image1(15)", 5760, 3720, 420, 300, true},
    {"Image7(2)", 1260, 120, 420, 300, false},
    {"Image7(12)", 6360, 120, 420, 300, false},
    {"Image7(13)", 4800, 3720, 420, 300, false},
    {"Image7(15)", 5760, 3720, 420, 300, false},
    {"picTypeIcon", 370, 380, 480, 480, true},
    {"Label13", 1920, 480, 3135, 255, true},
    {"lblOpenSave(2)", 2040, 720, 3015, 195, true},
    {"drvopensave", 5280, 600, 1455, 315, true},
    {"List5", 120, 1020, 6695, 1980, true},
    {"picIcons(0)", 565, 1055, 200, 2000, true},
    {"picIcons(1)", 2797, 1055, 200, 2000, true},
    {"picIcons(2)", 5015, 1055, 200, 2000, true},
    {"imgIcon(1)", 0, 0, 200, 200, true},
    {"imgIcon(10)", 0, 1800, 200, 200, true},
    {"imgIcon(30)", 0, 1800, 200, 200, true},
    // The page scroller shows only while the browsed directory overflows the list; the scratch
    // drive's root holds two entries.
    {"picScroller", 135, 2760, 6675, 240, false},
    {"HScroll1", 0, 0, 6675, 240, false},
    {"picTrack", 240, 0, 6195, 240, false},
    {"pnlThumb", 0, 0, 1215, 240, false},
    {"Image2", 120, 3060, 225, 225, true},
    {"lblDirCount", 960, 3075, 0, 0, true},
    {"lblFileCount", 2040, 3075, 0, 0, true},
    {"lblSizeAllCaption", 2700, 3075, 0, 0, true},
    {"lblSizeAll", 3480, 3075, 0, 0, true},
    {"lblMoveTo", 2520, 3075, 0, 0, false},
    {"lblCloseDirList", 4080, 3075, 0, 0, false},
    {"lblShowFiles", 4920, 3075, 1335, 195, true},
    {"lblPassword", 6240, 3075, 0, 0, true},
    {"lblFileNameCaption", 120, 3280, 0, 0, true},
    {"txtOpenSave", 120, 3560, 1935, 225, true},
    {"lblSizeCaption", 240, 3830, 0, 0, true},
    {"lblSize", 840, 3840, 0, 0, true},
    {"Label58", 4680, 3360, 2295, 195, true},
    {"pic", 6360, 3720, 420, 300, true},
    {"picLogo", 2180, 3255, 2535, 975, true},
    {"fraLoad2", 2160, 3240, 4695, 855, false},
    {"picLoad2(0)", 240, 120, 495, 485, false},
    {"picLoad2(3)", 2040, 120, 495, 485, false},
    {"picLoad2(5)", 3240, 120, 495, 485, false},
    {"picDropList", 2240, 3090, 2460, 975, false},
    {"lstDrop", 120, 270, 2175, 615, false},
    {"Dir1", 2280, 3360, 2355, 705, false},
    {"picArchiveDir", 0, 0, 7455, 5415, false},
    {"List1", 480, 720, 6015, 1982, false},
    {"cmdArchive(1)", 480, 3120, 975, 615, false},
    {"cmdArchive(2)", 1680, 3120, 975, 615, false},
    {"cmdArchive(3)", 2880, 3120, 975, 615, false},
    {"cmdArchive(4)", 4080, 3120, 975, 615, false},
    {"cmdArchive(5)", 5280, 3120, 975, 615, false},
    {"picRemove", 540, 0, 6375, 3150, false},
    {"picArchiveView", 0, 0, 7335, 4935, false},
    {"picListView", 0, 0, 7455, 5055, false},
    {"picDeleteWarn", 480, 600, 6495, 3090, false},
    {"picShowFiles", 0, 0, 7305, 4935, false},
    {"picGrabBag", 0, 0, 3855, 1815, false},
};

TEST_F(LayoutTest, EveryControlStandsWhereTheFormPutsIt) {
    for (const Placed& placed : kPlaced) {
        SCOPED_TRACE(placed.name);
        QWidget* control = find(QLatin1String(placed.name));
        // Ends the whole test at the first missing control, since the checks below would
        // dereference null.
        ASSERT_NE(control, nullptr);
        const QRect expected = ui::toPixels(ui::TwipsRect{placed.x, placed.y, placed.width, placed.height});
        if (placed.width > 0) {
            EXPECT_EQ(control->geometry(), expected);
        } else {
            // The size of such a label depends on its font and text, so only its corner can be
            // given in advance.
            EXPECT_EQ(control->pos(), expected.topLeft());
            // A label with text must have grown to some width; one whose caption is still empty
            // may have none.
            if (auto* label = qobject_cast<ui::Label*>(control); label != nullptr && !label->caption().isEmpty()) {
                EXPECT_GT(control->width(), 0);
            }
        }
        // isVisibleTo() asks whether the control would show when the window does, so the answer
        // depends on the control and its parents and not on the window being on screen.
        EXPECT_EQ(control->isVisibleTo(window), placed.shown);
    }
}

TEST_F(LayoutTest, ControlNamesAreUnique) {
    std::set<QString> names;
    for (const QObject* object : window->findChildren<QObject*>()) {
        // Objects without a name cannot be looked up, and those starting with "qt_" are Qt's own
        // inner widgets, which can occur more than once.
        if (object->objectName().isEmpty() || object->objectName().startsWith(QLatin1String("qt_"))) continue;
        // insert() reports false for a name already in the set. Names must be unique because
        // find() returns a single match, and a second control of that name could not be reached.
        EXPECT_TRUE(names.insert(object->objectName()).second) << object->objectName().toStdString();
    }
}

TEST_F(LayoutTest, WindowIsSizedAndCentredAtLoadAndResizingMovesNothing) {
    EXPECT_EQ(window->objectName(), QLatin1String("frmOpensave"));
    EXPECT_EQ(window->windowTitle(), QLatin1String("KV Marlin Apex"));
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(window->windowIcon().isNull());

    // The client area is that of a 7060 x 4830 window with a sizable frame, caption and menu bar.
    const ui::WindowChrome chrome{ui::Border::Sizable, true, true};
    // 7060 x 4830 is the outer size in twips. Frame, caption and menu bar are taken off before it
    // is compared with the central widget.
    EXPECT_EQ(window->centralWidget()->size(), ui::clientPixelsForOuter(chrome, 7060, 4830));
    const QSize screen = ui::screenSize(window);
    const QPoint centred = ui::toPixels(ui::centredPosition(screen, QSize(7060, 4830)));
    // The centred position is relative to the screen, whose own corner need not be at 0,0 on a
    // desktop with several screens.
    EXPECT_EQ(window->pos(), window->screen()->geometry().topLeft() + centred);

    EXPECT_EQ(window->centralWidget()->palette().color(QPalette::Window), ui::colour(ui::Colour::LightGrey));
    EXPECT_EQ(find("main")->palette().color(QPalette::Window), ui::colour(ui::Colour::LightGrey));

    // Both are taken before the first resize, so all later comparisons are against the places at
    // load.
    const QRect list = find("List5")->geometry();
    const QRect status = find("Label58")->geometry();
    window->resize(window->width() + 200, window->height() + 150);
    EXPECT_EQ(find("List5")->geometry(), list);
    EXPECT_EQ(find("Label58")->geometry(), status);
    // Starts from the enlarged window, so the size asked for is 100 x 50 pixels below the one at
    // load. Growing and shrinking are thereby both covered.
    window->resize(window->width() - 300, window->height() - 200);
    EXPECT_EQ(find("List5")->geometry(), list);
}

TEST_F(LayoutTest, ButtonsShowTheirPicturesAndPressedTwins) {
    for (int index = 0; index <= 15; ++index) {
        SCOPED_TRACE(index);
        auto* button = find<ui::PictureButton>(QStringLiteral("Image1(%1)").arg(index));
        ASSERT_NE(button, nullptr);
        // Buttons 0 and 1 have text in place of a picture, so the checks on picture and twin apply
        // from 2 on.
        if (index < 2) {
            // A caption on a 3-D edge, no twin.
            EXPECT_EQ(button->twin(), nullptr);
            EXPECT_EQ(button->bevel(), ui::Bevel::Raised);
            continue;
        }
        // The lookup's result is dereferenced, so there must be artwork for each index from 2 to
        // 15, and likewise for the pressed state below.
        EXPECT_EQ(pixels(button->picture()), pixels(*art::buttonPicture(index)));
        EXPECT_EQ(button->picture().size(), QSize(28, 20));
        auto* twin = find<ui::Image>(QStringLiteral("Image7(%1)").arg(index));
        ASSERT_NE(twin, nullptr);
        // Compares the objects themselves: the button must point to the Image7 control of its own
        // index, not merely to one with the same picture.
        EXPECT_EQ(button->twin(), twin);
        EXPECT_EQ(pixels(twin->picture()), pixels(*art::pressedPicture(index)));
        EXPECT_TRUE(twin->isHidden());
    }
    EXPECT_EQ(find<ui::Label>("lblBack")->caption(), QLatin1String("\\.."));
    EXPECT_EQ(find<ui::Label>("lblOpen")->caption(), QLatin1String("Open"));
    EXPECT_EQ(pixels(find<ui::Image>("pic")->picture()), pixels(art::Id::EraseTarget));
    EXPECT_EQ(pixels(find<ui::Image>("Image2")->picture()), pixels(art::Id::HyperlinkTarget));
    EXPECT_EQ(pixels(find<ui::Image>("picTypeIcon")->picture()), pixels(art::Id::IconOpenDefault));
    // The root of the scratch drive has two entries, WINDOWS and KVPROG, so slot 17 lies well past
    // the filled ones.
    EXPECT_EQ(pixels(find<ui::Image>("imgIcon(17)")->picture()), pixels(art::Id::RowBlank));
}

TEST_F(LayoutTest, BrowserPageCaptionsColoursAndFonts) {
    // The captions are compared as stored, so leading spaces and the ampersand that marks an
    // access key belong to the expected text.
    const struct {
        const char* name;
        const char* caption;
        ui::Colour fore;
    } kLabels[] = {
        {"lblSizeAllCaption", "Size All:", ui::Colour::Black},
        {"lblMoveTo", "Move to..", ui::Colour::Black},
        {"lblCloseDirList", "X", ui::Colour::Yellow},
        {"lblShowFiles", "Show files...", ui::Colour::DarkBlue},
        {"lblPassword", "NP", ui::Colour::Green},
        {"lblFileNameCaption", "Selected &file's name:", ui::Colour::Black},
        {"lblSizeCaption", "Size:", ui::Colour::Black},
        {"lblLogoK", "K", ui::Colour::Blue},
        {"lblLogoV", "V", ui::Colour::Red},
        {"lblLogoKShadow", "K", ui::Colour::White},
        {"lblLogoVShadow", "V", ui::Colour::White},
        {"Label8(2)", "New  List - Drop here", ui::Colour::Black},
        {"lblDropClose", " X", ui::Colour::Black},
        {"lblDropMerge", " XXX", ui::Colour::Black},
        {"lblLoad2Close", " X", ui::Colour::Black},
        {"lblLoad2Help", "?", ui::Colour::Black},
        {"Label13", "", ui::Colour::Black},
        {"Label58", "", ui::Colour::Black},
    };
    for (const auto& expected : kLabels) {
        SCOPED_TRACE(expected.name);
        auto* label = find<ui::Label>(QLatin1String(expected.name));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->caption(), QLatin1String(expected.caption));
        EXPECT_EQ(label->foreColor(), ui::colour(expected.fore));
    }
    EXPECT_TRUE(find("lblDropMerge")->isHidden());
    EXPECT_EQ(find<ui::Label>("Label13")->alignment(), ui::Alignment::Center);
    EXPECT_EQ(find<ui::Label>("Label58")->alignment(), ui::Alignment::Center);

    // Two fonts are told apart here: the list and the hint label use the regular one, the status
    // label and the "Show files..." label the bold font of the form.
    const QFont regular = ui::font(ui::Face::MsSansSerif, 8.25, ui::Regular);
    const QFont bold = ui::formFont();
    EXPECT_EQ(find("Label13")->font(), regular);
    EXPECT_EQ(find("List5")->font(), regular);
    EXPECT_EQ(find("Label58")->font(), bold);
    EXPECT_EQ(find("lblShowFiles")->font(), bold);
    const QFont monogram = ui::font(ui::Face::TimesNewRoman, 24, ui::Bold);
    for (const char* name : {"lblLogoK", "lblLogoV", "lblLogoKShadow", "lblLogoVShadow"})
        EXPECT_EQ(find(QLatin1String(name))->font(), monogram) << name;
    // Each white copy lies behind its letter, a little off it.
    EXPECT_NE(find("lblLogoK")->pos(), find("lblLogoKShadow")->pos());
    // Qt paints sibling widgets in the order of their parent's child list, so the lower index
    // means that the white copy is painted first and the letter over it.
    EXPECT_LT(find("picLogo")->children().indexOf(find("lblLogoKShadow")),
              find("picLogo")->children().indexOf(find("lblLogoK")));

    auto* name = find<QLineEdit>("txtOpenSave");
    // The box starts with the hidden file list's pattern, which the browser refresh at load clears.
    EXPECT_EQ(name->text(), QString());
    // The hidden list keeps its pattern as a property under this name. It lets programs, zips and
    // texts through, which is what the browser shows at the start.
    EXPECT_EQ(find("filOpenSave")->property("Pattern").toString(), QLatin1String("*.ex?;*zip;*.tx?"));
    EXPECT_FALSE(name->hasFrame());
    EXPECT_EQ(name->palette().color(QPalette::Base), ui::colour(ui::Colour::LighterGrey));

    auto* scroller = find<QScrollBar>("HScroll1");
    EXPECT_EQ(scroller->orientation(), Qt::Horizontal);
    // One step is a column of eight rows and a page is all three columns, 3 x 8 = 24. Eight and
    // not ten, because the bar shows when the list overflows and takes the room of two rows.
    EXPECT_EQ(scroller->singleStep(), 8);
    EXPECT_EQ(scroller->pageStep(), 24);
    // The drawn track covers the bar between its two arrows.
    EXPECT_EQ(find("picTrack")->parentWidget(), find("picScroller"));
    // The thumb lies within the track and not beside it, so its position in the table above is
    // relative to the track.
    EXPECT_EQ(find("pnlThumb")->parentWidget(), find("picTrack"));

    // Six Load2 slots with a caption under each.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(find(QStringLiteral("picLoad2(%1)").arg(i))->parentWidget(), find("fraLoad2"));
        // Both positions are relative to fraLoad2, so the caption's top can be compared with the
        // bottom of the slot directly.
        EXPECT_GE(find(QStringLiteral("lblLoad2(%1)").arg(i))->y(),
                  find(QStringLiteral("picLoad2(%1)").arg(i))->geometry().bottom());
    }
}

// Items run down a column and then on to the next, so item n stands in column n / 10 and row n %
// 10 as long as no scroll bar is needed.
TEST_F(LayoutTest, FileListHasThreeColumnsOfTenRows) {
    auto* list = find<QListWidget>("List5");
    // Has to come before the clear: a refresh still waiting would otherwise put the directory's
    // rows in among the test's own.
    QApplication::processEvents();  // the activation's browser refresh
    list->clear();                  // the rows of the browsed directory
    for (int i = 0; i < 30; ++i) list->addItem(QStringLiteral("%1\tName%1.txt").arg(i));
    QApplication::processEvents();
    // 195 twips are 13 pixels.
    const int row = ui::toPixels(195);
    // The frame takes its width from both sides, and what is left is divided into three equal
    // columns.
    const int column = (list->width() - 2 * list->frameWidth()) / 3;
    const QRect first = list->visualItemRect(list->item(0));
    EXPECT_EQ(list->visualItemRect(list->item(1)).top() - first.top(), row);
    // Item 9 is the tenth and last row of the first column; item 10 then starts the second.
    EXPECT_EQ(list->visualItemRect(list->item(9)).topLeft(), first.topLeft() + QPoint(0, 9 * row));
    EXPECT_EQ(list->visualItemRect(list->item(10)).topLeft(), first.topLeft() + QPoint(column, 0));
    // Item 29 fills the last place, third column and tenth row, so the list is exactly full
    // without a bar.
    EXPECT_EQ(list->visualItemRect(list->item(29)).topLeft(), first.topLeft() + QPoint(2 * column, 9 * row));
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    // A 31st row brings the list's own scroll bar, which leaves eight rows to a column.
    list->addItem(QStringLiteral("30\tName30.txt"));
    QApplication::processEvents();
    EXPECT_TRUE(list->horizontalScrollBar()->isVisible());
    // With eight rows to a column the second one starts at item 8, where item 10 stood before.
    EXPECT_EQ(list->visualItemRect(list->item(8)).topLeft(), first.topLeft() + QPoint(column, 0));
    delete list->takeItem(30); // a taken item is the taker's to delete
    // The view lays out its items again from the event loop, so the bar can be checked only after
    // the events have run.
    QApplication::processEvents();
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    list->clear();
    // The bar was hidden already and must stay so as the list empties.
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
}

TEST_F(LayoutTest, PagesHoldTheirContent) {
    // Each row ties a control to the page it belongs to. The page matters as much as the caption,
    // because showing or hiding a page acts on the controls that are its children.
    const struct {
        const char* page;
        const char* name;
        const char* caption;
    } kCaptions[] = {
        {"picArchiveDir", "lblKvcK", "K"},
        {"picArchiveDir", "lblKvcV", "V"},
        {"picArchiveDir", "lblKvcC", "C"},
        {"picArchiveDir", "lblKvcDirectory", "directory"},
        {"picArchiveDir", "lblArchiveFilesCaption", "Files"},
        {"picArchiveDir", "lblSizeComCaption", "Size compressed:"},
        {"picArchiveDir", "lblSizeUncCaption", "Size uncompressed:"},
        {"picRemove", "lblRemoveSure", "Are you sure..."},
        {"picRemove", "lblRemoveText1", "you want to remove this file from this compressed file"},
        {"picRemove", "lblRemoveStill", "and still"},
        {"picRemove", "lblRemoveText2", "remain in this directory on your hard drive?"},
        {"picArchiveView", "lblViewTitle", "KVC viewer"},
        {"picArchiveView", "lblViewName", "Name"},
        {"picArchiveView", "lblViewDate", "Date and time"},
        {"picArchiveView", "lblViewSizeCom", "Size-com"},
        {"picArchiveView", "lblViewSizeUnc", "Size-unc"},
        {"picArchiveView", "lblViewRatio", "Ratio"},
        {"picArchiveView", "lblViewClick", "Click file name to select"},
        {"picArchiveView", "lblViewSelectedCaption", "files selected"},
        {"picArchiveView", "lblViewTotalCaption", "total"},
        {"picListView", "lblListTitle", "KV file list"},
        {"picListView", "lblListFilesCaption", "files"},
        {"picListView", "lblListSizeAllCaption", "Size all:"},
        {"picListView", "lblListSizeCaption", "Size:"},
        {"picListView", "lblListClose", "X"},
        {"picDeleteWarn", "lblDeleteChoose",
         "You can delete this item from the list or from the drive itself.  Choose which by clicking an item below."},
        {"picDeleteWarn", "lblDeleteMessage", "Warning: A file is about  to be permanently deleted from drive."},
        {"picShowFiles", "lblShowTitle", "Show files..."},
        {"picTypeIn", "lblTypeInHelp",
         "Type in the extension(s) of the types of files you wish to have shown in the file list."},
        {"picTypeIn", "lblTypeInExample", "Example: *.exe;*.tx?;*.bmp"},
    };
    for (const auto& expected : kCaptions) {
        SCOPED_TRACE(expected.name);
        auto* label = find<ui::Label>(QLatin1String(expected.name));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->caption(), QLatin1String(expected.caption));
        // Asks for the direct parent: a label inside a frame on the page would fail here even
        // though it appears on that page.
        EXPECT_EQ(label->parentWidget(), find(QLatin1String(expected.page)));
    }
    EXPECT_EQ(find<ui::Label>("lblKvcC")->foreColor(), ui::colour(ui::Colour::Green));
    EXPECT_EQ(find<ui::Label>("lblKvcDirectory")->foreColor(), ui::colour(ui::Colour::Yellow));
    EXPECT_EQ(find("lblKvcK")->font(), ui::font(ui::Face::TimesNewRoman, 18, ui::Bold));
    EXPECT_EQ(find<ui::Label>("lblRemoveSure")->foreColor(), ui::colour(ui::Colour::Blue));
    EXPECT_EQ(find("lblRemoveSure")->font(), ui::font(ui::Face::MsSansSerif, 18, ui::Bold));
    EXPECT_EQ(find("picRemove")->palette().color(QPalette::Window), ui::colour(ui::Colour::LighterGrey));
    EXPECT_EQ(find<ui::Label>("lblShowTitle")->foreColor(), ui::colour(ui::Colour::DarkBlue));
    EXPECT_EQ(find<ui::Label>("lblDeleteMessage")->foreColor(), ui::colour(ui::Colour::Red));
    // With multiple selection a click switches one row on or off and leaves the others alone.
    EXPECT_EQ(find<QListWidget>("List3")->selectionMode(), QAbstractItemView::MultiSelection);

    // The same check for the buttons, which are of another class and so are looked up as
    // ui::SSCommand. An ampersand in a caption is compared literally.
    const struct {
        const char* page;
        const char* name;
        const char* caption;
    } kButtons[] = {
        {"picRemove", "cmdRemoveYes", "Yes I am"},
        {"picRemove", "cmdRemoveNo", "I don't know"},
        {"picArchiveView", "cmdSelectAll", "Select all"},
        {"picArchiveView", "cmdDeselectAll", "Deselect all"},
        {"picArchiveView", "cmdUncompress", "Uncompress"},
        {"picArchiveView", "cmdCloseViewer", "Close viewer"},
        {"picListView", "cmdListCopy", "&Copy"},
        {"picListView", "cmdListMove", "&Move"},
        {"picListView", "cmdListCompress", "Com&press"},
        {"picListView", "cmdListDelete", "&Delete"},
        {"picListView", "cmdListClear", "C&lear"},
        {"picListView", "cmdListCancel", "Ca&ncel"},
        {"picDeleteWarn", "cmdDeleteList", "list"},
        {"picDeleteWarn", "cmdDeleteDrive", "drive"},
        {"picDeleteWarn", "cmdDeleteCancel", "cancel"},
        {"picShowFiles", "cmdShowOK", "&OK"},
        {"picShowFiles", "cmdShowCancel", "&Cancel"},
        {"picGrabBag", "cmdThisOne", "This one"},
        {"picGrabBag", "cmdNewOne", "New one"},
        {"picGrabBag", "cmdGrabBag", "Grab bag"},
        {"picGrabBag", "cmdGrabBagCancel", "Cancel"},
    };
    for (const auto& expected : kButtons) {
        SCOPED_TRACE(expected.name);
        auto* button = find<ui::SSCommand>(QLatin1String(expected.name));
        // A control of the right name but another class is not found either, because find()
        // searches by type and name together.
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->caption(), QLatin1String(expected.caption));
        EXPECT_EQ(button->parentWidget(), find(QLatin1String(expected.page)));
    }
    constexpr art::Id kArchiveIcons[] = {art::Id::ArchiveOpen, art::Id::ArchiveRemove, art::Id::ArchiveDelete,
                                         art::Id::ArchiveSave, art::Id::ArchiveRepack};
    // The controls count from 1 and the array from 0: cmdArchive(3) is checked against entry 2,
    // ArchiveDelete.
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(pixels(find<ui::SSCommand>(QStringLiteral("cmdArchive(%1)").arg(i))->picture()),
                  pixels(kArchiveIcons[i - 1]));

    // The order counts too, since the lists are compared as a whole. A box that is added, missing
    // or moved makes the test fail.
    const char* const kKinds[] = {"Programs", "Text files",     "Compressed files", "Picture files", "Sound files",
                                  "Movies",   "Mail (uue,mme)", "Databases",        "System files"};
    QStringList boxes;
    // findChildren() returns the boxes in the order in which they stand among the parent's
    // children, which need not be their order on screen.
    for (const QCheckBox* box : find("picSelectTypes")->findChildren<QCheckBox*>()) boxes << box->text();
    QStringList expectedBoxes;
    for (const char* kind : kKinds) expectedBoxes << QLatin1String(kind);
    EXPECT_EQ(boxes, expectedBoxes);
    QStringList options;
    // The search also goes down into the frames on the page, so exactly these three options may
    // exist anywhere below picShowFiles.
    for (const QRadioButton* option : find("picShowFiles")->findChildren<QRadioButton*>()) options << option->text();
    EXPECT_EQ(options, (QStringList{"All Files", "Select files", "Type in..."}));
}

// These controls hold data or pictures for other code and have no place on the screen. find()
// still reaches them, because it does not ask whether a control is visible.
TEST_F(LayoutTest, ScratchControlsAreNeverShown) {
    for (const char* name : {"Drive1", "dirOpenSave", "filOpenSave", "lstScratch", "lstFileCopy", "pbfPreview",
                             "lblDrag", "lblWork(1)", "lblWork(6)", "imgDrag(0)"})
        EXPECT_FALSE(find(QLatin1String(name))->isVisibleTo(window)) << name;
    // One drag picture per file class, then the two of copying and moving.
    int index = 0;
    // The picture's number is the position of its class in allFileClasses, so a change to that
    // order moves the expected pictures with it.
    for (const browser::FileClass fileClass : browser::allFileClasses)
        EXPECT_EQ(pixels(find<ui::Image>(QStringLiteral("imgDrag(%1)").arg(index++))->picture()),
                  pixels(browser::dragCursor(fileClass)));
    // The index goes on from the loop. With n file classes numbered 0 to n - 1, the directory
    // list's picture is imgDrag(n) and the drive list's is imgDrag(n + 1).
    EXPECT_EQ(pixels(find<ui::Image>(QStringLiteral("imgDrag(%1)").arg(index++))->picture()),
              pixels(art::Id::DragOverDirectoryList));
    EXPECT_EQ(pixels(find<ui::Image>(QStringLiteral("imgDrag(%1)").arg(index))->picture()),
              pixels(art::Id::DragOverDriveList));
}

}  // namespace
}  // namespace kvml::testing
