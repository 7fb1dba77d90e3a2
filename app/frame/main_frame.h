// What the main window is to its parts and to the other windows: the frame that holds the pages,
// the hint line, the status line and the menus, and that switches between pages. Every feature
// has a part of the window (frame_part.h); the parts and the other windows reach the window only
// through this interface.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include <QString>

class QMainWindow;
class QWidget;

namespace ui {
class FormBuilder;
class HintLine;
class MenuTable;
}  // namespace ui

namespace kvml {

class Application;
class BrowserHost;
class FramePart;
class Forms;
class OpenRegistry;

class MainFrame;

// Builds the parts of a main window, in order, into `parts` (main_parts.cpp).
using PartsInstaller = std::function<void(MainFrame& frame, std::vector<std::unique_ptr<FramePart>>& parts)>;

class MainFrame {
public:
    virtual ~MainFrame() = default;

    virtual Forms& forms() = 0;
    virtual Application& app() = 0;
    virtual QMainWindow& window() = 0;

    // Every control of the window by its design name; the parts build theirs here, in the
    // order of the parts (which is the order of their stacking).
    virtual ui::FormBuilder& controls() = 0;
    template <class T>
    T* control(const QString& name) {
        return dynamic_cast<T*>(controlWidget(name));
    }
    // The menus by design name; parts bind their handlers to items.
    virtual ui::MenuTable& menus() = 0;
    // Where the open routine hands files on; each subsystem registers what it opens.
    virtual OpenRegistry& openers() = 0;
    // The hint line (Label13) and the status line (Label58).
    virtual ui::HintLine& hints() = 0;
    virtual void setStatusLine(const QString& text) = 0;

    // The browser that the file operations work on and that every change of files refreshes.
    virtual BrowserHost& browser() = 0;

    // Pages. The browser page is the default; a feature hides it and shows its own page in its
    // place at the top-left corner, and shows the browser page again when its page closes.
    // Hiding the browser page also hides the pieces that the browser registered with it.
    virtual void setBrowserPage(QWidget* page, std::vector<QWidget*> alongWith) = 0;
    virtual void showPage(QWidget* page) = 0;
    virtual void hideBrowserPage() = 0;
    virtual void showBrowserPage() = 0;
    // The menus "&File", "&List", "&Setup", "&A/V" and "&Help": enabled or not, visible or not.
    virtual void enableMainMenus(bool enabled) = 0;
    virtual void showMainMenus(bool visible) = 0;
    // "&Compression" stands in for the main menus while the list viewer is shown.
    virtual void showCompressionMenu(bool visible) = 0;

    // The once-a-second timer: the status line first, then each part's work in the order added.
    virtual void everySecond(std::function<void()> work) = 0;

    // Ends the program at once, closing every window.
    virtual void endProgram() = 0;

    // A part by its class, or by an interface that a part offers (button_bar.h, drop_window.h,
    // ...); nullptr when no part has it.
    template <class Part>
    Part* part() {
        for (FramePart* each : parts())
            if (auto* found = dynamic_cast<Part*>(each)) return found;
        return nullptr;
    }

    // What parts offer each other, found by its interface among the parts and then the frame
    // itself. A part asks for what it needs once, when it is built; the parts it needs are built
    // before it (main_parts.cpp), so a missing one is a fault of the program, not of the user.
    template <class Service>
    Service& service() {
        if (auto* found = part<Service>()) return *found;
        if (auto* found = dynamic_cast<Service*>(this)) return *found;
        throw std::logic_error(std::string("the main window has no ") + typeid(Service).name());
    }

protected:
    virtual QWidget* controlWidget(const QString& name) = 0;
    virtual std::vector<FramePart*> parts() = 0;
};

}  // namespace kvml
