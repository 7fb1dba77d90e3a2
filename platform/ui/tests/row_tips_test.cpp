// The period's list box: no horizontal scroll bar, rows cut off at its edge, and a tooltip with the
// whole name of a row that is cut off.
#include <QApplication>
#include <QHelpEvent>
#include <QListWidget>
#include <QScrollBar>
#include <QToolTip>
#include <QWidget>

#include <gtest/gtest.h>

#include "ui/form_table.h"
#include "ui/row_tips.h"

namespace ui {
namespace {

const QString kLong = QStringLiteral("C:\\DOCUMENTS\\LETTERS\\a letter whose name is far too long for the box.txt");

QString tipAt(QListWidget* list, int row) {
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &help);
    return QToolTip::text();
}

TEST(RowTips, AListBoxCutsLongRowsOffWithoutAScrollBarAndTipsTheirWholeName) {
    QWidget form;
    form.setObjectName(QStringLiteral("form"));
    form.resize(400, 200);
    FormBuilder builder(&form);
    builder.build(ControlSpec{Kind::ListBox, "lstDrop", "form", 120, 270, 2175, 615});
    auto* list = builder.get<QListWidget>(QStringLiteral("lstDrop"));
    form.show();
    list->addItems({QStringLiteral("C:\\short.txt"), kLong, QStringLiteral("C:\\b.txt")});
    QApplication::processEvents();

    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    EXPECT_EQ(list->textElideMode(), Qt::ElideNone);
    EXPECT_FALSE(rowIsClipped(list, 0));
    EXPECT_TRUE(rowIsClipped(list, 1));
    EXPECT_EQ(rowTip(list, 1), kLong);
    EXPECT_EQ(tipAt(list, 0), QString()) << "a row that fits shows no tooltip";
    EXPECT_EQ(tipAt(list, 1), kLong);
}

// A row of columns separated by TABs: the tip is the name after the last TAB, and the room is
// measured with the stops the rows are drawn with.
TEST(RowTips, TheNameAfterTheLastTabIsTheTip) {
    QListWidget list;
    list.resize(120, 100);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tipClippedRows(&list, 48);
    list.addItems({QStringLiteral("12\tshort"), QStringLiteral("12\tx"), QStringLiteral("1,234\tquite a long name.txt")});
    list.show();
    QApplication::processEvents();
    const QFontMetrics metrics(list.font());
    EXPECT_GE(rowTextWidth(metrics, QStringLiteral("1\tx"), 48), 48) << "the TAB steps to its stop";
    EXPECT_EQ(rowTip(&list, 1), QString());
    EXPECT_EQ(rowTip(&list, 2), QStringLiteral("quite a long name.txt"));
}

}  // namespace
}  // namespace ui
