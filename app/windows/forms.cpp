#include "forms.h"

#include <QCoreApplication>
#include <QEvent>

#include "about_box.h"
#include "form2.h"
#include "frm_editor.h"
#include "frm_mdi.h"
#include "frm_opensave.h"
#include "status_dlg.h"
#include "title.h"
#include "win_seek.h"

namespace kvml {

namespace {

// Creates the window in its slot and then runs its load handler, so that the handler already
// finds the window loaded, as the old forms did.
template <class Window>
Window& load(Forms& forms, std::unique_ptr<Window>& slot) {
    if (!slot) {
        slot = std::make_unique<Window>(forms);
        slot->Form_Load();
    }
    return *slot;
}

// A window is often unloaded from one of its own handlers (a button's Click, its timer), which
// are still running when the unload returns; so the object is handed to Qt to be deleted once
// control is back in the event loop. It counts as unloaded at once.
template <class Window>
void unload(std::unique_ptr<Window>& slot) {
    if (!slot) return;
    Window* window = slot.release();
    window->Form_Unload();
    window->hide();
    window->deleteLater();
}

// Closes a window without its unload handler, as ending the program does.
template <class Window>
void discard(std::unique_ptr<Window>& slot) {
    if (!slot) return;
    Window* window = slot.release();
    window->hide();
    window->deleteLater();
}

}  // namespace

Forms::Forms(Application& app) : app_(app) {}

Forms::~Forms() {
    // Windows unloaded earlier may still wait for their deletion; they go before the rest.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

title& Forms::loadTitle() { return load(*this, title_); }
void Forms::unloadTitle() { unload(title_); }

frmOpensave& Forms::loadMain() {
    if (!main_) main_ = std::make_unique<frmOpensave>(*this);
    return *main_;
}

MainFrame* Forms::mainFrame() const { return main_.get(); }

AboutBox& Forms::loadAboutBox() { return load(*this, about_); }
void Forms::unloadAboutBox() { unload(about_); }

StatusDlg& Forms::loadStatusDlg() { return load(*this, status_); }
void Forms::unloadStatusDlg() { unload(status_); }

Form2& Forms::loadForm2() { return load(*this, form2_); }
void Forms::unloadForm2() { unload(form2_); }

frmMDI& Forms::loadMDI() { return load(*this, mdi_); }
void Forms::unloadMDI() { unload(mdi_); }

frmEditor& Forms::loadEditor() { return load(*this, editor_); }
void Forms::unloadEditor() { unload(editor_); }

WinSeek& Forms::loadWinSeek() { return load(*this, seek_); }
void Forms::unloadWinSeek() { unload(seek_); }

void Forms::end() {
    discard(title_);
    discard(about_);
    discard(status_);
    discard(form2_);
    discard(mdi_);
    discard(editor_);
    discard(seek_);
    discard(main_);
    QCoreApplication::quit();
}

}  // namespace kvml
