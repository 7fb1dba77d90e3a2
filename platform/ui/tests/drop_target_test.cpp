// Drop targets: entries from the program's own drags, files from other programs, refused drags.
#include <memory>
#include <vector>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include "ui/drop_target.h"
#include "ui/entry_drag.h"

namespace ui {
namespace {

// Sends a drag over `widget` and the drop of `data` at `at`, as the window system does; returns
// whether the drag was accepted on entering.
bool dragAndDrop(QWidget* widget, const QMimeData& data, QPoint at = {2, 2}) {
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    const bool accepted = enter.isAccepted();
    if (accepted) {
        QDragMoveEvent over(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &over);
        QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &drop);
        EXPECT_TRUE(drop.isAccepted());
        EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    }
    return accepted;
}

class DropTargetTest : public ::testing::Test {
protected:
    // The handler: an ordinary method that records what reached it.
    void Image1_DragDrop(const DroppedEntry& entry) { dropped.push_back(entry); }

    std::vector<DroppedEntry> dropped;
};

TEST_F(DropTargetTest, AnEntryFromTheProgramReachesTheHandlerAfterTheDrop) {
    QWidget target;
    target.resize(28, 20);
    acceptDrops(&target, [this](const DroppedEntry& entry) { Image1_DragDrop(entry); });
    EXPECT_TRUE(target.acceptDrops());

    const std::unique_ptr<QMimeData> data(entryMimeData({"C:\\DOCS\\REPORT.DOC"}, {"/home/u/DOCS/REPORT.DOC"}));
    EXPECT_TRUE(dragAndDrop(&target, *data));
    EXPECT_TRUE(dropped.empty());  // handed over from the event loop, outside the drag
    QApplication::processEvents();
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0].entry, "C:\\DOCS\\REPORT.DOC");  // the entry, not the uri-list beside it
    EXPECT_FALSE(dropped[0].fromOutside);
}

TEST_F(DropTargetTest, FilesFromOtherProgramsArriveAsHostPathsInOrder) {
    QListWidget list;  // a list takes drops on its viewport
    acceptDrops(&list, [this](const DroppedEntry& entry) { Image1_DragDrop(entry); });

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/tmp/a b.txt"), QUrl("https://example.org/x.zip"), QUrl::fromLocalFile("/tmp/c.zip")});
    EXPECT_TRUE(dragAndDrop(list.viewport(), data));
    QApplication::processEvents();
    ASSERT_EQ(dropped.size(), 2u);
    EXPECT_EQ(dropped[0].entry, "/tmp/a b.txt");
    EXPECT_EQ(dropped[1].entry, "/tmp/c.zip");
    EXPECT_TRUE(dropped[0].fromOutside);
    EXPECT_EQ(dropped[0].source, nullptr);
    EXPECT_EQ(list.count(), 0);  // the list's own drop handling stays out of it
}

TEST_F(DropTargetTest, DragsWithoutEntriesOrLocalFilesAreRefused) {
    QWidget target;
    acceptDrops(&target, [this](const DroppedEntry& entry) { Image1_DragDrop(entry); });

    QMimeData text;
    text.setText("C:\\DOCS\\REPORT.DOC");
    QMimeData remote;
    remote.setUrls({QUrl("https://example.org/x.zip")});
    QMimeData damaged;
    damaged.setData(kEntryMimeType, QByteArray("\x00\x00", 2));
    for (const QMimeData* data : {&text, &remote, &damaged}) EXPECT_FALSE(dragAndDrop(&target, *data));

    // A drop that comes without an accepted entering drag is refused as well.
    QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
    EXPECT_FALSE(drop.isAccepted());
    QApplication::processEvents();
    EXPECT_TRUE(dropped.empty());
}

TEST(EntryDrag, DragDataCarriesEntriesAndFiles) {
    const std::unique_ptr<QMimeData> data(entryMimeData({"\\DOCS", "C:\\A,B.TXT", "C:\\new\nline"}, {"/home/u/a b"}));
    EXPECT_EQ(entriesOf(*data), (QStringList{"\\DOCS", "C:\\A,B.TXT", "C:\\new\nline"}));
    EXPECT_EQ(hostFilesOf(*data), QStringList{"/home/u/a b"});
    const std::unique_ptr<QMimeData> bare(entryMimeData({"\\DOCS"}));
    EXPECT_FALSE(bare->hasUrls());
}

}  // namespace
}  // namespace ui
