// The period's list boxes cut a row off at the edge of its column and have no horizontal scroll
// bar. So that a long name can still be read, a row that is cut off shows its whole name in a
// tooltip when the pointer rests on it; a row that fits shows none.
#pragma once

class QAbstractItemView;
class QFontMetrics;
class QString;

namespace ui {

// The width a row's text needs with TAB stops every `tabStopPixels` (0: the font's default).
int rowTextWidth(const QFontMetrics& metrics, const QString& text, int tabStopPixels = 0);

// Gives `view`'s rows the tooltip above. The room of a row is its rectangle in the view, and in a
// list with a grid (the columns of a multi-column list) no more than its grid cell. The name shown
// is the text after the row's last TAB (the size and icon columns before it are not part of it).
void tipClippedRows(QAbstractItemView* view, int tabStopPixels = 0);

// Whether the row at `row` of the view is cut off, and the tooltip it shows (empty when none).
bool rowIsClipped(const QAbstractItemView* view, int row);
QString rowTip(const QAbstractItemView* view, int row);

}  // namespace ui
