// A window's layout as data: one row a control, with its kind, design name, parent, place and size
// in twips, caption and look, built by one builder. A part of a window keeps its table beside its
// code, so the table can be read against the form's design line by line.
#pragma once

#include <map>
#include <optional>
#include <span>

#include <QString>
#include <QWidget>

#include "ui/look.h"

namespace ui {

enum class Kind {
    Panel,        // a picture box: a plain area in its back colour (light grey unless said)
    Plain,        // a bare control without a background of its own
    Label,        // a label; without a width it takes the size of its caption
    PageLabel,    // a label that shows the page behind it
    Command,      // a 3-D command button
    Frame,        // a 3-D frame
    ListBox,      // a list box with the period's single black line around it
    ComboBox,     // a drop-down list
    TextBox,      // a one-line text box
    Image,        // an image control
    RadioButton,  // an option button
    CheckBox,     // a check box
    HScrollBar,   // a horizontal scroll bar
    VScrollBar,   // a vertical scroll bar
    Outline,      // a rectangle outline; the mouse goes through it
};

enum class TextFont { Form, Regular, SansTitle, TimesTitle, TimesLogo };

enum LookFlag : unsigned {
    Hidden = 1,    // hidden at start
    Centred = 2,   // the caption centred
    WordWrap = 4,  // the caption wraps
};

struct Look {
    TextFont font = TextFont::Form;
    std::optional<Colour> fore;
    std::optional<Colour> back;  // panels and labels
    unsigned flags = 0;
};

struct ControlSpec {
    Kind kind;
    const char* name;
    const char* parent;  // the design name of a control built before, or of the root
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    const char* caption = nullptr;
    Look look = {};
};

// The design name of element `index` of a control array: "Image1(15)".
QString indexedName(const char* name, int index);

// The font a TextFont names: Regular is 8.25 pt MS Sans Serif, SansTitle 18 pt bold, TimesTitle
// 18 pt bold Times New Roman, TimesLogo 24 pt bold Times New Roman.
QFont textFont(TextFont font);

// Builds tables into widgets and finds them again by their design names. Every widget gets its
// design name as objectName. Parents are looked up among the widgets built or added so far.
class FormBuilder {
public:
    explicit FormBuilder(QWidget* root);

    void build(std::span<const ControlSpec> table);
    QWidget* build(const ControlSpec& row);

    // Makes a widget built in code known under its objectName, as a parent or for lookup.
    void add(QWidget* widget);

    // The widget of a design name; nullptr when there is none.
    QWidget* widget(const QString& name) const;
    template <class T>
    T* get(const QString& name) const {
        return dynamic_cast<T*>(widget(name));
    }

private:
    std::map<QString, QWidget*> widgets_;
};

}  // namespace ui
