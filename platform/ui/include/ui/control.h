// The base of the Basic-style controls: a widget that raises the Basic mouse events.
//
// Order of events, as Basic raises them: MouseDown, MouseUp, then Click when a left button that
// was pressed on the control is released on it. A double-click raises DblClick in place of the
// second MouseDown, and its release raises MouseUp only. Controls that behave as buttons (see
// setDoubleClickIsPress) take the second press of a double-click as a press like any other.
// Mouse moves are reported without a button held too, so that elements can write their hints.
#pragma once

#include <QPointer>
#include <QWidget>

#include "ui/mouse_args.h"

namespace ui {

class Control : public QWidget {
    Q_OBJECT

public:
    explicit Control(QWidget* parent = nullptr);

    // Makes `caption` act as this control: moving over it, pressing and releasing on it raise this
    // control's events and show its pressed look (a button's caption label). Its own mouse events
    // are taken from it.
    void addCaption(QWidget* caption);

    // Whether the left button is down on the control (or on one of its captions) at the moment.
    bool isPressed() const { return pressSource_ != nullptr; }

signals:
    void mouseDown(const ui::MouseArgs& args);
    void mouseUp(const ui::MouseArgs& args);
    void mouseMove(const ui::MouseArgs& args);
    void clicked();
    void doubleClicked();

protected:
    // The control's look on a left press and on its release, drawn before the events are raised.
    virtual void showPressed() {}
    virtual void showReleased() {}

    void setDoubleClickIsPress(bool on) { doubleClickIsPress_ = on; }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Handles a mouse event that reached `source` (this control or a caption); true when taken.
    bool handle(QWidget* source, QMouseEvent* event);
    void press(QWidget* source, QMouseEvent* event);
    MouseArgs argsFor(QWidget* source, const QMouseEvent& event) const;

    QPointer<QWidget> pressSource_;  // where the left button went down; null when it is up
    bool doubleClickIsPress_ = false;
};

}  // namespace ui
