// Test fixture: the main window loaded through Forms on scratch drives, with a Windows directory
// whose KVML.ini names C:\Kvprog\System (on the host: KVPROG/SYSTEM), and a scripted user that
// answers the boxes and records the programs started.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWidget>

#include "basic/scripted_session.h"
#include "browser/browser_part.h"
#include "browser/show_files_part.h"
#include "fileops/file_ops_part.h"
#include "frame/forms.h"
#include "main_parts.h"
#include "startup/application.h"
#include "temp_drives.h"
#include "ui/menu_table.h"
#include "windows/centre_area.h"
#include "windows/frm_opensave.h"

namespace kvml::testing {

// Each test gets a freshly loaded main window. SetUp builds the directories and KVML.ini, lets
// prepare() change them, installs the script, and only then creates Forms and loads the window, so
// boxes shown during the load already meet scripted answers.
class MainWindowTest : public dos::testing::TempDrives {
protected:
    void SetUp() override {
        TempDrives::SetUp();
        // The value is copied into a string because the setenv below may overwrite the storage
        // getenv points at. savedWindows_ stays empty when the variable was unset, and TearDown
        // then unsets it again.
        if (const char* old = std::getenv("KVML_WINDOWS")) savedWindows_ = old;
        windows = c / "WINDOWS";
        program = c / "KVPROG" / "SYSTEM";
        std::filesystem::create_directories(windows);
        std::filesystem::create_directories(program);
        ::setenv("KVML_WINDOWS", windows.c_str(), 1);
        writeFile(windows / "KVML.ini", "C:\\Kvprog\\System\r\n");
        // This comes after the directories and KVML.ini exist, so an override can add to them or
        // delete them, and before the load, which is the first to read them.
        prepare();
        installed_.emplace(script);
        forms.emplace(app);
        install(*forms);
        window = &forms->load<frmOpensave>();
        window->show();
    }

    void TearDown() override {
        // Teardown runs against the order of SetUp: the windows go while the script is still
        // installed, and the scratch drives go last.
        forms.reset();
        installed_.reset();
        if (savedWindows_)
            ::setenv("KVML_WINDOWS", savedWindows_->c_str(), 1);
        else
            ::unsetenv("KVML_WINDOWS");
        TempDrives::TearDown();
    }

    // The window's parts.
    BrowserPart& browserPart() const { return *window->part<BrowserPart>(); }
    ShowFilesPart& showFiles() const { return *window->part<ShowFilesPart>(); }
    CentreArea& centre() const { return *window->part<CentreArea>(); }
    FileOpsPart& fileOps() const { return *window->part<FileOpsPart>(); }

    // Runs before the window loads: setting files and scripted answers the load needs.
    virtual void prepare() {}
    // Adds the windows to Forms: the whole program's.
    virtual void install(Forms& into) { installProgram(into); }

    template <class T = QWidget>
    T* find(const QString& name) const {
        // A miss is recorded with EXPECT, since ASSERT cannot be used in a function that returns a
        // value; the caller then gets null.
        T* widget = window->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }

    // The menu item at a caption path: {"&Setup", "&Check", "&Grab bag directory"}.
    QAction* menuItem(std::initializer_list<const char*> path) const {
        // Each caption is matched exactly, ampersand included, against one level, and the next
        // level is the found item's submenu. An item without a submenu gives an empty list, so a
        // longer path fails at its next caption and the message shows the path up to there.
        QList<QAction*> actions = window->menuBar()->actions();
        QAction* found = nullptr;
        std::string shown;
        for (const char* caption : path) {
            shown += std::string(shown.empty() ? "" : " > ") + caption;
            found = nullptr;
            for (QAction* action : actions)
                if (action->text() == QLatin1String(caption)) found = action;
            if (found == nullptr) break;
            actions = found->menu() != nullptr ? found->menu()->actions() : QList<QAction*>();
        }
        EXPECT_NE(found, nullptr) << shown;
        return found;
    }

    static void send(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        const QPointF local(at);
        // The event goes straight to the given widget and is handled before sendEvent returns. No
        // hit test is made, so a point may lie outside the widget, as the release beside the exit
        // button does.
        QMouseEvent event(type, local, local, QPointF(widget->mapToGlobal(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
    static void press(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        send(widget, QEvent::MouseButtonPress, at, button, button);
    }
    static void release(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        send(widget, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }
    // Qt drops a move with no button held when the widget has no mouse tracking, so the hint tests
    // also depend on tracking being on.
    static void move(QWidget* widget, QPoint at) { send(widget, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
    static void click(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        press(widget, at, button);
        release(widget, at, button);
    }
    static QPoint middle(const QWidget* widget) { return widget->rect().center(); }

    std::filesystem::path windows;  // the Windows directory, C:\WINDOWS
    std::filesystem::path program;  // the program directory, C:\KVPROG\SYSTEM

    // The script and app are declared before the two optionals built from them, so they are
    // destroyed after them.
    basic::ScriptedSession script;
    Application app;
    std::optional<Forms> forms;
    frmOpensave* window = nullptr;

private:
    std::optional<basic::ScopedScript> installed_;
    std::optional<std::string> savedWindows_;
};

}  // namespace kvml::testing
