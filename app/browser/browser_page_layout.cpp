// The browser page's controls: every one at its place in twips, with its caption, colours and
// font. The plain ones are rows of tables; the button bar, the file list with its icon columns
// and the page scroller are drawn controls of their own and are built in code, each in its place
// in the stacking order.
#include <algorithm>
#include <array>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextOption>

#include "browser/browser_part.h"
#include "browser/entry_list_model.h"
#include "frame/main_frame.h"
#include "ui/form_table.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/look.h"
#include "ui/picture_button.h"
#include "ui/row_tips.h"
#include "ui/ss_panel.h"
#include "ui/twips.h"

namespace kvml {

namespace {

using ui::Colour;
using ui::colour;
using ui::ControlSpec;
using ui::Kind;
using ui::Look;
using ui::TextFont;

constexpr Look kRegular{TextFont::Regular};

// Above the file list: the page, the hint line, the directory caption and the drive list.
constexpr ControlSpec kTop[] = {
    {Kind::Panel, "main", "client", 0, 0, 6975, 5775},
};
constexpr ControlSpec kHeader[] = {
    {Kind::Label, "Label13", "main", 1920, 480, 3135, 255, "", {TextFont::Regular, {}, {}, ui::Centred}},
    {Kind::Label, "lblOpenSave(2)", "main", 2040, 720, 3015, 195},
    {Kind::ComboBox, "drvopensave", "main", 5280, 600, 1455, 315},
};
// Below the file list and its scroller. "Move to.." and "X" are the copy/move target list's.
constexpr ControlSpec kFooter[] = {
    {Kind::Image, "Image2", "main", 120, 3060, 225, 225},
    {Kind::Label, "lblDirCount", "main", 960, 3075, 0, 0, "", kRegular},
    {Kind::Label, "lblFileCount", "main", 2040, 3075, 0, 0, "", kRegular},
    {Kind::Label, "lblSizeAllCaption", "main", 2700, 3075, 0, 0, "Size All:"},
    {Kind::Label, "lblSizeAll", "main", 3480, 3075},
    {Kind::Label, "lblMoveTo", "main", 2520, 3075, 0, 0, "Move to..", {TextFont::Form, {}, {}, ui::Hidden}},
    {Kind::Label, "lblCloseDirList", "main", 4080, 3075, 0, 0, "X", {TextFont::Form, Colour::Yellow, {}, ui::Hidden}},
    {Kind::Label, "lblShowFiles", "main", 4920, 3075, 1335, 195, "Show files...", {TextFont::Form, Colour::DarkBlue}},
    {Kind::Label, "lblPassword", "main", 6240, 3075, 0, 0, "NP", {TextFont::Form, Colour::Green}},
    {Kind::Label, "lblFileNameCaption", "main", 120, 3280, 0, 0, "Selected &file's name:"},
    {Kind::TextBox, "txtOpenSave", "main", 120, 3560, 1935, 225},
    {Kind::Label, "lblSizeCaption", "main", 240, 3830, 0, 0, "Size:"},
    {Kind::Label, "lblSize", "main", 840, 3840},
    {Kind::Label, "Label58", "main", 4680, 3360, 2295, 195, "", {TextFont::Form, {}, {}, ui::Centred}},
    {Kind::Image, "pic", "main", 6360, 3720, 420, 300},
};

// Never shown: a scratch list, the preview picture, the label that carries the file list's drag
// picture and the working texts of the features.
constexpr Look kHidden{TextFont::Form, {}, {}, ui::Hidden};
constexpr ControlSpec kScratch[] = {
    {Kind::ListBox, "lstScratch", "client", 0, 0, 1935, 1380, nullptr, kHidden},
    {Kind::Image, "pbfPreview", "client", 0, 0, 480, 480, nullptr, kHidden},
    {Kind::Label, "lblDrag", "client", 0, 0, 0, 0, "", kHidden},
    {Kind::Label, "lblWork(1)", "client", 0, 0, 0, 0, "", kHidden},
    {Kind::Label, "lblWork(2)", "client", 0, 0, 0, 0, "", kHidden},
    {Kind::Label, "lblWork(3)", "client", 0, 0, 0, 0, "", kHidden},
    {Kind::Label, "lblWork(4)", "client", 0, 0, 0, 0, "", kHidden},
    {Kind::Label, "lblWork(5)", "client", 0, 0, 0, 0, "", kHidden},
    {Kind::Label, "lblWork(6)", "client", 0, 0, 0, 0, "", kHidden},
};

constexpr std::array<int, 11> kRowButtonX = {1260, 1740, 2220, 2700, 3240, 3780, 4260, 4800, 5280, 5760, 6360};
constexpr std::array<int, 3> kBottomButtonX = {4800, 5280, 5760};
constexpr int kRowButtonY = 120;
constexpr int kBottomButtonY = 3720;
constexpr int kButtonWidth = 420;
constexpr int kButtonHeight = 300;

// The page scroller: the bar's arrows are as wide as the bar is high; the track lies between.
constexpr int kScrollerWidth = 6675;
constexpr int kScrollerHeight = 240;
constexpr int kArrowWidth = 240;
constexpr int kThumbDesignWidth = 1215;
constexpr int kThumbInset = 60;  // the picture inside the thumb is 120 twips narrower

template <class T>
T* make(QWidget* parent, const QString& name) {
    auto* widget = new T(parent);
    widget->setObjectName(name);
    return widget;
}

QPixmap pictureOf(art::Id id) { return QPixmap::fromImage(art::picture(id)); }

// The page scroller's drawn track: a fine pattern of white and light grey. `origin` is where the
// pattern starts, so the piece seen through the thumb lines up with the track around it.
class TrackPicture : public ui::Control {
public:
    // The track itself has a black line along its top and bottom; the piece in the thumb has none.
    TrackPicture(QWidget* parent, const QString& name, bool edges) : ui::Control(parent), edges_(edges) {
        setObjectName(name);
    }

    void setOrigin(int pixels) {
        origin_ = pixels;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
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

    void setUp() { setViewportMargins(0, 0, 0, -1); }

protected:
    void paintEvent(QPaintEvent* event) override {
        QListWidget::paintEvent(event);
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
    static constexpr int kTabStopTwips = 720;

    using QStyledItemDelegate::QStyledItemDelegate;

    // A row is as wide as its column, however long its text: the highlight of a selected row and
    // the text stop at the next column.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (const auto* list = qobject_cast<const QListView*>(option.widget); list && list->gridSize().isValid())
            size.setWidth(list->gridSize().width());
        return size;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        if (const auto* list = qobject_cast<const QListView*>(item.widget); list && list->gridSize().isValid())
            item.rect.setWidth(std::min(item.rect.width(), list->gridSize().width()));
        const QString text = item.text;
        item.text.clear();
        const QStyle* style = item.widget != nullptr ? item.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);

        QTextOption layout;
        layout.setTabStopDistance(ui::toPixels(kTabStopTwips));
        layout.setWrapMode(QTextOption::NoWrap);
        painter->save();
        painter->setClipRect(item.rect);
        painter->setFont(item.font);
        painter->setPen(
            item.palette.color(item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(QRectF(item.rect.adjusted(2, 0, 0, 0)), text, layout);
        painter->restore();
    }
};

// A hidden list box of the period that shows a model.
QListView* hiddenListView(QWidget* parent, const QString& name) {
    auto* view = make<QListView>(parent, name);
    ui::place(view, 0, 0, 1935, 1380);
    view->setUniformItemSizes(true);
    view->hide();
    return view;
}

}  // namespace

void BrowserPart::buildPage() {
    ui::FormBuilder& controls = frame().controls();
    controls.build(kTop);
    main = controls.get<ui::Control>(QStringLiteral("main"));
    buildButtonBar();
    controls.build(kHeader);
    buildFileList();
    buildPageScroller();
    controls.build(kFooter);

    Label13 = controls.get<ui::Label>(QStringLiteral("Label13"));
    lblOpenSave.add(2, controls.get<ui::Label>(QStringLiteral("lblOpenSave(2)")));
    drvopensave = controls.get<QComboBox>(QStringLiteral("drvopensave"));
    Image2 = controls.get<ui::Image>(QStringLiteral("Image2"));
    Image2->setStretch(true);
    Image2->setPicture(pictureOf(art::Id::HyperlinkTarget));
    lblDirCount = controls.get<ui::Label>(QStringLiteral("lblDirCount"));
    lblFileCount = controls.get<ui::Label>(QStringLiteral("lblFileCount"));
    lblSizeAllCaption = controls.get<ui::Label>(QStringLiteral("lblSizeAllCaption"));
    lblSizeAll = controls.get<ui::Label>(QStringLiteral("lblSizeAll"));
    lblShowFiles = controls.get<ui::Label>(QStringLiteral("lblShowFiles"));
    lblPassword = controls.get<ui::Label>(QStringLiteral("lblPassword"));
    lblFileNameCaption = controls.get<ui::Label>(QStringLiteral("lblFileNameCaption"));
    txtOpenSave = controls.get<QLineEdit>(QStringLiteral("txtOpenSave"));
    txtOpenSave->setFrame(false);
    {
        QPalette palette = txtOpenSave->palette();
        palette.setColor(QPalette::Base, colour(Colour::LighterGrey));
        txtOpenSave->setPalette(palette);
    }
    txtOpenSave->setText(QStringLiteral("*.ex?;*zip;*.tx?"));
    lblSizeCaption = controls.get<ui::Label>(QStringLiteral("lblSizeCaption"));
    lblSize = controls.get<ui::Label>(QStringLiteral("lblSize"));
    Label58 = controls.get<ui::Label>(QStringLiteral("Label58"));
    pic = controls.get<ui::Image>(QStringLiteral("pic"));
    pic->setPicture(pictureOf(art::Id::EraseTarget));
}

void BrowserPart::buildButtonBar() {
    ui::FormBuilder& controls = frame().controls();
    // Buttons 0 and 1 draw their own 3-D edge; 2 to 15 show a picture and a pressed twin.
    auto* back = make<ui::PictureButton>(main, ui::indexedName("Image1", 0));
    ui::place(back, 1320, 660, 495, 255);
    back->setStretch(true);
    auto* open = make<ui::PictureButton>(main, ui::indexedName("Image1", 1));
    ui::place(open, 70, 70, 1073, 855);
    open->setStretch(true);

    lblBack = static_cast<ui::Label*>(controls.build(
        {Kind::PageLabel, "lblBack", "main", 1335, 675, 465, 225, "\\..", {TextFont::Form, {}, {}, ui::Centred}}));
    back->addCaption(lblBack);
    lblOpen = static_cast<ui::Label*>(controls.build(
        {Kind::PageLabel, "lblOpen", "main", 85, 130, 1043, 225, "Open", {TextFont::Form, {}, {}, ui::Centred}}));
    open->addCaption(lblOpen);

    // The file-type icon of the selected entry, shown on the Open button (placed at load).
    picTypeIcon = make<ui::Image>(main, QStringLiteral("picTypeIcon"));
    ui::place(picTypeIcon, 0, 0, 480, 480);
    picTypeIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    picTypeIcon->setPicture(pictureOf(art::Id::IconOpenDefault));

    Image1.add(0, back);
    Image1.add(1, open);

    const auto addPictureButton = [this](int index, int x, int y) {
        auto* twin = make<ui::Image>(main, ui::indexedName("Image7", index));
        ui::place(twin, x, y, kButtonWidth, kButtonHeight);
        twin->setPicture(pictureOf(*art::pressedPicture(index)));
        auto* button = make<ui::PictureButton>(main, ui::indexedName("Image1", index));
        ui::place(button, x, y, kButtonWidth, kButtonHeight);
        button->setPicture(pictureOf(*art::buttonPicture(index)));
        button->setTwin(twin);
        Image7.add(index, twin);
        Image1.add(index, button);
    };
    for (int i = 0; i < static_cast<int>(kRowButtonX.size()); ++i) addPictureButton(2 + i, kRowButtonX[i], kRowButtonY);
    for (int i = 0; i < static_cast<int>(kBottomButtonX.size()); ++i)
        addPictureButton(13 + i, kBottomButtonX[i], kBottomButtonY);
    for (const int index : Image1.indexes()) controls.add(&Image1[index]);
    for (const int index : Image7.indexes()) controls.add(&Image7[index]);
    controls.add(picTypeIcon);
}

void BrowserPart::buildFileList() {
    auto* fileList = new FileListBox(main);
    fileList->setObjectName(QStringLiteral("List5"));
    ui::place(fileList, 120, 1020, 6695, 1980);
    fileList->setUniformItemSizes(true);
    fileList->setFrameStyle(QFrame::Box | QFrame::Plain);
    fileList->setLineWidth(1);
    fileList->setUp();
    List5 = fileList;
    List5->setFont(ui::textFont(TextFont::Regular));
    // Three columns: the rows run down the first column, then the second and the third.
    List5->setFlow(QListView::TopToBottom);
    List5->setWrapping(true);
    List5->setResizeMode(QListView::Fixed);
    List5->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List5->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List5->setGridSize(QSize((List5->width() - 2 * List5->frameWidth()) / 3, ui::toPixels(195)));
    List5->setItemDelegate(new TabbedRows(List5));
    ui::tipClippedRows(List5, ui::toPixels(TabbedRows::kTabStopTwips));
    // As the period's list box has it, the list's own scroll bar appears when the rows no longer
    // fit the three columns, and takes the height of two rows from each.
    const auto followRows = [list = List5] {
        const int rowsPerColumn = (list->height() - 2 * list->frameWidth()) / list->gridSize().height();
        list->setHorizontalScrollBarPolicy(list->count() > 3 * rowsPerColumn ? Qt::ScrollBarAlwaysOn
                                                                             : Qt::ScrollBarAlwaysOff);
    };
    QObject::connect(List5->model(), &QAbstractItemModel::rowsInserted, List5, followRows);
    QObject::connect(List5->model(), &QAbstractItemModel::rowsRemoved, List5, followRows);
    QObject::connect(List5->model(), &QAbstractItemModel::modelReset, List5, followRows);
    frame().controls().add(List5);

    // The icon columns: ten 200 x 200 squares each, beside the rows of the list's three columns.
    for (int column = 0; column < 3; ++column) {
        // Clear where a slot shows no icon, so the list shows through.
        auto* strip = make<ui::Control>(main, ui::indexedName("picIcons", column));
        ui::place(strip, 0, 0, 200, 2000);
        picIcons.add(column, strip);
        frame().controls().add(strip);
        for (int row = 0; row < 10; ++row) {
            const int slot = column * 10 + row + 1;
            auto* square = make<ui::Image>(strip, ui::indexedName("imgIcon", slot));
            square->setStretch(true);
            ui::place(square, 0, row * 200, 200, 200);
            square->setPicture(pictureOf(art::Id::RowBlank));
            imgIcon.add(slot, square);
        }
    }
}

void BrowserPart::buildPageScroller() {
    picScroller = make<ui::Control>(main, QStringLiteral("picScroller"));
    ui::place(picScroller, 0, 0, kScrollerWidth, kScrollerHeight);

    HScroll1 = make<QScrollBar>(picScroller, QStringLiteral("HScroll1"));
    HScroll1->setOrientation(Qt::Horizontal);
    ui::place(HScroll1, 0, 0, kScrollerWidth, kScrollerHeight);
    HScroll1->setRange(0, 0);
    HScroll1->setSingleStep(8);
    HScroll1->setPageStep(24);

    auto* track = new TrackPicture(picScroller, QStringLiteral("picTrack"), true);
    ui::place(track, kArrowWidth, 0, kScrollerWidth - 2 * kArrowWidth, kScrollerHeight);
    picTrack = track;

    pnlThumb = make<ui::SSPanel>(picTrack, QStringLiteral("pnlThumb"));
    pnlThumb->setBevelOuter(ui::Bevel::Raised);
    pnlThumb->setBevelWidth(2);
    pnlThumb->setBorderWidth(0);
    picThumbTrack = new TrackPicture(pnlThumb, QStringLiteral("picThumbTrack"), false);
    picThumbTrack->setAttribute(Qt::WA_TransparentForMouseEvents);
    placeScrollThumb(0, kThumbDesignWidth);
    for (QWidget* piece : std::initializer_list<QWidget*>{picScroller, HScroll1, picTrack, pnlThumb, picThumbTrack})
        frame().controls().add(piece);
}

void BrowserPart::placeScrollThumb(int leftTwips, int widthTwips) {
    ui::place(pnlThumb, leftTwips, 0, widthTwips, kScrollerHeight);
    ui::place(picThumbTrack, kThumbInset, kThumbInset, widthTwips - 2 * kThumbInset, kScrollerHeight - 2 * kThumbInset);
    static_cast<TrackPicture*>(picThumbTrack)->setOrigin(ui::toPixels(leftTwips + kThumbInset));
}

void BrowserPart::buildHiddenControls() {
    QWidget* client = frame().controls().widget(QStringLiteral("client"));
    // The directory and file lists, and the copy of the file names that the features read.
    const auto view = [&](const char* name, browser::EntryListModel::Show show) {
        QListView* list = hiddenListView(client, QLatin1String(name));
        auto* model = new browser::EntryListModel(browser_.entries(), show, list);
        list->setModel(model);
        entryLists_.push_back(model);
        frame().controls().add(list);
        return list;
    };
    dirOpenSave = view("dirOpenSave", browser::EntryListModel::Show::Directories);
    filOpenSave = view("filOpenSave", browser::EntryListModel::Show::Files);
    lstFileCopy = view("lstFileCopy", browser::EntryListModel::Show::Files);

    // The drag pictures: one per file class, then the two shown while copying or moving.
    int index = 0;
    const auto addDragPicture = [&](art::Id id) {
        auto* holder = make<ui::Image>(client, ui::indexedName("imgDrag", index));
        holder->setPicture(pictureOf(id));
        holder->hide();
        imgDrag.add(index, holder);
        ++index;
    };
    for (const browser::FileClass fileClass : browser::allFileClasses) addDragPicture(browser::dragCursor(fileClass));
    addDragPicture(art::Id::DragOverDirectoryList);
    addDragPicture(art::Id::DragOverDriveList);

    ui::FormBuilder& controls = frame().controls();
    controls.build(kScratch);
    lblDrag = controls.get<ui::Label>(QStringLiteral("lblDrag"));
    controls.get<ui::Image>(QStringLiteral("pbfPreview"))->hide();
}

}  // namespace kvml
