// The program's windows, loaded when first needed and unloaded when done, as the old forms were:
// Forms owns each window and hands out references; a window that is not loaded has no object.
#pragma once

#include <memory>
#include <vector>

namespace kvml {

class Application;
class title;
class frmOpensave;
class MainFrame;
class AboutBox;
class StatusDlg;
class Form2;
class frmMDI;
class ture;
class Form1;
class frmEditor;
class WinSeek;

class Forms {
public:
    explicit Forms(Application& app);
    ~Forms();
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

    Application& app() { return app_; }

    // Load: creates the window (running its load handler) unless it is loaded; does not show it.
    // Unload: closes and destroys it (running its unload handler); nothing when it is not loaded.
    // The pointer getters give nullptr for a window that is not loaded.
    title& loadTitle();
    void unloadTitle();
    title* titleWindow() const { return title_.get(); }

    frmOpensave& loadMain();
    frmOpensave* mainWindow() const { return main_.get(); }
    // The main window as the other windows see it.
    MainFrame* mainFrame() const;

    AboutBox& loadAboutBox();
    void unloadAboutBox();
    AboutBox* aboutBox() const { return about_.get(); }

    StatusDlg& loadStatusDlg();
    void unloadStatusDlg();
    StatusDlg* statusDlg() const { return status_.get(); }

    Form2& loadForm2();
    void unloadForm2();
    Form2* form2() const { return form2_.get(); }

    frmMDI& loadMDI();
    void unloadMDI(); // closes its ture and Form1 children too
    frmMDI* mdi() const { return mdi_.get(); }

    frmEditor& loadEditor();
    void unloadEditor();
    frmEditor* editor() const { return editor_.get(); }

    WinSeek& loadWinSeek();
    void unloadWinSeek();
    WinSeek* winSeek() const { return seek_.get(); }

    // Ends the program at once: every window is closed and the event loop is told to quit.
    void end();

private:
    Application& app_;
    std::unique_ptr<title> title_;
    std::unique_ptr<frmOpensave> main_;
    std::unique_ptr<AboutBox> about_;
    std::unique_ptr<StatusDlg> status_;
    std::unique_ptr<Form2> form2_;
    std::unique_ptr<frmMDI> mdi_;
    std::unique_ptr<frmEditor> editor_;
    std::unique_ptr<WinSeek> seek_;
};

} // namespace kvml
