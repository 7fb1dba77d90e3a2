// The picture viewer's frame "KV Lumen": a multiple-document window that holds one picture window
// (`ture`) per open picture, and the documents of other features (the player window). It starts
// maximised.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QList>
#include <QMainWindow>

#include "frame/document_frame.h"

class QAction;
class QMdiArea;
class QTimer;
class QWidget;
class QLabel;

namespace ui {
class MenuTable;
}

namespace kvml {

class Forms;
class ture;

class frmMDI : public QMainWindow, public DocumentFrame {
    Q_OBJECT

public:
    static constexpr const char* formName = "frmMDI";

    explicit frmMDI(Forms& forms);
    ~frmMDI() override;

    frmMDI(const frmMDI&) = delete;
    frmMDI& operator=(const frmMDI&) = delete;

    // Load: the frame shows itself, maximised. Unload: every document's unload handler runs;
    // the documents go with the frame.
    void Form_Load();
    void Form_Unload();

    // A new picture window inside the frame, shown; one per open picture.
    ture& newPicture();
    // The open picture windows, in the order they were opened.
    std::vector<ture*> pictures() const;

    // DocumentFrame
    void addDocument(QWidget* document) override;
    void removeDocument(QWidget* document) override;
    std::vector<QWidget*> documents() const override;

    QMdiArea* mdiArea() const { return mdiArea_; }
    ui::MenuTable& menus() { return *menus_; }

    // Open picture: a new picture window for the file (its name as the main window's selection
    // field held it, relative to the current directory) loaded in the format of `ext`.
    static ture* openPicture(Forms& forms, const std::string& name, const std::string& ext);

    // The window table, shared by the picture windows: slot numbers from 2; true marks a free
    // slot. A new window takes the first free slot, otherwise the table grows by one.
    int takeSlot();
    void freeSlot(int slot);
    const std::vector<bool>& slotsFree() const { return slotFree_; }
    ture* pictureInSlot(int slot) const;

    // The number of open picture windows (counted up even when a picture fails to load).
    int openPictures = 0;

    // The slide show: on or off, and the slot shown last.
    bool slideShowOn = false;
    int slideSlot = 1;

public slots:
    void Timer1_Timer();

public:

    // A picture window has closed: the count goes down (not below 0), its slot is free and the
    // slide show stops; with no picture window left the frame hides and the main window shows.
    void pictureClosed(ture& picture);

    // The frame's own commands.
    void mnuOpen_Click();
    void mnuExit_Click();
    void mnuTasks_Click();
    void mnuHelp_Click();

    QWidget* Picture1 = nullptr;  // the tool bar, hidden
    QWidget* pbfglobal = nullptr;
    QLabel* Label45 = nullptr;
    QTimer* Timer1 = nullptr;     // the slide show, 5000 ms

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Forms& forms_;
    QMdiArea* mdiArea_ = nullptr;
    std::unique_ptr<ui::MenuTable> menus_;
    std::vector<bool> slotFree_;  // index 0 is slot 2
    QList<QAction*> frameMenus_;
    // The menu bar shows the active document's menus (its own bar named "menuBar", which it keeps
    // hidden), or the frame's when no document with menus is active.
    void showMenusOf(QWidget* document);
};

}  // namespace kvml
