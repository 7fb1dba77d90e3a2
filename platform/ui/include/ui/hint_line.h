// A hint line: a label that shows the hint of the element under the mouse. Moving over an element
// writes its hint, which stays until another element writes its own or the mouse passes over a
// background that clears it; elements with no hint of their own leave it as it is.
#pragma once

#include <functional>

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace ui {

class Label;

class HintLine : public QObject {
    Q_OBJECT

public:
    explicit HintLine(Label* line);

    // Moving over `element` writes `hint`; a caption that acts as its control writes the control's.
    void add(QWidget* element, const QString& hint);
    // The same with a hint worked out at the moment (a button whose hint depends on where one is).
    void add(QWidget* element, std::function<QString()> hint);
    // Moving over `background` itself, not over a control on it, clears the line.
    void clearOver(QWidget* background);

    // Writes `text` into the line (nothing is redrawn when it is already there).
    void write(const QString& text);
    QString text() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<Label> line_;
    QHash<QObject*, std::function<QString()>> hints_;  // foreign widgets, by the widget that gets the moves
    QHash<QObject*, QWidget*> backgrounds_;            // by the widget that gets the moves
};

}  // namespace ui
