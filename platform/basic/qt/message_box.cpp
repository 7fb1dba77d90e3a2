/*
 * Shows a modal QMessageBox for a request and returns the button the user chose. The request's
 * style number is decoded first, and the decoded style then decides the buttons, icon, default
 * button and whether the box may be dismissed without a choice. Small mapping functions turn the
 * program's own enums into Qt's. The way back needs no inverse mapping: after the box ends, the
 * clicked button is compared with the box's button for each entry of the style.
 */
#include "basic/qt_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>

namespace basic {
namespace {

QMessageBox::StandardButton Standard(Button button) {
    switch (button) {
    case Button::Ok: return QMessageBox::Ok;
    case Button::Cancel: return QMessageBox::Cancel;
    case Button::Abort: return QMessageBox::Abort;
    case Button::Retry: return QMessageBox::Retry;
    case Button::Ignore: return QMessageBox::Ignore;
    case Button::Yes: return QMessageBox::Yes;
    case Button::No: return QMessageBox::No;
    }
    // Reached only by a value outside the named enumerators. With no default label in the switch,
    // a compiler can warn when an enumerator is added but not mapped here.
    return QMessageBox::Ok;
}

QMessageBox::Icon QtIcon(Icon icon) {
    switch (icon) {
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// A message box that refuses Escape and the window's close button when its style offers no way out
// but its buttons (Yes/No, Abort/Retry/Ignore).
class MessageBox final : public QMessageBox {
public:
    MessageBox(const MessageBoxStyle& style, QWidget* parent) : QMessageBox(parent), style_(style) {}

protected:
    // Only the Cancel key sequence (Escape) is swallowed. Other keys go to the base class, so
    // Enter and the button shortcuts still work.
    void keyPressEvent(QKeyEvent* event) override {
        if (!style_.closable && event->matches(QKeySequence::Cancel))
            return;
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        if (!style_.closable) {
            // An ignored close event keeps the window open and makes QWidget::close() return
            // false.
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }

private:
    const MessageBoxStyle style_;
};

} // namespace

Button QtDialogs::ShowMessageBox(const MessageBoxRequest& request) {
    const MessageBoxStyle style = DecodeStyle(request.style);
    // activeWindow() is null when no window of the application is active; the box then simply has
    // no parent.
    MessageBox box(style, QApplication::activeWindow());
    box.setWindowTitle(QString::fromStdString(request.title));
    // Qt's default format guesses whether a text is rich text, so a message containing tags could
    // be rendered as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(request.text));
    box.setIcon(QtIcon(style.icon));
    // The buttons must exist before the default and escape buttons are set, because both are
    // looked up among the buttons already added.
    for (const Button button : style.buttons)
        box.addButton(Standard(button));
    box.setDefaultButton(Standard(style.defaultButton));
    // For OK/Cancel the close answer is Cancel, so Escape and the close button count as a click on
    // Cancel and are found by the loop below.
    if (style.closable)
        box.setEscapeButton(box.button(Standard(style.closeAnswer)));
    else
        box.setWindowFlag(Qt::WindowCloseButtonHint, false);
    box.exec();

    for (const Button button : style.buttons)
        if (box.clickedButton() == box.button(Standard(button)))
            return button;
    // Reached when the box ended without a click on one of its buttons, for instance because code
    // called done() on it.
    return style.closeAnswer;
}

} // namespace basic
