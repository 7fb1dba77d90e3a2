/*
 * Turns tables of ControlSpec rows into a tree of Qt widgets. FormBuilder keeps a map from object
 * name to widget, seeded with the root; for a row it looks up the parent by name, has make()
 * create and place the control, applies font and visibility, then registers the result so that
 * later rows can name it as their parent. A parent's row therefore has to come before the rows of
 * its children. The widgets are owned by their Qt parents.
 */
#include "ui/form_table.h"

#include <stdexcept>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>

#include "ui/image.h"
#include "ui/label.h"
#include "ui/row_tips.h"
#include "ui/ss_command.h"
#include "ui/ss_frame.h"
#include "ui/twips.h"

namespace ui {
namespace {

// Mouse events pass through the outline, so the controls beneath it still get their clicks.
class OutlineShape : public QWidget {
public:
    explicit OutlineShape(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(colour(Colour::Black));
        // A one-pixel pen covers one pixel more than the rectangle's size each way, hence the
        // reduction: a 10 by 6 widget draws a 9 by 5 rectangle, which fills pixels 0 to 9 and 0 to
        // 5.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

QString text(const char* caption) { return caption == nullptr ? QString() : QString::fromUtf8(caption); }

Label* makeLabel(QWidget* parent, const ControlSpec& row) {
    auto* label = new Label(parent);
    // Without a positive width the row gives only a position: its height is ignored and the label
    // sizes itself.
    if (row.width > 0) {
        place(label, row.x, row.y, row.width, row.height);
    } else {
        moveTo(label, row.x, row.y);
        label->setAutoSize(true);
    }
    label->setCaption(text(row.caption));
    if (row.kind == Kind::PageLabel) label->setBackStyle(BackStyle::Transparent);
    if (row.look.flags & Centred) label->setAlignment(Alignment::Center);
    if (row.look.flags & WordWrap) label->setWordWrap(true);
    if (row.look.fore) label->setForeColor(colour(*row.look.fore));
    if (row.look.back) label->setBackColor(colour(*row.look.back));
    return label;
}

// The caption is read only for labels, Command, RadioButton and CheckBox, and the look's colours
// only for labels and Panel; other kinds ignore these fields.
QWidget* make(QWidget* parent, const ControlSpec& row) {
    const auto placed = [&](QWidget* widget) {
        place(widget, row.x, row.y, row.width, row.height);
        return widget;
    };
    switch (row.kind) {
        case Kind::Panel: {
            auto* panel = new Control(parent);
            placed(panel);
            QPalette palette = panel->palette();
            palette.setColor(QPalette::Window, colour(row.look.back.value_or(Colour::LightGrey)));
            panel->setPalette(palette);
            // Qt leaves a child widget's background unfilled by default; this makes it fill with
            // the Window colour set above.
            panel->setAutoFillBackground(true);
            return panel;
        }
        case Kind::Plain:
            return placed(new Control(parent));
        case Kind::Label:
        case Kind::PageLabel:
            return makeLabel(parent, row);
        case Kind::Command: {
            auto* button = new SSCommand(parent);
            button->setCaption(text(row.caption));
            return placed(button);
        }
        case Kind::Frame:
            return placed(new SSFrame(parent));
        case Kind::ListBox: {
            auto* list = new QListWidget(parent);
            placed(list);
            list->setUniformItemSizes(true);
            // The period's list box: a single black line around it, so ten 13-pixel rows fill
            // 1980 twips.
            list->setFrameStyle(QFrame::Box | QFrame::Plain);
            // The line counts at top and bottom: 10 * 13 + 2 = 132 pixels, which at 15 twips each
            // is 1980.
            list->setLineWidth(1);
            // Nor does it scroll sideways: a row longer than the box is cut off at its edge, and
            // shows its whole name in a tooltip.
            list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            list->setTextElideMode(Qt::ElideNone);
            tipClippedRows(list);
            return list;
        }
        case Kind::ComboBox:
            return placed(new QComboBox(parent));
        case Kind::TextBox:
            return placed(new QLineEdit(parent));
        case Kind::Image:
            return placed(new Image(parent));
        case Kind::RadioButton: {
            auto* option = new QRadioButton(parent);
            option->setText(text(row.caption));
            return placed(option);
        }
        case Kind::CheckBox: {
            auto* box = new QCheckBox(parent);
            box->setText(text(row.caption));
            return placed(box);
        }
        case Kind::HScrollBar:
        case Kind::VScrollBar: {
            auto* bar = new QScrollBar(parent);
            bar->setOrientation(row.kind == Kind::HScrollBar ? Qt::Horizontal : Qt::Vertical);
            return placed(bar);
        }
        case Kind::Outline:
            return placed(new OutlineShape(parent));
    }
    // Reached only by a value that matches no case, so a new Kind needs its own case above.
    throw std::logic_error("unknown control kind");
}

}  // namespace

// Gives the name of a control array element: "Image1" with index 3 becomes "Image1(3)".
QString indexedName(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

QFont textFont(TextFont font) {
    switch (font) {
        case TextFont::Regular: return ui::font(Face::MsSansSerif, 8.25, Regular);
        case TextFont::SansTitle: return ui::font(Face::MsSansSerif, 18, Bold);
        case TextFont::TimesTitle: return ui::font(Face::TimesNewRoman, 18, Bold);
        case TextFont::TimesLogo: return ui::font(Face::TimesNewRoman, 24, Bold);
        case TextFont::Form: break;
    }
    return formFont();
}

// The root is registered under its current object name, so that name must be set before the
// builder is constructed.
FormBuilder::FormBuilder(QWidget* root) { add(root); }

// Rows are built in table order. If one throws, the widgets of the rows before it stay in place
// under their parents.
void FormBuilder::build(std::span<const ControlSpec> table) {
    for (const ControlSpec& row : table) build(row);
}

QWidget* FormBuilder::build(const ControlSpec& row) {
    QWidget* parent = widget(QString::fromLatin1(row.parent));
    if (parent == nullptr) throw std::logic_error(std::string("no parent ") + row.parent + " for " + row.name);
    QWidget* widget = make(parent, row);
    widget->setObjectName(QString::fromLatin1(row.name));
    // TextFont::Form sets nothing, so the widget keeps the font it already has.
    if (row.look.font != TextFont::Form) widget->setFont(textFont(row.look.font));
    // An explicit hide also keeps the widget hidden when its parent is shown later.
    if (row.look.flags & Hidden) widget->hide();
    add(widget);
    return widget;
}

// A repeated name replaces the earlier entry, so lookups then find the later widget.
void FormBuilder::add(QWidget* widget) { widgets_[widget->objectName()] = widget; }

QWidget* FormBuilder::widget(const QString& name) const {
    const auto found = widgets_.find(name);
    return found == widgets_.end() ? nullptr : found->second;
}

}  // namespace ui
