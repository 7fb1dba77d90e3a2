/*
 * Shows a tooltip with the full name of an item view row whose text is cut off. tipClippedRows
 * stores the tab stop as a property on the view and installs a RowTips filter on its viewport; on
 * a tooltip event the filter finds the row under the mouse and asks rowTip, which relies on
 * rowIsClipped to compare the measured text with the visible room.
 */
#include "ui/row_tips.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QListView>
#include <QToolTip>

#include <algorithm>

namespace ui {

namespace {

// Text starts 2 pixels into its row, as the rows are drawn.
constexpr int kIndent = 2;

const char kTabStopProperty[] = "kvmlRowTipTabStop";

int listColumn(const QAbstractItemView* view) {
    const auto* list = qobject_cast<const QListView*>(view);
    return list ? list->modelColumn() : 0;
}

// The part of the row's rectangle its text may use.
QRect rowRoom(const QAbstractItemView* view, const QModelIndex& index) {
    QRect room = view->visualRect(index);
    if (const auto* list = qobject_cast<const QListView*>(view); list && list->gridSize().isValid())
        room.setWidth(std::min(room.width(), list->gridSize().width()));
    // Sideways the room ends at the viewport: a 400-pixel row in a 145-pixel viewport has 145. The
    // extra row height above and below keeps a partly scrolled row whole.
    return room.intersected(view->viewport()->rect().adjusted(0, -room.height(), 0, room.height()));
}

// The view is the parent, so the filter is deleted along with it.
class RowTips : public QObject {
public:
    RowTips(QAbstractItemView* view) : QObject(view), view_(view) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ToolTip) return false;
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = view_->indexAt(help->pos());
        const QString tip = index.isValid() ? rowTip(view_, index.row()) : QString();
        // An empty tip also takes down the one left from a row visited before.
        if (tip.isEmpty()) QToolTip::hideText();
        else QToolTip::showText(help->globalPos(), tip, view_->viewport(), rowRoom(view_, index));
        // Consuming the event keeps the view's own tooltip handling from running.
        return true;
    }

private:
    QAbstractItemView* view_;
};

}  // namespace

int rowTextWidth(const QFontMetrics& metrics, const QString& text, int tabStopPixels) {
    // The huge width keeps the rectangle from limiting the measurement.
    return metrics.boundingRect(QRect(0, 0, 1 << 20, metrics.height()), Qt::TextExpandTabs | Qt::TextSingleLine, text,
                                tabStopPixels)
        .width();
}

bool rowIsClipped(const QAbstractItemView* view, int row) {
    const QModelIndex index = view->model()->index(row, listColumn(view));
    if (!index.isValid()) return false;
    const QString text = index.data(Qt::DisplayRole).toString();
    QFont font = view->font();
    // A row's own font takes precedence over the view's.
    if (const QVariant own = index.data(Qt::FontRole); own.canConvert<QFont>()) font = own.value<QFont>();
    const int tabStop = view->property(kTabStopProperty).toInt();
    // With 145 pixels of room, text of 143 just fits and 144 is clipped.
    return rowTextWidth(QFontMetrics(font), text, tabStop) + kIndent > rowRoom(view, index).width();
}

QString rowTip(const QAbstractItemView* view, int row) {
    if (!rowIsClipped(view, row)) return {};
    const QString text = view->model()->index(row, listColumn(view)).data(Qt::DisplayRole).toString();
    // Without a TAB, lastIndexOf gives -1 and mid(0) keeps the whole text.
    return text.mid(text.lastIndexOf(QLatin1Char('\t')) + 1).trimmed();
}

void tipClippedRows(QAbstractItemView* view, int tabStopPixels) {
    view->setProperty(kTabStopProperty, tabStopPixels);
    view->viewport()->installEventFilter(new RowTips(view));
}

}  // namespace ui
