// The main window's form: every control at its place in twips, with its caption, colours and
// font, the pages hidden, and the handlers connected.
#include <array>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextOption>
#include <QTimer>

#include "frm_opensave.h"
#include "art/art.h"
#include "ui/common_look.h"
#include "ui/drop_target.h"
#include "ui/hint_line.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/look.h"
#include "ui/picture_button.h"
#include "ui/ss_command.h"
#include "ui/ss_frame.h"
#include "ui/ss_panel.h"
#include "ui/twips.h"

namespace kvml {

namespace {

using ui::Colour;
using ui::colour;

// Names a member of a control array the way forms do: "picIcons" and 2 give "picIcons(2)".
QString indexed(const char* name, int index) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index); }

template <class T>
T* make(QWidget* parent, const QString& name) {
    // The parent owns the widget and deletes it, so callers may drop the pointer. The object name
    // matters, because several controls are found again through findChild.
    auto* widget = new T(parent);
    widget->setObjectName(name);
    return widget;
}

// A label at x, y; without a size it takes the size of its caption.
ui::Label* label(QWidget* parent, const QString& name, const QString& caption, int x, int y, int width = 0,
                 int height = 0) {
    auto* result = make<ui::Label>(parent, name);
    // The width decides alone, so a caller that gives a width must give a height too.
    if (width > 0) {
        ui::place(result, x, y, width, height);
    } else {
        ui::moveTo(result, x, y);
        // An autosized label follows its caption. This suits the counters, which are built empty
        // and get their text later.
        result->setAutoSize(true);
    }
    result->setCaption(caption);
    return result;
}

// A label on a page whose background it takes.
ui::Label* pageLabel(QWidget* parent, const QString& name, const QString& caption, int x, int y, int width = 0,
                     int height = 0) {
    ui::Label* result = label(parent, name, caption, x, y, width, height);
    // The label is otherwise an ordinary one. Leaving its background out lets the colour of the
    // page or panel behind it show.
    result->setBackStyle(ui::BackStyle::Transparent);
    return result;
}

ui::SSCommand* button(QWidget* parent, const QString& name, const QString& caption, int x, int y, int width,
                      int height) {
    auto* result = make<ui::SSCommand>(parent, name);
    // The caption may be empty, as for the archive buttons, which get a picture instead.
    result->setCaption(caption);
    ui::place(result, x, y, width, height);
    return result;
}

// A panel of the form (a picture box): a plain area in a back colour, hidden unless said otherwise.
ui::Control* panel(QWidget* parent, const QString& name, int x, int y, int width, int height,
                   Colour back = Colour::LightGrey) {
    auto* result = make<ui::Control>(parent, name);
    ui::place(result, x, y, width, height);
    QPalette palette = result->palette();
    palette.setColor(QPalette::Window, colour(back));
    result->setPalette(palette);
    // A plain widget does not paint its own background, so without this the palette colour above
    // would have no effect. Hiding the panel is left to the caller, and main is the one panel that
    // stays shown.
    result->setAutoFillBackground(true);
    return result;
}

QListWidget* listBox(QWidget* parent, const QString& name, int x, int y, int width, int height) {
    auto* result = make<QListWidget>(parent, name);
    ui::place(result, x, y, width, height);
    // Telling Qt that the rows are equally high spares it from measuring every item of a long
    // list.
    result->setUniformItemSizes(true);
    // The period's list box: a single black line around it, so ten 13-pixel rows fill 1980 twips.
    result->setFrameStyle(QFrame::Box | QFrame::Plain);
    result->setLineWidth(1);
    return result;
}

QFont regularFont() { return ui::font(ui::Face::MsSansSerif, 8.25, ui::Regular); }

QPixmap pictureOf(art::Id id) { return QPixmap::fromImage(art::picture(id)); }

// A rectangle outline, a shape of the form; the mouse goes through it to what lies behind.
class Outline : public QWidget {
public:
    // The outline belongs to its parent, and callers look it up by name to place it. It must not
    // take clicks, because it can cover the whole panel.
    Outline(QWidget* parent, const QString& name) : QWidget(parent) {
        setObjectName(name);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(colour(Colour::Black));
        // With a one-pixel pen drawRect reaches one pixel beyond the width and height. On a panel
        // 164 pixels wide the rectangle is made 163 wide, so its right line falls on the last
        // column, 163.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// The page scroller's drawn track: a fine pattern of white and light grey. `origin` is where the
// pattern starts, so the piece seen through the thumb lines up with the track around it.
class TrackPicture : public ui::Control {
public:
    // The track itself has a black line along its top and bottom; the piece in the thumb has none.
    TrackPicture(QWidget* parent, const QString& name, bool edges) : ui::Control(parent), edges_(edges) {
        setObjectName(name);
    }

    // The origin is the distance in pixels from the left end of the track. It must be set again
    // whenever the thumb moves, and the update repaints the pattern.
    void setOrigin(int pixels) {
        origin_ = pixels;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // White is laid down first, and the loop then sets every second pixel to grey, shifted by
        // one from row to row.
        painter.fillRect(rect(), colour(Colour::White));
        painter.setPen(colour(Colour::LightGrey));
        for (int y = 0; y < height(); ++y)
            for (int x = (y + origin_) % 2; x < width(); x += 2) painter.drawPoint(x, y);
        if (!edges_) return;
        painter.setPen(colour(Colour::Black));
        painter.drawLine(0, 0, width() - 1, 0);
        painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    }

private:
    bool edges_;
    int origin_ = 0;
};

// The file list: a list box of the period in three columns. Its ten rows of 13 pixels fill the
// 130 pixels inside its border exactly, which Qt's column layout only allows with one pixel more:
// the rows' area reaches into the bottom border, and the border's line is drawn over it.
class FileListBox : public QListWidget {
public:
    using QListWidget::QListWidget;
    // The rows go with the list; nothing that watches them may hear of it once the list is only
    // half there.
    ~FileListBox() override { QObject::disconnect(model(), nullptr, this, nullptr); }

    // setViewportMargins is protected in Qt, so the form reaches it through this method. The -1 at
    // the bottom makes the rows' area 131 pixels high where 130 lie inside the border.
    void setUp() { setViewportMargins(0, 0, 0, -1); }

protected:
    void paintEvent(QPaintEvent* event) override {
        // The rows are painted first, because their area now covers the bottom line of the border,
        // which has to be drawn on top of them.
        QListWidget::paintEvent(event);
        // With the scroll bar showing, the rows' area ends above the bar and not at the border, so
        // there is no border line to restore.
        if (horizontalScrollBar()->isVisible()) return;
        QPainter painter(viewport());
        painter.setPen(colour(Colour::Black));
        painter.drawLine(0, viewport()->height() - 1, viewport()->width() - 1, viewport()->height() - 1);
    }
};

// The file list's rows: a TAB steps to the next stop, so that the names line up after the size
// column and the icon beside it; what does not fit its column is cut off.
class TabbedRows : public QStyledItemDelegate {
public:
    // At 15 twips to the pixel this is 48 pixels.
    static constexpr int kTabStopTwips = 720;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The style draws the row without its text, that is the background and the selection, and
        // the text is then drawn here with tab stops.
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QString text = item.text;
        // The text is kept aside and removed from the item. Otherwise the style would draw it too,
        // and it would appear twice.
        item.text.clear();
        // An option need not name a widget, and then the application's style does the drawing.
        const QStyle* style = item.widget != nullptr ? item.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);

        QTextOption layout;
        layout.setTabStopDistance(ui::toPixels(kTabStopTwips));
        // Without wrapping a long name stays on its line, and the clip below cuts it at the edge
        // of its column.
        layout.setWrapMode(QTextOption::NoWrap);
        // The view uses one painter for many rows. Clip, font and pen are put back at the end, so
        // they do not carry over to the next row.
        painter->save();
        painter->setClipRect(item.rect);
        painter->setFont(item.font);
        // The pen is chosen by hand, because the style no longer draws the text and so cannot
        // switch its colour on a selected row.
        painter->setPen(
            item.palette.color(item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        // The text starts two pixels in from the left edge of the row, and the tab stops count
        // from there.
        painter->drawText(QRectF(item.rect.adjusted(2, 0, 0, 0)), text, layout);
        painter->restore();
    }
};

// The position in the array fixes the button's index: the first entry is Image1(2) and the
// eleventh Image1(12). Removing or adding one would shift the rest against their pictures and
// handlers.
constexpr std::array<int, 11> kRowButtonX = {1260, 1740, 2220, 2700, 3240, 3780, 4260, 4800, 5280, 5760, 6360};
// These three follow as Image1(13) to Image1(15).
constexpr std::array<int, 3> kBottomButtonX = {4800, 5280, 5760};
constexpr int kRowButtonY = 120;
constexpr int kBottomButtonY = 3720;
// The closest buttons in a row stand 480 twips apart, which leaves 60 twips, or 4 pixels, between
// them.
constexpr int kButtonWidth = 420;
constexpr int kButtonHeight = 300;

// The page scroller: the bar's arrows are as wide as the bar is high; the track lies between.
constexpr int kScrollerWidth = 6675;
constexpr int kScrollerHeight = 240;
// Equal to the height of the bar. If the height changes, this must change with it, or the track
// will cover part of the arrows or leave a gap beside them.
constexpr int kArrowWidth = 240;
// The width the thumb starts with. applyList places it anew when a list brings its own measures.
constexpr int kThumbDesignWidth = 1215;
constexpr int kThumbInset = 60;  // the picture inside the thumb is 120 twips narrower

}  // namespace

// Builds the pages, then the hidden helpers, and connects last, because connectHandlers uses
// controls from several of them. The pages share the top left corner of client, and Qt puts later
// children above earlier ones, so the order here is also the stacking order.
void frmOpensave::buildForm() {
    client = make<QWidget>(this, QStringLiteral("client"));
    ui::applyLook(client);
    setCentralWidget(client);

    buildBrowserPage();
    buildArchiveDirectoryPage();
    buildArchiveViewerPage();
    buildListViewerPage();
    buildShowFilesPage();
    buildGrabBagPage();
    buildScratchControls();

    Timer1 = make<QTimer>(this, QStringLiteral("Timer1"));
    // The timer is set to one second but not started here.
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmOpensave::Timer1_Timer);

    connectHandlers();
}

void frmOpensave::buildBrowserPage() {
    main = panel(client, QStringLiteral("main"), 0, 0, 6975, 5775);

    // The button bar comes first, so whatever is added to the page later lies above it where the
    // two meet.
    buildButtonBar();

    Label13 = label(main, QStringLiteral("Label13"), QString(), 1920, 480, 3135, 255);
    Label13->setAlignment(ui::Alignment::Center);
    Label13->setFont(regularFont());

    // The array has just this member. connectBrowser and showDirectoryCaption both reach it as
    // lblOpenSave[2], so the index has to stay.
    lblOpenSave.add(2, label(main, indexed("lblOpenSave", 2), QString(), 2040, 720, 3015, 195));

    drvopensave = make<QComboBox>(main, QStringLiteral("drvopensave"));
    ui::place(drvopensave, 5280, 600, 1455, 315);

    // The list needs its own class for the extra pixel, so it is not made with listBox and repeats
    // that function's settings for rows and frame.
    auto* fileList = new FileListBox(main);
    fileList->setObjectName(QStringLiteral("List5"));
    ui::place(fileList, 120, 1020, 6695, 1980);
    fileList->setUniformItemSizes(true);
    fileList->setFrameStyle(QFrame::Box | QFrame::Plain);
    fileList->setLineWidth(1);
    fileList->setUp();
    List5 = fileList;
    List5->setFont(regularFont());
    // Three columns: the rows run down the first column, then the second and the third.
    List5->setFlow(QListView::TopToBottom);
    // With the rows running downwards, wrapping is what starts a new column once the first is
    // full. Without it there would be one long column.
    List5->setWrapping(true);
    List5->setResizeMode(QListView::Fixed);
    List5->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List5->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The cell size uses the list's width and frame, so place and setLineWidth must come first.
    // The division rounds down, so that three cells fit: with a width of 446 pixels, (446 - 2) / 3
    // gives 148, and three of them fill 444.
    List5->setGridSize(QSize((List5->width() - 2 * List5->frameWidth()) / 3, ui::toPixels(195)));
    // A view does not own its delegate, so the list is made its parent and deletes it.
    List5->setItemDelegate(new TabbedRows(List5));
    // As the period's list box has it, the list's own scroll bar appears when the rows no longer
    // fit the three columns, and takes the height of two rows from each.
    const auto followRows = [list = List5] {
        // The list is 132 pixels high with its frame, so (132 - 2) / 13 gives 10 rows to a column.
        // Up to 30 rows fit, and the 31st turns the scroll bar on.
        const int rowsPerColumn = (list->height() - 2 * list->frameWidth()) / list->gridSize().height();
        // The full height of the list is used and not that of the rows' area, which shrinks when
        // the bar appears. The limit would otherwise change with the bar it controls.
        list->setHorizontalScrollBarPolicy(list->count() > 3 * rowsPerColumn ? Qt::ScrollBarAlwaysOn
                                                                             : Qt::ScrollBarAlwaysOff);
    };
    // The three signals cover the ways the row count changes: adding rows, taking rows away, and
    // clear, which resets the model.
    connect(List5->model(), &QAbstractItemModel::rowsInserted, List5, followRows);
    connect(List5->model(), &QAbstractItemModel::rowsRemoved, List5, followRows);
    connect(List5->model(), &QAbstractItemModel::modelReset, List5, followRows);

    // The icon columns: ten 200 x 200 squares each, beside the rows of the list's three columns.
    for (int column = 0; column < 3; ++column) {
        // Clear where a slot shows no icon, so the list shows through.
        auto* strip = make<ui::Control>(main, indexed("picIcons", column));
        // Ten squares of 200 twips make the height of 2000.
        ui::place(strip, 0, 0, 200, 2000);
        picIcons.add(column, strip);
        for (int row = 0; row < 10; ++row) {
            // Slots count from 1 down the columns: column 0, row 0 is slot 1, and column 2, row 9
            // is slot 30. applyList finds the icon for a row by this number.
            const int slot = column * 10 + row + 1;
            auto* square = make<ui::Image>(strip, indexed("imgIcon", slot));
            // The picture is scaled to the square, whatever size it has itself.
            square->setStretch(true);
            ui::place(square, 0, row * 200, 200, 200);
            square->setPicture(pictureOf(art::Id::RowBlank));
            imgIcon.add(slot, square);
        }
    }

    buildPageScroller();

    Image2 = make<ui::Image>(main, QStringLiteral("Image2"));
    ui::place(Image2, 120, 3060, 225, 225);
    Image2->setStretch(true);
    Image2->setPicture(pictureOf(art::Id::HyperlinkTarget));

    // Both counters are built empty and take their size from the text that applyView gives them.
    lblDirCount = label(main, QStringLiteral("lblDirCount"), QString(), 960, 3075);
    lblFileCount = label(main, QStringLiteral("lblFileCount"), QString(), 2040, 3075);
    // The counters are small: "3 directories" and "200 files" end before the next caption.
    lblDirCount->setFont(regularFont());
    lblFileCount->setFont(regularFont());
    lblSizeAllCaption = label(main, QStringLiteral("lblSizeAllCaption"), QStringLiteral("Size All:"), 2700, 3075);
    lblSizeAll = label(main, QStringLiteral("lblSizeAll"), QString(), 3480, 3075);
    // This caption is more than a text: Dir1_DragDrop reads it as the mode, and a first letter 'C'
    // means that a progress dialog is shown. Rewording it can change what a drop does.
    lblMoveTo = label(main, QStringLiteral("lblMoveTo"), QStringLiteral("Move to.."), 2520, 3075);
    lblMoveTo->hide();
    lblCloseDirList = label(main, QStringLiteral("lblCloseDirList"), QStringLiteral("X"), 4080, 3075);
    lblCloseDirList->setForeColor(colour(Colour::Yellow));
    lblCloseDirList->hide();
    lblShowFiles = label(main, QStringLiteral("lblShowFiles"), QStringLiteral("Show files..."), 4920, 3075, 1335, 195);
    lblShowFiles->setForeColor(colour(Colour::DarkBlue));
    // The caption also holds the current state. The hint in connectHandlers compares it with "NP"
    // to choose its words.
    lblPassword = label(main, QStringLiteral("lblPassword"), QStringLiteral("NP"), 6240, 3075);
    lblPassword->setForeColor(colour(Colour::Green));

    lblFileNameCaption =
        label(main, QStringLiteral("lblFileNameCaption"), QStringLiteral("Selected &file's name:"), 120, 3280);
    txtOpenSave = make<QLineEdit>(main, QStringLiteral("txtOpenSave"));
    ui::place(txtOpenSave, 120, 3560, 1935, 225);
    txtOpenSave->setFrame(false);
    {
        QPalette palette = txtOpenSave->palette();
        // A line edit fills itself with the Base colour and not with Window, which panel uses.
        palette.setColor(QPalette::Base, colour(Colour::LighterGrey));
        txtOpenSave->setPalette(palette);
    }
    // connectBrowser can run only after the box exists, so this first text does not reach
    // txtOpenSave_Change.
    txtOpenSave->setText(QStringLiteral("*.ex?;*zip;*.tx?"));
    lblSizeCaption = label(main, QStringLiteral("lblSizeCaption"), QStringLiteral("Size:"), 240, 3830);
    lblSize = label(main, QStringLiteral("lblSize"), QString(), 840, 3840);

    Label58 = label(main, QStringLiteral("Label58"), QString(), 4680, 3360, 2295, 195);
    Label58->setAlignment(ui::Alignment::Center);

    // The erase target works in two ways, by dropping an entry on it or by clicking it with an
    // entry selected. Both end in eraseEntry.
    pic = make<ui::Image>(main, QStringLiteral("pic"));
    ui::place(pic, 6360, 3720, 420, 300);
    pic->setPicture(pictureOf(art::Id::EraseTarget));

    buildCentreArea();
}

void frmOpensave::buildButtonBar() {
    // Buttons 0 and 1 draw their own 3-D edge; 2 to 15 show a picture and a pressed twin.
    auto* back = make<ui::PictureButton>(main, indexed("Image1", 0));
    ui::place(back, 1320, 660, 495, 255);
    back->setStretch(true);
    auto* open = make<ui::PictureButton>(main, indexed("Image1", 1));
    ui::place(open, 70, 70, 1073, 855);
    open->setStretch(true);

    // The label lies 15 twips, one pixel, inside the button on every side, so the button's edge
    // stays in view.
    lblBack = pageLabel(main, QStringLiteral("lblBack"), QStringLiteral("\\.."), 1335, 675, 465, 225);
    lblBack->setAlignment(ui::Alignment::Center);
    // The caption is a sibling of the button and not its child, so the button has to be told about
    // it. Being made later, it lies above the button.
    back->addCaption(lblBack);
    lblOpen = pageLabel(main, QStringLiteral("lblOpen"), QStringLiteral("Open"), 85, 130, 1043, 225);
    lblOpen->setAlignment(ui::Alignment::Center);
    open->addCaption(lblOpen);

    // The file-type icon of the selected entry, shown on the Open button (placed at load).
    picTypeIcon = make<ui::Image>(main, QStringLiteral("picTypeIcon"));
    ui::place(picTypeIcon, 0, 0, 480, 480);
    // The icon lies above the Open button, so it lets the mouse through. Otherwise a click on it
    // would not reach the button.
    picTypeIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    picTypeIcon->setPicture(pictureOf(art::Id::IconOpenDefault));

    Image1.add(0, back);
    Image1.add(1, open);

    const auto addPictureButton = [this](int index, int x, int y) {
        // The twin is made before the button and put in the same place, so the button covers it.
        auto* twin = make<ui::Image>(main, indexed("Image7", index));
        ui::place(twin, x, y, kButtonWidth, kButtonHeight);
        // The pictures are optional values and are read without a test here, so each index from 2
        // to 15 needs both a normal and a pressed one.
        twin->setPicture(pictureOf(*art::pressedPicture(index)));
        auto* button = make<ui::PictureButton>(main, indexed("Image1", index));
        ui::place(button, x, y, kButtonWidth, kButtonHeight);
        button->setPicture(pictureOf(*art::buttonPicture(index)));
        // The button is given its twin directly, while Image7 keeps the twin under the same index
        // for the rest of the form.
        button->setTwin(twin);
        Image7.add(index, twin);
        Image1.add(index, button);
    };
    // The counter starts at 0 and the picture buttons at 2, so i = 10 gives Image1(12), and the
    // bottom row goes on from 13.
    for (int i = 0; i < static_cast<int>(kRowButtonX.size()); ++i) addPictureButton(2 + i, kRowButtonX[i], kRowButtonY);
    for (int i = 0; i < static_cast<int>(kBottomButtonX.size()); ++i)
        addPictureButton(13 + i, kBottomButtonX[i], kBottomButtonY);
}

void frmOpensave::buildPageScroller() {
    picScroller = make<ui::Control>(main, QStringLiteral("picScroller"));
    ui::place(picScroller, 0, 0, kScrollerWidth, kScrollerHeight);

    // A real scroll bar holds the value and the range and supplies the two arrows. The drawn track
    // laid over its middle replaces the look of the rest.
    HScroll1 = make<QScrollBar>(picScroller, QStringLiteral("HScroll1"));
    HScroll1->setOrientation(Qt::Horizontal);
    ui::place(HScroll1, 0, 0, kScrollerWidth, kScrollerHeight);
    // An empty range keeps the value at 0 until applyView sets the maximum for a directory.
    HScroll1->setRange(0, 0);
    HScroll1->setSingleStep(8);
    // A page is three single steps.
    HScroll1->setPageStep(24);

    auto* track = new TrackPicture(picScroller, QStringLiteral("picTrack"), true);
    // The track leaves an arrow's width free at each end: 6675 - 2 * 240 = 6195 twips.
    ui::place(track, kArrowWidth, 0, kScrollerWidth - 2 * kArrowWidth, kScrollerHeight);
    picTrack = track;

    // The thumb is a child of the track, so its left edge counts from the start of the track and
    // not from the arrow.
    pnlThumb = make<ui::SSPanel>(picTrack, QStringLiteral("pnlThumb"));
    pnlThumb->setBevelOuter(ui::Bevel::Raised);
    pnlThumb->setBevelWidth(2);
    pnlThumb->setBorderWidth(0);
    // This piece repeats the track's pattern inside the thumb, without the black edges. It passes
    // the mouse on to the thumb below it.
    picThumbTrack = new TrackPicture(pnlThumb, QStringLiteral("picThumbTrack"), false);
    picThumbTrack->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Both parts of the thumb must exist before this call, which places the two of them.
    placeScrollThumb(0, kThumbDesignWidth);
}

// Places the thumb and the piece of track inside it together, for the first layout and for
// applyList. The width has to exceed 120 twips, or nothing is left for the inner picture.
void frmOpensave::placeScrollThumb(int leftTwips, int widthTwips) {
    ui::place(pnlThumb, leftTwips, 0, widthTwips, kScrollerHeight);
    ui::place(picThumbTrack, kThumbInset, kThumbInset, widthTwips - 2 * kThumbInset, kScrollerHeight - 2 * kThumbInset);
    // The cast holds because buildPageScroller makes this control as a TrackPicture. With left at
    // 615 the origin is (615 + 60) / 15 = 45. The downward inset is 4 pixels, an even number, so
    // it does not disturb the pattern.
    static_cast<TrackPicture*>(picThumbTrack)->setOrigin(ui::toPixels(leftTwips + kThumbInset));
}

// The logo, the target directory list, the drop window and the Load2 frame share the middle of the
// page. The logo is the one left showing, and the other three are hidden as they are built.
void frmOpensave::buildCentreArea() {
    buildLogoPanel();

    Dir1 = listBox(main, QStringLiteral("Dir1"), 2280, 3360, 2355, 705);
    Dir1->hide();

    buildDropWindow();
    buildLoad2Frame();
}

void frmOpensave::buildLogoPanel() {
    picLogo = make<ui::Control>(main, QStringLiteral("picLogo"));
    ui::place(picLogo, 2180, 3255, 2535, 975);
    // The pointer is not kept: the panel owns the outline, and the next statement finds it by this
    // name. The two names must therefore match.
    new Outline(picLogo, QStringLiteral("shpLogo"));
    // The frame and the letters keep to the panel's top 900 twips, the part inside the client area.
    ui::place(picLogo->findChild<QWidget*>(QStringLiteral("shpLogo")), 405, 60, 1725, 780);

    const QFont letters = ui::font(ui::Face::TimesNewRoman, 24, ui::Bold);
    // The letters have no size of their own in the call and so fit themselves to the text.
    const auto letter = [&](const char* name, const char* text, int x, int y, Colour fore) {
        ui::Label* result = pageLabel(picLogo, QLatin1String(name), QLatin1String(text), x, y);
        result->setFont(letters);
        result->setForeColor(colour(fore));
        return result;
    };
    // The white copies lie a little down and to the right of the coloured letters.
    lblLogoKShadow = letter("lblLogoKShadow", "K", 900, 195, Colour::White);
    lblLogoVShadow = letter("lblLogoVShadow", "V", 1320, 195, Colour::White);
    // The coloured letters are made after the white ones and so lie above them. They stand 30
    // twips, two pixels, further left and up.
    lblLogoK = letter("lblLogoK", "K", 870, 165, Colour::Blue);
    lblLogoV = letter("lblLogoV", "V", 1290, 165, Colour::Red);
}

void frmOpensave::buildLoad2Frame() {
    fraLoad2 = make<ui::SSFrame>(main, QStringLiteral("fraLoad2"));
    ui::place(fraLoad2, 2160, 3240, 4695, 855);
    // The slots are 600 twips apart. The last begins at 240 + 5 * 600 = 3240 and ends at 3735, and
    // its label ends at 3780, both short of the scroll bar at 3840.
    for (int i = 0; i < 6; ++i) {
        auto* slot = make<ui::Image>(fraLoad2, indexed("picLoad2", i));
        ui::place(slot, 240 + 600 * i, 120, 495, 485);
        // These pictures keep their own size and are not scaled to the slot.
        slot->setStretch(false);
        picLoad2.add(i, slot);
        ui::Label* name = pageLabel(fraLoad2, indexed("lblLoad2", i), QString(), 195 + 600 * i, 615, 585, 195);
        name->setAlignment(ui::Alignment::Center);
        name->setFont(regularFont());
        lblLoad2.add(i, name);
    }
    VScrollLoad2 = make<QScrollBar>(fraLoad2, QStringLiteral("VScrollLoad2"));
    VScrollLoad2->setOrientation(Qt::Vertical);
    ui::place(VScrollLoad2, 3840, 120, 240, 615);
    // Both steps equal the number of slots built above, so a change in that number belongs here
    // too.
    VScrollLoad2->setSingleStep(6);
    VScrollLoad2->setPageStep(6);
    // The bar starts hidden with an empty range, since there is nothing to scroll yet.
    VScrollLoad2->setRange(0, 0);
    VScrollLoad2->hide();
    lblLoad2Count = pageLabel(fraLoad2, QStringLiteral("lblLoad2Count"), QString(), 4200, 360);
    lblLoad2Close = pageLabel(fraLoad2, QStringLiteral("lblLoad2Close"), QStringLiteral(" X"), 4200, 120);
    lblLoad2Help = pageLabel(fraLoad2, QStringLiteral("lblLoad2Help"), QStringLiteral("?"), 4260, 600);
    fraLoad2->hide();
}

void frmOpensave::buildDropWindow() {
    picDropList = panel(main, QStringLiteral("picDropList"), 2240, 3090, 2460, 975);
    // The outline is made before the labels and the list, so they lie above it. It covers the
    // whole panel and serves as its border.
    new Outline(picDropList, QStringLiteral("shpDropList"));
    ui::place(picDropList->findChild<QWidget*>(QStringLiteral("shpDropList")), 0, 0, 2460, 975);
    Label8.add(
        2, pageLabel(picDropList, indexed("Label8", 2), QStringLiteral("New  List - Drop here"), 60, 45, 2040, 195));
    lblDropMerge = pageLabel(picDropList, QStringLiteral("lblDropMerge"), QStringLiteral(" XXX"), 1740, 45);
    // The label has its own hidden state, so showing the drop window does not bring it out.
    lblDropMerge->hide();
    lblDropClose = pageLabel(picDropList, QStringLiteral("lblDropClose"), QStringLiteral(" X"), 2160, 45);
    lstDrop = listBox(picDropList, QStringLiteral("lstDrop"), 120, 270, 2175, 615);
    lstDrop->setFont(regularFont());
    picDropList->hide();
}

// Builds the page for the contents of an archive, with the question about removing a file laid
// over it. Labels whose text changes are kept in members, while fixed captions are left to the
// page that owns them.
void frmOpensave::buildArchiveDirectoryPage() {
    picArchiveDir = panel(client, QStringLiteral("picArchiveDir"), 0, 0, 7455, 5415);

    const QFont title = ui::font(ui::Face::TimesNewRoman, 18, ui::Bold);
    // The title is put together from separate labels because each part has its own colour. None is
    // kept in a member.
    const auto titleLetter = [&](const char* name, const char* text, int x, Colour fore) {
        ui::Label* result = pageLabel(picArchiveDir, QLatin1String(name), QLatin1String(text), x, 60);
        result->setFont(title);
        result->setForeColor(colour(fore));
    };
    titleLetter("lblKvcK", "K", 480, Colour::Blue);
    titleLetter("lblKvcV", "V", 720, Colour::Red);
    titleLetter("lblKvcC", "C", 960, Colour::Green);
    titleLetter("lblKvcDirectory", "directory", 1260, Colour::Yellow);

    // The three values are built empty and without a width, so they grow with the text they are
    // given.
    lblArchiveName = pageLabel(picArchiveDir, QStringLiteral("lblArchiveName"), QString(), 3000, 120);
    lblArchiveDirectory = pageLabel(picArchiveDir, QStringLiteral("lblArchiveDirectory"), QString(), 3000, 360);
    lblArchiveFiles = pageLabel(picArchiveDir, QStringLiteral("lblArchiveFiles"), QString(), 5520, 480);
    pageLabel(picArchiveDir, QStringLiteral("lblArchiveFilesCaption"), QStringLiteral("Files"), 6000, 480);

    List1 = listBox(picArchiveDir, QStringLiteral("List1"), 480, 720, 6015, 1982);
    List1->setFont(regularFont());

    pageLabel(picArchiveDir, QStringLiteral("lblSizeComCaption"), QStringLiteral("Size compressed:"), 480, 2760);
    lblArchiveSizeCom = pageLabel(picArchiveDir, QStringLiteral("lblArchiveSizeCom"), QString(), 2040, 2760);
    pageLabel(picArchiveDir, QStringLiteral("lblSizeUncCaption"), QStringLiteral("Size uncompressed:"), 3480, 2760);
    lblArchiveSizeUnc = pageLabel(picArchiveDir, QStringLiteral("lblArchiveSizeUnc"), QString(), 5280, 2760);

    // The places and the pictures are parallel arrays: entry i of both describes the same button.
    constexpr std::array<int, 5> kX = {480, 1680, 2880, 4080, 5280};
    constexpr std::array<art::Id, 5> kArchiveIcons = {art::Id::ArchiveOpen, art::Id::ArchiveRemove,
                                                      art::Id::ArchiveDelete, art::Id::ArchiveSave,
                                                      art::Id::ArchiveRepack};
    for (int i = 0; i < 5; ++i) {
        // Array positions count from 0 and the buttons from 1, so the first picture goes to
        // cmdArchive(1) and the fifth to cmdArchive(5). connectHandlers relies on the same order
        // for the hints.
        ui::SSCommand* member = button(picArchiveDir, indexed("cmdArchive", i + 1), QString(), kX[i], 3120, 975, 615);
        member->setPicture(pictureOf(kArchiveIcons[i]));
        cmdArchive.add(i + 1, member);
    }
    lblArchiveHint = pageLabel(picArchiveDir, QStringLiteral("lblArchiveHint"), QString(), 480, 3840, 5775, 255);
    lblArchiveHint->setAlignment(ui::Alignment::Center);
    lblArchiveHint->setFont(regularFont());

    // The removal question, over the title and the member list.
    picRemove = panel(picArchiveDir, QStringLiteral("picRemove"), 540, 0, 6375, 3150, Colour::LighterGrey);
    ui::Label* sure =
        pageLabel(picRemove, QStringLiteral("lblRemoveSure"), QStringLiteral("Are you sure..."), 360, 240);
    sure->setFont(ui::font(ui::Face::MsSansSerif, 18, ui::Bold));
    sure->setForeColor(colour(Colour::Blue));
    pageLabel(picRemove, QStringLiteral("lblRemoveText1"),
              QStringLiteral("you want to remove this file from this compressed file"), 360, 1080);
    lblRemoveStill = pageLabel(picRemove, QStringLiteral("lblRemoveStill"), QStringLiteral("and still"), 360, 1380);
    pageLabel(picRemove, QStringLiteral("lblRemoveText2"),
              QStringLiteral("remain in this directory on your hard drive?"), 360, 1680);
    // The two answers are not kept in members. Code that needs them can find them by object name.
    button(picRemove, QStringLiteral("cmdRemoveYes"), QStringLiteral("Yes I am"), 1080, 2280, 1695, 495);
    button(picRemove, QStringLiteral("cmdRemoveNo"), QStringLiteral("I don't know"), 3480, 2280, 1695, 495);
    // The panel is hidden in its own right, so it stays hidden when the page around it is shown.
    picRemove->hide();

    picArchiveDir->hide();
}

void frmOpensave::buildArchiveViewerPage() {
    picArchiveView = panel(client, QStringLiteral("picArchiveView"), 0, 0, 7335, 4935);
    ui::Label* title = pageLabel(picArchiveView, QStringLiteral("lblViewTitle"), QStringLiteral("KVC viewer"), 480, 60);
    title->setFont(ui::font(ui::Face::TimesNewRoman, 18, ui::Bold));

    // Name, caption and left edge of a column stand together, so a column is added or moved in one
    // place. The headings share one height, 720.
    const struct {
        const char* name;
        const char* caption;
        int x;
    } kColumns[] = {{"lblViewName", "Name", 480},
                    {"lblViewDate", "Date and time", 1920},
                    {"lblViewSizeCom", "Size-com", 3840},
                    {"lblViewSizeUnc", "Size-unc", 4920},
                    {"lblViewRatio", "Ratio", 6000}};
    for (const auto& column : kColumns)
        pageLabel(picArchiveView, QLatin1String(column.name), QLatin1String(column.caption), column.x, 720);

    List3 = listBox(picArchiveView, QStringLiteral("List3"), 480, 960, 6375, 2175);
    List3->setFont(regularFont());
    // In this mode a click switches a row on or off and leaves the others alone, as the line below
    // the list tells the user.
    List3->setSelectionMode(QAbstractItemView::MultiSelection);

    pageLabel(picArchiveView, QStringLiteral("lblViewClick"), QStringLiteral("Click file name to select"), 480, 3240);
    // The number grows to the right and has 480 twips, or 32 pixels, before the fixed caption at
    // 3720 begins.
    lblViewSelected = pageLabel(picArchiveView, QStringLiteral("lblViewSelected"), QString(), 3240, 3240);
    pageLabel(picArchiveView, QStringLiteral("lblViewSelectedCaption"), QStringLiteral("files selected"), 3720, 3240);
    lblViewTotal = pageLabel(picArchiveView, QStringLiteral("lblViewTotal"), QString(), 5400, 3240);
    pageLabel(picArchiveView, QStringLiteral("lblViewTotalCaption"), QStringLiteral("total"), 5880, 3240);

    button(picArchiveView, QStringLiteral("cmdSelectAll"), QStringLiteral("Select all"), 480, 3720, 1455, 495);
    button(picArchiveView, QStringLiteral("cmdDeselectAll"), QStringLiteral("Deselect all"), 2120, 3720, 1455, 495);
    button(picArchiveView, QStringLiteral("cmdUncompress"), QStringLiteral("Uncompress"), 3760, 3720, 1455, 495);
    button(picArchiveView, QStringLiteral("cmdCloseViewer"), QStringLiteral("Close viewer"), 5400, 3720, 1455, 495);

    picArchiveView->hide();
}

void frmOpensave::buildListViewerPage() {
    picListView = panel(client, QStringLiteral("picListView"), 0, 0, 7455, 5055);
    ui::Label* title = pageLabel(picListView, QStringLiteral("lblListTitle"), QStringLiteral("KV file list"), 480, 60);
    title->setFont(ui::font(ui::Face::TimesNewRoman, 18, ui::Bold));
    // The closing mark is a plain label found by its name, and it is not connected in this
    // function.
    pageLabel(picListView, QStringLiteral("lblListClose"), QStringLiteral("X"), 6840, 120);

    List2 = listBox(picListView, QStringLiteral("List2"), 480, 720, 6495, 2415);
    List2->setFont(regularFont());

    lblListFiles = pageLabel(picListView, QStringLiteral("lblListFiles"), QString(), 480, 3240);
    pageLabel(picListView, QStringLiteral("lblListFilesCaption"), QStringLiteral("files"), 960, 3240);
    pageLabel(picListView, QStringLiteral("lblListSizeAllCaption"), QStringLiteral("Size all:"), 2160, 3240);
    lblListSizeAll = pageLabel(picListView, QStringLiteral("lblListSizeAll"), QString(), 3000, 3240);
    pageLabel(picListView, QStringLiteral("lblListSizeCaption"), QStringLiteral("Size:"), 4560, 3240);
    lblListSize = pageLabel(picListView, QStringLiteral("lblListSize"), QString(), 5160, 3240);

    const struct {
        const char* name;
        const char* caption;
    } kButtons[] = {{"cmdListCopy", "&Copy"},     {"cmdListMove", "&Move"},   {"cmdListCompress", "Com&press"},
                    {"cmdListDelete", "&Delete"}, {"cmdListClear", "C&lear"}, {"cmdListCancel", "Ca&ncel"}};
    // The buttons are laid out from left to right with 1080 twips from one to the next, 105 more
    // than a button is wide. The sixth starts at 5880 and ends at 6855, inside the right edge of
    // the list at 6975.
    int x = 480;
    for (const auto& entry : kButtons) {
        button(picListView, QLatin1String(entry.name), QLatin1String(entry.caption), x, 3720, 975, 435);
        x += 1080;
    }

    // The delete warning, over the list, clear of the buttons.
    picDeleteWarn = panel(picListView, QStringLiteral("picDeleteWarn"), 480, 600, 6495, 3090);
    ui::Label* choose = pageLabel(picDeleteWarn, QStringLiteral("lblDeleteChoose"),
                                  QStringLiteral("You can delete this item from the list or from the drive itself.  "
                                                 "Choose which by clicking an item below."),
                                  240, 240, 6015, 495);
    // The label has a fixed width, and the text is longer than one line of it, so it must wrap to
    // be read in full.
    choose->setWordWrap(true);
    // This label is kept in a member, unlike the one above it, so its text can be reached without
    // a search.
    lblDeleteMessage = pageLabel(picDeleteWarn, QStringLiteral("lblDeleteMessage"),
                                 QStringLiteral("Warning: A file is about  to be permanently deleted from drive."), 240,
                                 1080, 6015, 735);
    lblDeleteMessage->setWordWrap(true);
    lblDeleteMessage->setForeColor(colour(Colour::Red));
    button(picDeleteWarn, QStringLiteral("cmdDeleteList"), QStringLiteral("list"), 600, 2280, 1335, 495);
    button(picDeleteWarn, QStringLiteral("cmdDeleteDrive"), QStringLiteral("drive"), 2580, 2280, 1335, 495);
    button(picDeleteWarn, QStringLiteral("cmdDeleteCancel"), QStringLiteral("cancel"), 4560, 2280, 1335, 495);
    picDeleteWarn->hide();

    picListView->hide();
}

void frmOpensave::buildShowFilesPage() {
    picShowFiles = panel(client, QStringLiteral("picShowFiles"), 0, 0, 7305, 4935);
    ui::Label* title =
        pageLabel(picShowFiles, QStringLiteral("lblShowTitle"), QStringLiteral("Show files..."), 480, 120);
    title->setFont(ui::font(ui::Face::MsSansSerif, 18, ui::Bold));
    title->setForeColor(colour(Colour::DarkBlue));

    const struct {
        const char* name;
        const char* caption;
        int y;
    } kOptions[] = {{"optAllFiles", "All Files", 1080},
                    {"optSelectFiles", "Select files", 1560},
                    {"optTypeIn", "Type in...", 2040}};
    // Radio buttons with the same parent exclude each other, so no group is needed. None is
    // checked here; connectBrowser checks optAllFiles by its name.
    for (const auto& option : kOptions) {
        auto* choice = make<QRadioButton>(picShowFiles, QLatin1String(option.name));
        choice->setText(QLatin1String(option.caption));
        ui::place(choice, 480, option.y, 1695, 300);
    }

    // "Select files": nine kinds, each with its file-type picture.
    picSelectTypes = panel(picShowFiles, QStringLiteral("picSelectTypes"), 2400, 960, 4455, 2535);
    // The captions are also keys: cmdShowOK_Click passes them to fileGroupIndex to learn which
    // group a box stands for. Changing a caption here alone would cut the box off from its group.
    const struct {
        const char* name;
        const char* caption;
        art::Id picture;
    } kKinds[] = {{"chkPrograms", "Programs", art::Id::RowProgram},
                  {"chkText", "Text files", art::Id::RowText},
                  {"chkCompressed", "Compressed files", art::Id::RowArchive},
                  {"chkPictures", "Picture files", art::Id::RowPicture},
                  {"chkSounds", "Sound files", art::Id::RowSound},
                  {"chkMovies", "Movies", art::Id::RowMovie},
                  {"chkMail", "Mail (uue,mme)", art::Id::RowMail},
                  {"chkDatabases", "Databases", art::Id::RowDatabase},
                  {"chkSystem", "System files", art::Id::RowSystem}};
    int row = 0;
    for (const auto& kind : kKinds) {
        // Five rows go into the left column and the other four into the right one.
        const int x = row < 5 ? 120 : 2280;
        // The row number starts again in the second column. Row 7 is at x = 2280 and y = 120 + 2 *
        // 465 = 1050.
        const int y = 120 + (row % 5) * 465;
        auto* picture = make<ui::Image>(picSelectTypes, QStringLiteral("imgShow%1").arg(row));
        // The picture is 200 twips high and the box beside it 330, so 60 twips down puts it about
        // in the middle.
        ui::place(picture, x, y + 60, 200, 200);
        picture->setPicture(pictureOf(kind.picture));
        auto* box = make<QCheckBox>(picSelectTypes, QLatin1String(kind.name));
        box->setText(QLatin1String(kind.caption));
        // The box starts 330 twips from the picture's left edge, which leaves 130 between the two.
        ui::place(box, x + 330, y, 1815, 330);
        ++row;
    }
    picSelectTypes->hide();

    // "Type in...": the pattern as typed.
    picTypeIn = panel(picShowFiles, QStringLiteral("picTypeIn"), 2400, 960, 4455, 2535);
    ui::Label* help = pageLabel(picTypeIn, QStringLiteral("lblTypeInHelp"),
                                QStringLiteral("Type in the extension(s) of the types of files you wish to have shown "
                                               "in the file list."),
                                120, 120, 4215, 735);
    help->setWordWrap(true);
    pageLabel(picTypeIn, QStringLiteral("lblTypeInExample"), QStringLiteral("Example: *.exe;*.tx?;*.bmp"), 120, 1080);
    // cmdShowOK_Click reads this field whichever option is chosen, so it has to exist even while
    // its panel is hidden.
    txtTypeIn = make<QLineEdit>(picTypeIn, QStringLiteral("txtTypeIn"));
    ui::place(txtTypeIn, 120, 1560, 4215, 315);
    picTypeIn->hide();

    // connectBrowser looks both buttons up by these names to connect them.
    button(picShowFiles, QStringLiteral("cmdShowOK"), QStringLiteral("&OK"), 2400, 3720, 1335, 495);
    button(picShowFiles, QStringLiteral("cmdShowCancel"), QStringLiteral("&Cancel"), 4200, 3720, 1335, 495);

    picShowFiles->hide();
}

void frmOpensave::buildGrabBagPage() {
    // A small page in the corner of the window: a message with four answers below it, framed by an
    // outline of the same size.
    picGrabBag = panel(client, QStringLiteral("picGrabBag"), 0, 0, 3855, 1815);
    new Outline(picGrabBag, QStringLiteral("shpGrabBag"));
    ui::place(picGrabBag->findChild<QWidget*>(QStringLiteral("shpGrabBag")), 0, 0, 3855, 1815);
    lblGrabBagMessage = pageLabel(picGrabBag, QStringLiteral("lblGrabBagMessage"), QString(), 120, 120, 3615, 855);
    // The message is set later and may be longer than one line, so it wraps within its fixed
    // width.
    lblGrabBagMessage->setWordWrap(true);
    const struct {
        const char* name;
        const char* caption;
    } kButtons[] = {{"cmdThisOne", "This one"},
                    {"cmdNewOne", "New one"},
                    {"cmdGrabBag", "Grab bag"},
                    {"cmdGrabBagCancel", "Cancel"}};
    // The buttons stand 900 twips apart. The fourth starts at 2820 and ends at 3675, inside the
    // panel's width of 3855.
    int x = 120;
    for (const auto& entry : kButtons) {
        button(picGrabBag, QLatin1String(entry.name), QLatin1String(entry.caption), x, 1200, 855, 435);
        x += 900;
    }
    picGrabBag->hide();
}

void frmOpensave::buildScratchControls() {
    // Controls that only hold things for the features: never shown.
    Drive1 = make<QComboBox>(client, QStringLiteral("Drive1"));
    // applyView fills this list, filOpenSave and lstFileCopy from the browser's entries on each
    // refresh.
    dirOpenSave = listBox(client, QStringLiteral("dirOpenSave"), 0, 0, 1935, 1380);
    filOpenSave = listBox(client, QStringLiteral("filOpenSave"), 0, 0, 1935, 1380);
    lstScratch = listBox(client, QStringLiteral("lstScratch"), 0, 0, 1935, 1380);
    lstFileCopy = listBox(client, QStringLiteral("lstFileCopy"), 0, 0, 1935, 1380);
    pbfPreview = make<ui::Image>(client, QStringLiteral("pbfPreview"));
    ui::place(pbfPreview, 0, 0, 480, 480);
    // Child widgets would appear together with the window, so these are hidden one by one. The
    // list type is written out because the pointers are of different classes and the compiler
    // could not settle on one by itself.
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{Drive1, dirOpenSave, filOpenSave, lstScratch, lstFileCopy, pbfPreview})
        hidden->hide();

    // The drag pictures: one per file class, then the two shown while copying or moving.
    int index = 0;
    // The index is shared by the calls and moves on with each, so the order of the calls alone
    // decides which picture gets which number.
    const auto addDragPicture = [&](art::Id id) {
        auto* holder = make<ui::Image>(client, indexed("imgDrag", index));
        holder->setPicture(pictureOf(id));
        holder->hide();
        imgDrag.add(index, holder);
        ++index;
    };
    // A picture's number is the position of its class in allFileClasses. With n classes the two
    // pictures added below get n and n + 1, so a new class moves them up.
    for (const browser::FileClass fileClass : browser::allFileClasses) addDragPicture(browser::dragCursor(fileClass));
    addDragPicture(art::Id::DragOverDirectoryList);
    addDragPicture(art::Id::DragOverDriveList);

    lblDrag = label(client, QStringLiteral("lblDrag"), QString(), 0, 0);
    lblDrag->hide();
    // The work labels count from 1 to 6; there is no lblWork(0).
    for (int i = 1; i <= 6; ++i) {
        ui::Label* work = label(client, indexed("lblWork", i), QString(), 0, 0);
        work->hide();
        lblWork.add(i, work);
    }
}

// Joins the hints and the mouse handlers to the finished controls. It has to run after the pages
// are built, since it uses their controls directly.
void frmOpensave::connectHandlers() {
    // This hint line writes into Label13, above the file list. The archive page has another one of
    // its own.
    hints_ = new ui::HintLine(Label13);
    ui::HintLine* hints = hints_;
    // The hint is given as a function, so its words can follow the caption, which tells which kind
    // of file is in use at the moment.
    hints->add(lblPassword, [this] {
        return lblPassword->caption() == QLatin1String("NP") ? QStringLiteral("Switch to password compressed files")
                                                             : QStringLiteral("Switch to non-password files");
    });
    // The four letters are separate controls above the panel, so each needs the hint for itself.
    for (ui::Label* letter : {lblLogoKShadow, lblLogoVShadow, lblLogoK, lblLogoV})
        hints->add(letter, QStringLiteral("Left click for move/copy, right for Load2"));
    hints->add(lblDropClose, QStringLiteral("Close this list window"));
    hints->add(lblCloseDirList, QStringLiteral("Close this window, bring logo back"));
    hints->add(lblDropMerge, QStringLiteral("Begin merging these files in order"));
    hints->add(Label58, QStringLiteral("If playing a file, click pauses, double stops"));
    hints->add(lstDrop, QStringLiteral("Drop files here to add"));
    hints->add(pic, QStringLiteral("Drop file here to erase or click instead"));
    hints->add(lblShowFiles, QStringLiteral("Select files to view by type or extension"));
    // These are the surfaces around the controls with hints. Passing over one of them empties the
    // line, so an old hint does not stay behind.
    hints->clearOver(main);
    hints->clearOver(List5);
    hints->clearOver(picLogo);

    auto* archiveHints = new ui::HintLine(lblArchiveHint);
    const std::array<QString, 5> kArchiveHints = {QStringLiteral("Open or play selected program or file"),
                                                  QStringLiteral("Remove a file from the compressed file"),
                                                  QStringLiteral("Delete a file from compr. file and drive"),
                                                  QStringLiteral("Save any file changes before repacking"),
                                                  QStringLiteral("Repack the contents of this compressed file")};
    // The buttons count from 1 and the texts from 0, so cmdArchive(1) gets the first text.
    for (int i = 1; i <= 5; ++i) archiveHints->add(&cmdArchive[i], kArchiveHints[i - 1]);

    // One handler serves the whole array and is told the index of the button. The array must have
    // been filled by buildButtonBar before this.
    Image1.on(&ui::Control::mouseMove, [this](int index, const ui::MouseArgs&) { Image1_MouseMove(index); });
    Image1.on(&ui::Control::clicked, [this](int index) { Image1_MouseUp(index); });
    // Drops are taken by three of the buttons. The index is captured by value, because the handler
    // outlives the loop that made it.
    for (const int index : {1, 14, 15})
        ui::acceptDrops(&Image1[index],
                        [this, index](const ui::DroppedEntry& dropped) { Image1_DragDrop(index, dropped.entry); });

    // The letters cover parts of the panel, so they are connected as well as the panel. The
    // handler takes the press itself, and the hint promises different actions for the left and
    // right buttons.
    for (ui::Control* logo :
         std::initializer_list<ui::Control*>{picLogo, lblLogoKShadow, lblLogoVShadow, lblLogoK, lblLogoV})
        connect(logo, &ui::Control::mouseDown, this, &frmOpensave::picLogo_MouseDown);
    connect(lblCloseDirList, &ui::Control::clicked, this, &frmOpensave::lblCloseDirList_Click);
    connect(lblMoveTo, &ui::Control::clicked, this, &frmOpensave::lblMoveTo_Click);
    connect(lblPassword, &ui::Control::clicked, this, &frmOpensave::lblPassword_Click);
    // The signal carries mouse arguments that this handler does not take, so a lambda drops them.
    // The same holds for lblDropClose.
    connect(lblLoad2Close, &ui::Control::mouseDown, this, [this] { lblLoad2Close_MouseDown(); });
    connect(lblDropClose, &ui::Control::mouseDown, this, [this] { lblDropClose_MouseDown(); });
    // The drawn track covers the middle of the real scroll bar, so a press there does not reach
    // HScroll1 and has to be handled by the form.
    connect(picTrack, &ui::Control::mouseDown, this, &frmOpensave::picTrack_MouseDown);
}

}  // namespace kvml
