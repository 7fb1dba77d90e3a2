// The main window with the lists' parts, on scratch drives: files in C:\DOCS, the browser there.
#pragma once

#include <QAction>
#include <QListWidget>

#include "frm_opensave_fixture.h"
#include "lists/list_viewer_page.h"
#include "lists/load2_part.h"
#include "ui/label.h"

namespace kvml::testing {

// Shared by the list viewer and Load2 tests, which use it under names of their own.
class ListsTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        window->Form_Activate();
        writeFile(c / "DOCS" / "a.txt", "12345");
        writeFile(c / "DOCS" / "my  notes.txt", std::string(1000, 'n'));
        writeFile(c / "root.txt", "r");
        // Comes after the files are written, so C:\DOCS exists when the browser goes there. Bare
        // names in the tests are joined to it.
        browserPart().setDirectoryListPath("C:\\DOCS");
    }

    ListViewerPage& viewer() const { return *window->part<ListViewerPage>(); }
    Load2Part& load2() const { return *window->part<Load2Part>(); }
    std::filesystem::path listFile() const { return program / "kvmlist.dat"; }

    void choose(std::initializer_list<const char*> path) const {
        // A path that finds no item does nothing, so a mistyped menu text shows only in the checks
        // that follow.
        if (QAction* item = menuItem(path)) item->trigger();
    }
    QStringList rows(QListWidget* list) const {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row) texts << list->item(row)->text();
        return texts;
    }
    // The cast is unchecked: the widget passed must really be a ui::Label.
    static QString caption(QWidget* label) { return static_cast<ui::Label*>(label)->caption(); }
    // Gives each box in the order shown as "text | style | title", so one comparison covers all
    // three.
    std::vector<std::string> boxes() const {
        std::vector<std::string> shown;
        for (const basic::ShownMessageBox& box : script.messageBoxes())
            shown.push_back(box.text + " | " + std::to_string(box.style) + " | " + box.title);
        return shown;
    }
};

}  // namespace kvml::testing
