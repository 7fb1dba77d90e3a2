/*
 * Builds the Leafer reader window, fills it with one page of a file at a time, and keeps the look
 * of its text area. Page commands from buttons and menus run through one wrapper that moves
 * reader_ and then copies its text, page number and totals into the widgets, while a timer polls
 * reader_ as long as it is still counting. The look lives in the colour and font fields, which are
 * applied to text1 and turned into a settings line when a user slot is saved. One mode flag
 * decides whether a user menu item loads or saves. The constructor must run before Form_Load,
 * which sizes the window, reads the settings, applies user 1 and only then opens the file.
 */
#include "reader/frm_editor.h"

#include <cmath>
#include <charconv>

#include <QClipboard>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>

#include "art/art.h"
#include "basic/dialogs.h"
#include "basic/number_text.h"
#include "basic/on_error.h"
#include "dos/current_dir.h"
#include "dos/error.h"
#include "dos/file_system.h"
#include "dos/name_fold.h"
#include "dos/path_rules.h"
#include "fileops/file_ops_handoffs.h"
#include "fileops/file_ops_support.h"
#include "fileops/open_routine.h"
#include "frame/browser_host.h"
#include "frame/forms.h"
#include "frame/main_frame.h"
#include "startup/application.h"
#include "ui/common_look.h"
#include "ui/control.h"
#include "ui/label.h"
#include "ui/look.h"
#include "ui/ss_command.h"
#include "ui/ss_panel.h"
#include "ui/twips.h"
#include "ui/window_size.h"

namespace kvml {

namespace {

// Centring, currentLook and applyLook share this one description, so an outer size that is saved
// and loaded again is converted with the same frame in both directions.
constexpr ui::WindowChrome kChrome{ui::Border::Sizable, true, true};
// In twips, at 1440 to the inch. Form_Load applies this size to the client area alone and adds the
// menu bar on top of it.
constexpr int kDesignWidth = 7710;
constexpr int kDesignHeight = 4290;
// The system colours of the text area as it comes: the window background and the window text.
constexpr std::int64_t kSystemWindow = -2147483643;      // &H80000005
// The number is negative, so colourOf looks only at its low byte: 8 falls to the default case and
// gives black, as 5 in the constant above gives white.
constexpr std::int64_t kSystemWindowText = -2147483640;  // &H80000008
// The position in this array is the index of the mnuSize item. The values are exact in binary, so
// they can be compared with ==. At 96 dots per inch they come to whole pixels: 11, 13, 16 and 18.
constexpr double kSizes[] = {8.25, 9.75, 12, 13.5};
constexpr double kLargestFontSize = 2160;
constexpr int kInvalidPropertyValue = 380;

using ui::MenuKind;
using ui::MenuSpec;
constexpr MenuKind Menu = MenuKind::Menu;
constexpr MenuKind Item = MenuKind::Item;
constexpr MenuKind Check = MenuKind::Check;
constexpr MenuSpec separator(const char* in, bool visible = true) { return {MenuKind::Separator, nullptr, in, "", 0, false, visible}; }

// The names are the keys by which buildMenus, Form_Load and the handlers find their items, so a
// renamed entry must be renamed there too. Numbered names are put together at run time, as
// "mnuSize(%1)" with 2 gives "mnuSize(2)". The font entry has no caption because Form_Load gives
// it the first font family and appends the others after it.
constexpr MenuSpec kMenus[] = {
    {Menu, "mnuFile", nullptr, "&File", 0, false, false},
    {Item, "mnuNew", "mnuFile", "&New", 0, false, false},
    {Item, "mnuOpen", "mnuFile", "&Open..."},
    {Item, "mnuSaveAs", "mnuFile", "Save &As...", 0, false, false},
    {Item, "mnuClose", "mnuFile", "&Close"},
    separator("mnuFile"),
    {Item, "mnuExit", "mnuFile", "E&xit"},
    separator("mnuFile", false),
    {MenuKind::BarItem, "mnuBin", nullptr, "Bin it", 0, false, false},
    {Menu, "mnuEdit", nullptr, "&Edit"},
    {Item, "mnuCut", "mnuEdit", "Cu&t", (Qt::CTRL | Qt::Key_X).toCombined(), false, false},
    {Item, "mnuCopy", "mnuEdit", "C&opy", (Qt::CTRL | Qt::Key_C).toCombined()},
    {Item, "mnuCopyPage", "mnuEdit", "Copy Page", (Qt::CTRL | Qt::Key_P).toCombined()},
    separator("mnuEdit", false),
    {Item, "mnuPaste", "mnuEdit", "&Paste", (Qt::CTRL | Qt::Key_V).toCombined(), false, false},
    separator("mnuEdit", false),
    {Item, "mnuTimeDate", "mnuEdit", "Time/&Date", 0, false, false},
    {Menu, "mnuSettings", nullptr, "&Settings"},
    {Item, "mnuColors", "mnuSettings", "&Colors..."},
    {Menu, "mnuFonts", "mnuSettings", "&Fonts"},
    {Item, "mnuFont(0)", "mnuFonts", ""},
    {Menu, "mnuFontSizes", "mnuSettings", "&Font Sizes"},
    {Check, "mnuSize(0)", "mnuFontSizes", "8.25"},
    {Check, "mnuSize(1)", "mnuFontSizes", "9.75", Qt::Key_F2},
    {Check, "mnuSize(2)", "mnuFontSizes", "12", Qt::Key_F3},
    {Check, "mnuSize(3)", "mnuFontSizes", "13.5", Qt::Key_F4},
    {Check, "mnuBold", "mnuSettings", "Font &Bold"},
    separator("mnuSettings", false),
    {Menu, "mnuPagination", "mnuSettings", "&Pagination", 0, false, false},
    {Item, "mnuAutomatic", "mnuPagination", "&Automatic"},
    {Check, "mnuVariable", "mnuPagination", "&Variable", 0, true},
    separator("mnuSettings"),
    {Menu, "mnuLoadSetting", "mnuSettings", "&Load Setting"},
    {Item, "mnuUser(1)", "mnuLoadSetting", "User 1"},
    {Item, "mnuUser(2)", "mnuLoadSetting", "User 2"},
    {Item, "mnuUser(3)", "mnuLoadSetting", "User 3"},
    {Item, "mnuUser(4)", "mnuLoadSetting", "User 4"},
    {Item, "mnuUser(5)", "mnuLoadSetting", "User 5"},
    {Item, "mnuUser(6)", "mnuLoadSetting", "User 6"},
    {Item, "mnuUser(7)", "mnuLoadSetting", "User 7"},
    separator("mnuSettings"),
    {Menu, "mnuCheck", "mnuSettings", "Check"},
    {Item, "mnuStartupDirectory", "mnuCheck", "Startup directory"},
    {Menu, "mnuPage", nullptr, "&Page"},
    {Item, "mnuPage(0)", "mnuPage", "&First page", Qt::Key_F5},
    {Item, "mnuPage(1)", "mnuPage", "&Previous Page", Qt::Key_F6},
    {Item, "mnuPage(2)", "mnuPage", "&Next page", Qt::Key_F7},
    {Item, "mnuPage(3)", "mnuPage", "&Last page", Qt::Key_F8},
    separator("mnuPage"),
    {Item, "mnuGotoPage", "mnuPage", "&Goto page..."},
    {MenuKind::BarItem, "mnuTasks", nullptr, "&Tasks"},
    {Menu, "mnuHelp", nullptr, "&Help"},
    {Item, "mnuHelpItem", "mnuHelp", "&Help"},
    separator("mnuHelp"),
    {Item, "mnuAbout", "mnuHelp", "&About..."},
};

using ui::Colour;
using ui::Kind;

// The colour editor's rows: the label, its colour and the row's place.
struct Row {
    const char* label;
    std::optional<Colour> colour;
    int y;
};
// The index carries meaning: rows 0 to 2 set the background and rows 3 to 5 the text colour, and
// row % 3 picks red, green or blue. HScroll1_Change depends on this order.
constexpr Row kRows[] = {{"Red", Colour::Red, 360},  {"Green", Colour::Green, 660}, {"Blue", Colour::Blue, 960},
                         {"Red", std::nullopt, 1575}, {"Green", std::nullopt, 1875}, {"Blue", std::nullopt, 2175}};

// lblSample lies inside Pic_SelectedColor, so the panel is listed before it. The sample text is
// then seen directly on the chosen background.
constexpr ui::ControlSpec kEditorControls[] = {
    {Kind::Label, "Label1", "Picture1", 3360, 120, 0, 0, "RGB Values"},
    {Kind::Label, "Label2", "Picture1", 4605, 120, 0, 0, "Selected Colors"},
    {Kind::Panel, "Pic_SelectedColor", "Picture1", 4560, 360, 1575, 2415},
    {Kind::Label, "lblSample", "Pic_SelectedColor", 60, 60, 1455, 2295,
     "Sample text: This is the way it will look if you decide to save it, or try it out on the main window. How's it looking?",
     {ui::TextFont::Form, std::nullopt, std::nullopt, ui::WordWrap}},
    {Kind::Command, "Cmd_OK", "Picture1", 480, 2640, 1575, 360, "&Ok"},
    {Kind::Command, "Cmd_Set", "Picture1", 2400, 2640, 1575, 360, "&Cancel"},
};

// The colour editor panel: light grey, framed by four lines; it tells the window when it is shown.
class ColourPanel : public ui::Control {
public:
    ColourPanel(QWidget* parent, std::function<void()> painted) : ui::Control(parent), painted_(std::move(painted)) {
        setObjectName(QStringLiteral("Picture1"));
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, ui::colour(Colour::LightGrey));
        setPalette(palette);
        // Without this a plain child widget would not paint the palette's window colour, and the
        // text area would show through the panel.
        setAutoFillBackground(true);
    }

protected:
    void showEvent(QShowEvent* event) override {
        ui::Control::showEvent(event);
        // Tied to the show event and not to painting, so the callback runs when the panel appears
        // and not at each repaint, which would throw away what the user has set on the bars.
        painted_();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(ui::colour(Colour::Black));
        // Both end points of a line are drawn, so the last column and row are width() - 1 and
        // height() - 1; without the subtraction the right and bottom lines would fall outside the
        // widget.
        painter.drawLine(0, 0, width() - 1, 0);
        painter.drawLine(0, height() - 1, width() - 1, height() - 1);
        painter.drawLine(0, 0, 0, height() - 1);
        painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
    }

private:
    std::function<void()> painted_;
};

// The pictures of the tool strip, 28 x 19 (the close button's 28 x 20): arrows to the first, the
// previous, the next and the last page, and a door for closing.
QPixmap toolPicture(int which) {
    QPixmap picture(28, which == 4 ? 20 : 19);
    // A new pixmap has undefined contents, so it is cleared before the shapes are drawn, and the
    // button face shows around them.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(Qt::NoPen);
    p.setBrush(ui::colour(Colour::DarkBlue));
    // Each arrow is a triangle 7 wide and 14 high with its tip at half height, y = 9. The argument
    // is its left edge: left(10) has its tip at x = 10 and its back at x = 17.
    const auto left = [&](int x) { p.drawPolygon(QPolygon({QPoint(x, 9), QPoint(x + 7, 2), QPoint(x + 7, 16)})); };
    const auto right = [&](int x) { p.drawPolygon(QPolygon({QPoint(x + 7, 9), QPoint(x, 2), QPoint(x, 16)})); };
    switch (which) {
        case 0:
            p.drawRect(7, 2, 2, 15);
            left(10);
            break;
        case 1:
            left(10);
            break;
        case 2:
            // Two arrows side by side, from 7 to 14 and from 14 to 21; the button that gets this
            // picture is also the widest of the strip, 855 twips.
            right(7);
            right(14);
            break;
        case 3:
            right(11);
            p.drawRect(19, 2, 2, 15);
            break;
        default:
            p.setBrush(ui::colour(Colour::DarkRed));
            p.drawRect(9, 2, 10, 16);
            p.setBrush(ui::colour(Colour::Yellow));
            p.drawRect(16, 9, 2, 2);
            break;
    }
    return picture;
}

// Basic's test of a number typed as an answer: blanks around it, then all of it a number.
std::optional<double> numberIn(const std::string& text) {
    std::string_view t = text;
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    // std::from_chars accepts a minus sign but no plus, so the plus is taken off first.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The whole text must have been used up: " 12 " gives 12, while "12x" stops before the x and
    // gives nothing. Empty or blank text gives nothing as well. Words such as "inf" and "nan" do
    // parse, so the caller tests for a finite value.
    if (t.empty() || error != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return value;
}

QString digits(std::int64_t value) { return QString::fromStdString(basic::ToText(value)); }

}  // namespace

// The two colours are set before the body runs because buildControls reads them for the first
// palette. Menu handlers capture this and use text1 only when they are triggered, so the menus can
// be built before the text area exists.
frmEditor::frmEditor(Forms& forms) : forms_(forms), backColour_(kSystemWindow), foreColour_(kSystemWindowText) {
    setObjectName(QStringLiteral("frmEditor"));
    ui::applyLook(this);
    setFont(ui::font(ui::Face::MsSansSerif, 8.25, ui::Regular));
    setWindowIcon(QIcon(QPixmap::fromImage(art::picture(art::Id::AppIcon))));
    buildMenus();
    buildControls();
    ui::setDesignSize(this, kDesignWidth, kDesignHeight);

    countTimer_ = new QTimer(this);
    // The timer is only prepared here. Form_Load and runPageCommand start it while the reader is
    // counting, and its own handler stops it.
    countTimer_->setInterval(50);
    connect(countTimer_, &QTimer::timeout, this, [this] {
        try {
            // A true result from poll() redraws the page together with the totals; false leaves
            // the text alone, so a selection the user has made is not lost on each tick.
            if (reader_.poll()) showPage();
        } catch (const dos::BasicError&) {
            // The page the count was waited for cannot be read: say so, as a page command does.
            countTimer_->stop();
            // The timer is already stopped at this point, so no further tick can raise the same
            // message again while this one is open.
            basic::MsgBox(reader::kOpenFailed, basic::kExclamation, reader::kLeaferTitle);
            return;
        }
        if (!reader_.counting()) countTimer_->stop();
    });
}

frmEditor::~frmEditor() = default;

void frmEditor::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    bar->setFont(ui::formFont());
    // The menus must exist before the lines below, which look them up by name.
    menus_.build(bar, kMenus);
    for (QMenu* menu : findChildren<QMenu*>()) menu->setFont(ui::formFont());
    menus_.action(QStringLiteral("mnuClose"))->setEnabled(false);

    for (int i = 0; i < 4; ++i) menus_.bind(QStringLiteral("mnuPage(%1)").arg(i), [this, i] { mnuPage_Click(i); });
    menus_.bind(QStringLiteral("mnuGotoPage"), [this] { mnuGotoPage_Click(); });
    menus_.bind(QStringLiteral("mnuColors"), [this] { mnuColors_Click(); });
    for (int i = 0; i < 4; ++i) menus_.bind(QStringLiteral("mnuSize(%1)").arg(i), [this, i] { mnuSize_Click(i); });
    menus_.bind(QStringLiteral("mnuBold"), [this] { mnuBold_Click(); });
    // Users count from 1 where the other groups count from 0. The loop variable is captured by
    // value, so each item keeps its own number.
    for (int k = 1; k <= reader::kUsers; ++k) menus_.bind(QStringLiteral("mnuUser(%1)").arg(k), [this, k] { mnuUser_Click(k); });
    menus_.bind(QStringLiteral("mnuStartupDirectory"), [this] { basic::MsgBox(forms_.app().programDirectory); });
    menus_.bind(QStringLiteral("mnuTasks"), [] { startTasks(); });
    menus_.bind(QStringLiteral("mnuHelpItem"), [this] { forms_.showModal("AboutBox"); });
    menus_.bind(QStringLiteral("mnuAbout"), [this] { forms_.showModal("AboutBox"); });
    menus_.bind(QStringLiteral("mnuExit"), [this] { close(); });
    const auto copy = [this] {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        // Qt separates the lines of a selection with U+2029 and not with a newline. Unless
        // replaced, a copied "a", "b" on two lines would reach other programs without an ordinary
        // line break.
        clipboard->setText(text1->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
    };
    menus_.bind(QStringLiteral("mnuCopy"), copy);
    // The copy lambda is captured by value because this handler outlives buildMenus. The page
    // stays selected afterwards.
    menus_.bind(QStringLiteral("mnuCopyPage"), [this, copy] {
        text1->selectAll();
        copy();
    });

    connect(menus_.menu(QStringLiteral("mnuEdit")), &QMenu::aboutToShow, this, [this] {
        const bool selected = text1->textCursor().hasSelection();
        menus_.action(QStringLiteral("mnuCut"))->setEnabled(selected);
        menus_.action(QStringLiteral("mnuCopy"))->setEnabled(selected);
    });
    connect(menus_.menu(QStringLiteral("mnuSettings")), &QMenu::aboutToShow, this,
            [this] { menus_.action(QStringLiteral("mnuBold"))->setChecked(text1->font().bold()); });
    connect(menus_.menu(QStringLiteral("mnuFontSizes")), &QMenu::aboutToShow, this, [this] {
        int match = -1;
        for (int i = 0; i < 4; ++i)
            if (kSizes[i] == fontSize_) match = i;
        // A look loaded from the settings can have a size that is none of the four, such as 10;
        // the checks then stay as they are. For 12 the match is 2 and only that item is checked.
        if (match < 0) return;
        for (int i = 0; i < 4; ++i) menus_.action(QStringLiteral("mnuSize(%1)").arg(i))->setChecked(i == match);
    });
}

void frmEditor::buildControls() {
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    ui::applyLook(client_);
    setCentralWidget(client_);
    controls_ = std::make_unique<ui::FormBuilder>(client_);

    const auto command = [&](const char* name, int x, int width, int picture) {
        auto* button = new ui::SSCommand(client_);
        button->setObjectName(QLatin1String(name));
        ui::place(button, x, 0, width, 375);
        button->setPicture(toolPicture(picture));
        controls_->add(button);
        return button;
    };
    // Each button starts 15 twips before its neighbour ends, as 480 against 0 + 495 and 1800
    // against 960 + 855. That is one pixel at 96 dots per inch, so adjoining borders fall on each
    // other.
    Command3D1 = command("Command3D1", 0, 495, 0);
    Command3D2 = command("Command3D2", 480, 495, 1);
    Command3D3 = command("Command3D3", 960, 855, 2);
    Command3D4 = command("Command3D4", 1800, 495, 3);
    // This is only a starting position, 7710 - 495 = 7215; placeControls moves the button to the
    // right edge whenever the client area changes size.
    C3D5 = command("C3D5", kDesignWidth - 495, 495, 4);
    const std::array<ui::SSCommand*, 4> pageButtons{Command3D1, Command3D2, Command3D3, Command3D4};
    for (int i = 0; i < 4; ++i) connect(pageButtons[i], &ui::Control::clicked, this, [this, i] { Command3D_Click(i); });
    connect(C3D5, &ui::Control::clicked, this, [this] { close(); });

    const auto panel = [&](const char* name, int x, int y, int width) {
        auto* made = new ui::SSPanel(client_);
        made->setObjectName(QLatin1String(name));
        ui::place(made, x, y, width, 255);
        made->setBevelOuter(ui::Bevel::Inset);
        controls_->add(made);
        return made;
    };
    Panel3D1 = panel("Panel3D1", 2400, 64, 1215);
    Panel3D2 = panel("Panel3D2", 3720, 60, 2055);
    Panel3D3 = panel("Panel3D3", 5880, 64, 1215);

    text1 = new QPlainTextEdit(client_);
    text1->setObjectName(QStringLiteral("text1"));
    // The bar is shown even for a short page, so the width at which lines wrap does not change
    // from one page to the next.
    text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    controls_->add(text1);
    // The field must be filled before setTextFont, which builds the font from the fields and not
    // from the widget.
    fontName_ = ui::font(ui::Face::MsSansSerif, 8.25).family();
    setTextFont();
    QPalette palette = text1->palette();
    palette.setColor(QPalette::Base, colourOf(backColour_));
    palette.setColor(QPalette::Text, colourOf(foreColour_));
    text1->setPalette(palette);

    Picture1 = new ColourPanel(client_, [this] { Picture1_Paint(); });
    ui::place(Picture1, 120, 480, 6255, 3255);
    controls_->add(Picture1);
    for (int row = 0; row < 6; ++row) {
        const Row& r = kRows[row];
        auto* label = new ui::Label(Picture1);
        label->setObjectName(QStringLiteral("lblColor(%1)").arg(row));
        ui::moveTo(label, 30, r.y);
        label->setFont(ui::font(ui::Face::System, 9.75, ui::Bold));
        label->setAutoSize(true);
        label->setCaption(QLatin1String(r.label));
        label->setBackColor(ui::colour(Colour::White));
        if (r.colour) label->setForeColor(ui::colour(*r.colour));
        controls_->add(label);

        auto* bar = new QScrollBar(Qt::Horizontal, Picture1);
        bar->setObjectName(QStringLiteral("HScroll1(%1)").arg(row));
        ui::place(bar, 720, r.y, 2550, 300);
        // One colour component, 0 to 255. The bar already stands at 0, so setting the range
        // changes no value.
        bar->setRange(0, 255);
        bar->setPageStep(10);
        controls_->add(bar);
        HScroll1[row] = bar;
        // The handler uses the text box and the swatch of the same row, which are made further
        // down in this pass. That works because no bar changes its value before the loop is done.
        connect(bar, &QScrollBar::valueChanged, this, [this, row] { HScroll1_Change(row); });

        auto* value = new QLineEdit(Picture1);
        value->setObjectName(QStringLiteral("txtValue(%1)").arg(row));
        ui::place(value, 3360, r.y, 480, 300);
        controls_->add(value);
        txtValue[row] = value;

        auto* swatch = new ui::Control(Picture1);
        swatch->setObjectName(QStringLiteral("picSwatch(%1)").arg(row));
        ui::place(swatch, 3900, r.y, 585, 300);
        swatch->setAutoFillBackground(true);
        controls_->add(swatch);
        picSwatch[row] = swatch;
    }
    controls_->build(kEditorControls);
    Pic_SelectedColor = controls_->get<ui::Control>(QStringLiteral("Pic_SelectedColor"));
    lblSample = controls_->get<ui::Label>(QStringLiteral("lblSample"));
    // The label must let the panel behind it show, since the background colour is set on that
    // panel and not on the label.
    lblSample->setBackStyle(ui::BackStyle::Transparent);
    connect(controls_->get<ui::Control>(QStringLiteral("Cmd_OK")), &ui::Control::clicked, this, [this] { Cmd_OK_Click(); });
    connect(controls_->get<ui::Control>(QStringLiteral("Cmd_Set")), &ui::Control::clicked, this, [this] { Cmd_Set_Click(); });
    // The bars start at 0 and send no change signal for it, so the handler is called once by hand
    // for each row. This fills the text boxes, swatches and preview, and it has to follow the two
    // lookups above for the preview to be coloured.
    for (int row = 0; row < 6; ++row) HScroll1_Change(row);
    // A child that is not hidden explicitly appears together with its window; the colour editor
    // must wait for its menu command.
    Picture1->hide();

    client_->installEventFilter(this);
    // Mouse events over the text go to the viewport and not to the text widget, so the filter is
    // set there. Both filters come after the controls that eventFilter and placeControls use.
    text1->viewport()->installEventFilter(this);
    placeControls();
}

// The text area fills the client area's width and all but 350 twips of its height; the close
// button keeps to the right edge.
void frmEditor::placeControls() {
    const ui::TwipsRect area = ui::twipsGeometry(client_);
    // With a client height of 4290 the text area is 3940 high and ends at 4300. The 10 twips past
    // the edge are less than a pixel at 96 dots per inch, so no gap shows at the bottom.
    ui::place(text1, 0, 360, area.width, area.height - 350);
    ui::moveTo(C3D5, area.width - 495, 0);
}

bool frmEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Resize) placeControls();
    // A double-click on the text area tells where relative names are resolved: the current
    // directory, against which the reader reopens its file.
    if (watched == text1->viewport() && event->type() == QEvent::MouseButtonDblClick)
        basic::MsgBox(dos::curDirOrEmpty());
    // The event is passed on and not swallowed, so a double-click still selects a word once the
    // message has been closed.
    return QMainWindow::eventFilter(watched, event);
}

// ---- the load sequence ----

std::string frmEditor::settingsPath() const { return dos::joinPath(forms_.app().programDirectory, reader::kSettingsFile); }

void frmEditor::Form_Load() {
    // The client area below the menu bar keeps the design size.
    setClientPixels(ui::toPixels(QSize(kDesignWidth, kDesignHeight)));
    // Centring needs the final size, so it follows the sizing. Applying user 1 below can then move
    // and resize the window again.
    ui::centreOnScreen(this, kChrome);
    const QStringList families = QFontDatabase::families();
    for (int i = 0; i < families.size(); ++i) {
        const QString name = QStringLiteral("mnuFont(%1)").arg(i);
        // Index 0 reuses the entry from the menu table and later families get new items. The item
        // has to exist before bind can find its name.
        QAction* item = i == 0 ? menus_.action(name) : menus_.append(QStringLiteral("mnuFonts"), name, families[i]);
        item->setText(families[i]);
        menus_.bind(name, [this, i] { mnuFont_Click(i); });
    }

    try {
        users_ = reader::readSettings(settingsPath());
        // User k is stored at k - 1. Both limits count: a short settings file leaves the remaining
        // items with their captions from the table, and surplus entries have no item to rename.
        for (std::size_t k = 1; k <= users_.size() && k <= reader::kUsers; ++k)
            menus_.action(QStringLiteral("mnuUser(%1)").arg(k))->setText(QString::fromStdString(reader::userName(users_[k - 1])));
        // A missing entry only shows a message and loading goes on. A look that cannot be applied,
        // for example because its font is not installed, throws and ends in the handler below,
        // just as an unreadable settings file does.
        applyUser(1);
    } catch (const dos::BasicError&) {
        basic::MsgBox(reader::kNoPreferences);
        // No file is opened, so a text unpacked for the reader would never be shown nor deleted.
        std::string& unpacked = forms_.app().readerUnpacked;
        // An error in the delete is swallowed, so the name is cleared in either case.
        if (!unpacked.empty()) basic::resumeNext([&] { dos::kill(unpacked); });
        unpacked.clear();
        return;
    }

    std::string file;
    // The name stays empty when there is no main window.
    if (MainFrame* main = forms_.mainFrame()) basic::resumeNext([&] { file = main->browser().fileNameBox(); });
    // The text unpacked from a txx file is a temporary one, deleted on close; a .txt that the
    // unpack did not make (the user's own, beside a damaged .txx) is never deleted.
    if (fileExtension(file) == "txx") file.replace(file.size() - 3, 3, "txt");
    std::string& unpacked = forms_.app().readerUnpacked;
    if (!unpacked.empty()) {
        // The name from the box is made a full path and both sides are folded, so two spellings of
        // one file compare equal. The flag is set only when a text was unpacked for this load.
        basic::resumeNext([&] { reader_.deleteOnClose = dos::foldName(dos::fullPath(file).text()) == dos::foldName(unpacked); });
        // Cleared whatever the comparison gave, so the name counts for this load alone and cannot
        // mark a file opened later.
        unpacked.clear();
    }

    text1->clear();
    try {
        reader_.open(file);
        showPage();
        setWindowTitle(QStringLiteral("Leafer: ") + QString::fromStdString(file));
        // The first page is shown without waiting for the count to finish; later totals arrive
        // through the timer.
        if (reader_.counting()) countTimer_->start();
    } catch (const dos::BasicError&) {
        text1->clear();
        basic::MsgBox(reader::kOpenFailed, basic::kExclamation, reader::kLeaferTitle);
        // The error can also come from a step after the open, so the files are closed here
        // explicitly.
        reader_.closeFiles();
    }
}

void frmEditor::Form_Unload() {
    // Stopped before the files are closed, so that no tick polls a reader without its files.
    countTimer_->stop();
    reader_.closeFiles();
}

void frmEditor::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps Qt from closing the window by itself; forms_ takes it down. The
    // unload comes last, so no member is used after it.
    event->ignore();
    reader_.close();
    forms_.unload<frmEditor>();
}

void frmEditor::showQuickView(const QString& text, const QString& caption) {
    // The text goes straight into the widget and past reader_, so the page panels keep their
    // captions and the next page that is shown replaces it.
    text1->setPlainText(text);
    setWindowTitle(caption);
}

// ---- pages ----

void frmEditor::showPage() {
    // Everything is read from reader_, so a caller moves the reader first and then calls this.
    // Setting the text also drops the selection and puts the cursor at the start.
    text1->setPlainText(reader_.text());
    Panel3D1->setCaption(QStringLiteral("Page ") + digits(reader_.currentPage()));
    Panel3D2->setCaption(digits(reader_.pageCount()) + QStringLiteral(" pages total"));
    Panel3D3->setCaption(digits(reader_.lineCount()) + QStringLiteral(" lines"));
}

// A failed page read shows the error number and leaves the text area empty.
void frmEditor::runPageCommand(const std::function<bool()>& command) {
    try {
        // The command moves the reader and tells whether there is something new to show; on false
        // the current page stays untouched.
        if (command()) showPage();
    } catch (const dos::BasicError& e) {
        text1->clear();
        basic::MsgBox(basic::ToText(e.number()));
    }
    // A command can leave the reader counting after the timer has stopped. The timer is not
    // started again while it runs, because that would reset its 50 ms and quick paging could hold
    // back the next tick.
    if (reader_.counting() && !countTimer_->isActive()) countTimer_->start();
}

void frmEditor::Command3D_Click(int index) {
    switch (index) {
        // The reader is told whether a button or the menu asked, for the first and the previous
        // page only. Next and last take no such argument, so mnuPage_Click hands those two on to
        // this function.
        case 0: runPageCommand([this] { return reader_.firstPage(reader::From::Button); }); break;
        case 1: runPageCommand([this] { return reader_.previousPage(reader::From::Button); }); break;
        case 2: runPageCommand([this] { return reader_.nextPage(); }); break;
        case 3: runPageCommand([this] { return reader_.lastPage(); }); break;
        default: break;
    }
}

void frmEditor::mnuPage_Click(int index) {
    switch (index) {
        case 0: runPageCommand([this] { return reader_.firstPage(reader::From::Menu); }); break;
        case 1: runPageCommand([this] { return reader_.previousPage(reader::From::Menu); }); break;
        default: Command3D_Click(index); break;
    }
}

void frmEditor::mnuGotoPage_Click() {
    const basic::InputAnswer answer = basic::InputBox("What page do you wish to jump to?", "Page Express");
    const std::optional<double> n = numberIn(answer.text);
    // Empty text, text that is no number, 0, and the "inf" or "nan" that numberIn lets through all
    // end here without a message.
    if (!n || *n == 0 || !std::isfinite(*n)) return;
    // Halves go to the even neighbour in the default rounding mode: 2.5 gives page 2 and 3.5 gives
    // page 4. An answer of 0.5 becomes 0 and is turned away by the next line, while 0.6 gives page
    // 1.
    const double rounded = std::nearbyint(*n);
    // The upper limit lies just below the largest 64-bit integer, about 9.22e18, so the cast below
    // cannot overflow.
    if (rounded < 1 || rounded > 9e18) return;
    runPageCommand([this, rounded] { return reader_.goToPage(static_cast<std::int64_t>(rounded)); });
}

// ---- settings ----

void frmEditor::setSaveMode(bool on) {
    // The flag and the menu title change together, because the same user items load or save and
    // the title is what tells the user which. Changing the font or opening the colour editor turns
    // saving on; a completed save turns it off.
    saveMode_ = on;
    menus_.menu(QStringLiteral("mnuLoadSetting"))->setTitle(on ? QStringLiteral("&Save Setting") : QStringLiteral("&Load Setting"));
}

void frmEditor::setTextFont() {
    QFont font(fontName_);
    // A font given in pixels no longer carries a point size, which is why fontSize_ is kept
    // separately and is what the size menu and currentLook read. Callers change the fields first
    // and then call this.
    font.setPixelSize(ui::fontPixels(fontSize_));
    font.setBold(bold_);
    font.setStyleStrategy(QFont::NoAntialias);
    text1->setFont(font);
}

void frmEditor::mnuColors_Click() {
    setSaveMode(true);
    // Showing the panel triggers its callback, which sets the text colour bars to 255. Save mode
    // is already on by now and stays on even if the editor is cancelled.
    Picture1->show();
    Picture1->raise();
}

void frmEditor::mnuFont_Click(int index) {
    fontName_ = menus_.action(QStringLiteral("mnuFont(%1)").arg(index))->text();
    setTextFont();
    setSaveMode(true);
}

void frmEditor::mnuSize_Click(int index) {
    fontSize_ = kSizes[index];
    setTextFont();
    // All four are set, so the chosen size stays checked even when it was already the current one
    // and the click had toggled its mark.
    for (int i = 0; i < 4; ++i) menus_.action(QStringLiteral("mnuSize(%1)").arg(i))->setChecked(i == index);
    setSaveMode(true);
}

void frmEditor::mnuBold_Click() {
    // The check follows the text area's font, as opening the Settings menu sets it.
    bold_ = !text1->font().bold();
    menus_.action(QStringLiteral("mnuBold"))->setChecked(bold_);
    setTextFont();
    setSaveMode(true);
}

void frmEditor::mnuUser_Click(int k) {
    if (saveMode_) {
        saveUser(k);
    } else {
        // A stored look that cannot be applied changes nothing.
        basic::resumeNext([&] { applyUser(k); });
    }
}

void frmEditor::applyUser(int k) {
    // A number past the end of the list counts as an empty slot: with two stored users, k = 3
    // gives an empty entry and the message below.
    const std::string entry = static_cast<std::size_t>(k) <= users_.size() ? users_[k - 1] : std::string();
    if (entry.empty()) {
        basic::MsgBox(reader::kNoSettingStart + basic::ToText(k) + reader::kNoSettingEnd, basic::kOkOnly, reader::kNoSettingTitle);
        return;
    }
    // This can throw. Form_Load treats that as missing preferences, while mnuUser_Click ignores
    // it.
    applyLook(reader::parseLook(entry));
}

void frmEditor::saveUser(int k) {
    const basic::InputAnswer answer = basic::InputBox(reader::kNamePrompt, reader::kWhoAreYou);
    // Leaving here, or after a failed write, keeps save mode on, so the user can pick a slot
    // again.
    if (answer.cancelled || answer.text.empty()) return;
    if (!reader::storableName(answer.text)) {
        basic::MsgBox(reader::kUnstorableName, basic::kExclamation, reader::kWhoAreYou);
        return;
    }
    menus_.action(QStringLiteral("mnuUser(%1)").arg(k))->setText(QString::fromStdString(answer.text));
    const std::string line = reader::lookLine(answer.text, currentLook());
    try {
        // The lines to write are worked out first, and users_ is changed only after the write has
        // succeeded, so the list in memory matches what was stored.
        reader::writeSettings(settingsPath(), reader::savedLines(users_, k, line));
    } catch (const dos::BasicError& e) {
        basic::MsgBox(basic::ToText(e.number()));
        return;
    }
    // Slots skipped by the growth stay empty: saving user 4 when two are stored leaves slot 3
    // blank, which applyUser reports as having no setting.
    if (users_.size() < static_cast<std::size_t>(k)) users_.resize(static_cast<std::size_t>(k));
    users_[k - 1] = line;
    setSaveMode(false);
}

reader::Look frmEditor::currentLook() const {
    reader::Look look;
    look.backColour = backColour_;
    look.foreColour = foreColour_;
    look.fontName = fontName_.toStdString();
    look.fontSize = fontSize_;
    look.bold = bold_;
    const QPoint at = pos();
    // Width and Height as the period's window had them: the client area with its chrome.
    const QMargins chrome = ui::chromeMargins(kChrome);
    // The window's own height includes the menu bar, which setClientPixels adds back when the look
    // is applied.
    const QSize client(width(), height() - menuBar()->sizeHint().height());
    // The pixels are summed first and then scaled by the twips in one pixel. At 15 twips, a client
    // 514 wide with sides of, say, 4 pixels each gives (514 + 8) * 15 = 7830.
    const QSize outer = ui::toTwips(1) * (client + QSize(chrome.left() + chrome.right(), chrome.top() + chrome.bottom()));
    look.left = ui::toTwips(at.x());
    look.top = ui::toTwips(at.y());
    look.width = outer.width();
    look.height = outer.height();
    return look;
}

void frmEditor::applyLook(const reader::Look& look) {
    const QString name = QString::fromStdString(look.fontName);
    // Both checks stand before the first assignment, so a look that is refused leaves the colours,
    // font and window as they were. Font names are compared without regard to case. The size test
    // is written as a negated range, so a value that is not a number is refused too.
    if (!QFontDatabase::families().contains(name, Qt::CaseInsensitive)) throw dos::BasicError(dos::errIllegalFunctionCall);
    // A font size is more than 0 and at most 2160 points; any other cannot be given to the text
    // area (invalid property value).
    if (!(look.fontSize > 0 && look.fontSize <= kLargestFontSize)) throw dos::BasicError(kInvalidPropertyValue);
    backColour_ = look.backColour;
    foreColour_ = look.foreColour;
    QPalette palette = text1->palette();
    palette.setColor(QPalette::Base, colourOf(backColour_));
    palette.setColor(QPalette::Text, colourOf(foreColour_));
    text1->setPalette(palette);
    fontName_ = name;
    fontSize_ = look.fontSize;
    bold_ = look.bold;
    menus_.action(QStringLiteral("mnuBold"))->setChecked(bold_);
    setTextFont();
    move(ui::toPixels(static_cast<int>(look.left)), ui::toPixels(static_cast<int>(look.top)));
    // The reverse of the sum in currentLook: the frame is taken off the outer size, and
    // setClientPixels then adds the menu bar.
    setClientPixels(ui::clientPixelsForOuter(kChrome, static_cast<int>(look.width), static_cast<int>(look.height)));
}

// Sizes the window so that its client area below the menu bar has this size.
void frmEditor::setClientPixels(QSize client) {
    resize(client.width(), client.height() + menuBar()->sizeHint().height());
    // The client widget is resized directly as well, so its size does not have to wait for the
    // main window's layout.
    client_->resize(client);
}

QColor frmEditor::colourOf(std::int64_t number) {
    // Red is the lowest byte, then green, then blue, so 255 is pure red and 16711680 pure blue.
    // Cmd_OK_Click packs its colours in the same order. Negative numbers go on to the table below,
    // where the low byte is the index.
    if (number >= 0) return QColor(static_cast<int>(number & 0xFF), static_cast<int>((number >> 8) & 0xFF), static_cast<int>((number >> 16) & 0xFF));
    // The system colours by their index, as the period's default scheme had them.
    switch (number & 0xFF) {
        case 1: return QColor(0, 128, 128);     // desktop
        case 2: return QColor(0, 0, 128);       // active caption
        case 5: case 4: case 14: case 9: case 20: return QColor(255, 255, 255);  // window, menu, highlight text, caption text
        case 13: return QColor(0, 0, 128);      // highlight
        case 15: case 0: return QColor(192, 192, 192);  // button face, scroll bars
        case 16: case 17: return QColor(128, 128, 128);  // button shadow, grey text
        default: return QColor(0, 0, 0);        // window text, menu text, frames, button text
    }
}

// ---- the colour editor ----

void frmEditor::Picture1_Paint() {
    // The three text colour bars go to 255 each time the editor appears, so the sample text starts
    // white, while the background bars keep their last positions. A bar already at 255 sends no
    // signal.
    for (int row = 3; row < 6; ++row) HScroll1[row]->setValue(255);
}

void frmEditor::HScroll1_Change(int row) {
    const auto v = [this](int i) { return HScroll1[i]->value(); };
    if (row < 3) {
        // The preview panel and the label are made after the bars, so this handler can run without
        // them. It then still updates the row's number and swatch.
        QPalette palette = Pic_SelectedColor ? Pic_SelectedColor->palette() : QPalette();
        palette.setColor(QPalette::Window, QColor(v(0), v(1), v(2)));
        if (Pic_SelectedColor) Pic_SelectedColor->setPalette(palette);
    } else if (lblSample) {
        lblSample->setForeColor(QColor(v(3), v(4), v(5)));
    }
    const int value = v(row);
    txtValue[row]->setText(QString::number(value));
    const int component = row % 3;
    QPalette swatch = picSwatch[row]->palette();
    // The swatch shows this row's component alone: row 4 at 200 has component 1 and gives (0, 200,
    // 0).
    swatch.setColor(QPalette::Window, QColor(component == 0 ? value : 0, component == 1 ? value : 0, component == 2 ? value : 0));
    picSwatch[row]->setPalette(swatch);
}

void frmEditor::Cmd_OK_Click() {
    // The colours are taken from the preview and not from the bars, so what is applied is exactly
    // what the sample showed.
    const QColor back = Pic_SelectedColor->palette().color(QPalette::Window);
    const QColor fore = lblSample->foreColor();
    // The packing that colourOf undoes: (255, 128, 0) gives 255 + 256 * 128 = 33023. The result is
    // never negative, so it cannot be taken for a system colour.
    backColour_ = back.red() + 256 * back.green() + 65536 * back.blue();
    foreColour_ = fore.red() + 256 * fore.green() + 65536 * fore.blue();
    QPalette palette = text1->palette();
    palette.setColor(QPalette::Base, back);
    palette.setColor(QPalette::Text, fore);
    text1->setPalette(palette);
    Picture1->hide();
}

// This button carries the caption "&Cancel". The text area and the colour fields were not touched
// while the bars moved, so hiding the panel is all there is to undo; the background bars keep
// their positions for the next time.
void frmEditor::Cmd_Set_Click() { Picture1->hide(); }

}  // namespace kvml
