// The main window: a frame of parts. It owns the client area, the menu bar, the hint and status
// lines, the once-a-second timer and the switching of pages; every area and feature of the window
// is a part (main_parts.cpp) that builds its own controls under their design names and binds its
// own handlers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QMainWindow>
#include <QString>

#include "frame/frame_part.h"
#include "frame/main_frame.h"
#include "frame/open_registry.h"
#include "frame/progress_window.h"
#include "frame/prompt_window.h"
#include "ui/form_table.h"
#include "ui/menu_table.h"

class QTimer;

namespace ui {
class Label;
}

namespace kvml {

// The status line's resources and memory text: the free resources formatted "###", "%  ", the
// free memory in whole megabytes formatted "###.#" and " MB free mem". The megabytes are counted
// from 100,000-byte units above the first 326,000 bytes, ten units to the megabyte.
std::string memoryStatusText(int freeResourcesPercent, std::int64_t freeBytes);

// The main window is also the prompt dialog's and the progress window's way in for the parts:
// both are the frame's own windows.
class frmOpensave : public QMainWindow, public MainFrame, public PromptWindow, public ProgressWindow {
    Q_OBJECT

public:
    static constexpr const char* formName = "frmOpensave";

    // `installParts` builds the window's parts, in order (main_parts.cpp).
    frmOpensave(Forms& forms, const PartsInstaller& installParts);
    ~frmOpensave() override;

    frmOpensave(const frmOpensave&) = delete;
    frmOpensave& operator=(const frmOpensave&) = delete;

    // Load: sizes and centres the window, runs the main start stage (KVML.ini, the setting files)
    // and then each part's load. The constructor runs it.
    void Form_Load();
    // Activation: each part hears of it (the browser re-reads when the refresh-pending mark is set).
    void Form_Activate();

    // MainFrame
    Forms& forms() override { return forms_; }
    Application& app() override { return app_; }
    QMainWindow& window() override { return *this; }
    ui::FormBuilder& controls() override { return *controls_; }
    ui::MenuTable& menus() override { return menus_; }
    OpenRegistry& openers() override { return openers_; }
    ui::HintLine& hints() override;
    void setStatusLine(const QString& text) override;
    BrowserHost& browser() override;
    void setBrowserPage(QWidget* page, std::vector<QWidget*> alongWith) override;
    void showPage(QWidget* page) override;
    void hideBrowserPage() override;
    void showBrowserPage() override;
    void enableMainMenus(bool enabled) override;
    void showMainMenus(bool visible) override;
    void showCompressionMenu(bool visible) override;
    void everySecond(std::function<void()> work) override;
    void endProgram() override;

    // PromptWindow
    void openPrompt(const PromptOpening& opening) override;
    std::vector<std::string> promptZipMembers(const std::string& archive) override;
    std::optional<std::vector<std::string>> askSystemFiles(const std::vector<std::string>& names) override;
    // ProgressWindow
    void openProgress(const std::string& caption, std::int64_t totalBytes) override;
    bool progressShown() const override;
    void progressFiles(const std::string& source, const std::string& destination) override;
    void progressUpdate(std::int64_t bytes) override;
    void closeProgress() override;
    void progressWriting(std::int64_t bytes) override;
    bool progressCancelled() const override;

    // The client area that holds the pages, and the timer.
    QWidget* client = nullptr;
    QTimer* Timer1 = nullptr;

public slots:
    void Timer1_Timer();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    QWidget* controlWidget(const QString& name) override;
    std::vector<FramePart*> parts() override;

private:
    void placeOnScreen();

    Forms& forms_;
    Application& app_;
    bool ending_ = false;
    std::unique_ptr<ui::FormBuilder> controls_;
    ui::MenuTable menus_;
    OpenRegistry openers_;
    std::vector<std::unique_ptr<FramePart>> parts_;
    std::vector<std::function<void()>> everySecond_;
    ui::HintLine* hints_ = nullptr;
    ui::Label* statusLine_ = nullptr;
    QWidget* browserPage_ = nullptr;
    std::vector<QWidget*> alongWithBrowserPage_;
};

}  // namespace kvml
