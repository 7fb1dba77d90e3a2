// The program's windows, loaded when first needed and unloaded when done, as the old forms were:
// Forms owns each loaded window and hands out references; a window that is not loaded has no
// object. The list of windows is open: each feature adds the kinds of window it owns, by design
// name (main_parts.cpp has every feature add its own), and nothing here names one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace kvml {

class Application;
class MainFrame;

class Forms {
public:
    explicit Forms(Application& app);
    ~Forms();
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

    Application& app() { return app_; }

    // What Forms needs to know of a kind of window.
    struct Kind {
        // Makes the window; its load handler runs after it is in its slot, so that the handler
        // already finds the window loaded.
        std::function<std::unique_ptr<QWidget>(Forms&)> make;
        std::function<void(QWidget&)> onLoad;
        std::function<void(QWidget&)> onUnload;
        // Shows the loaded window modally, when the window has a modal form of its own.
        std::function<void(QWidget&)> showModal;
        // A window that lives inside another (a document of a multiple-document frame) is not
        // made here: `open` gets one, and Forms keeps no slot for it.
        std::function<QWidget&(Forms&)> open;
    };

    // Adds a kind of window under its design name, in place of an earlier one of that name. The
    // order of adding is the order of ending (the main window always last) and, reversed, of
    // destruction.
    void add(const std::string& name, Kind kind);
    // Adds window class W under W::formName: made as W(Forms&), loaded with W::Form_Load and
    // unloaded with W::Form_Unload (and shown modally with W::showModal where it has one).
    template <class W>
    void add();

    bool has(const std::string& name) const;

    // Load: creates the window (running its load handler) unless it is loaded; does not show it.
    // Unload: closes and destroys it (running its unload handler); nothing when it is not loaded.
    // find gives nullptr for a window that is not loaded. A name that no feature added raises
    // std::out_of_range.
    QWidget& load(const std::string& name);
    QWidget* find(const std::string& name) const;
    void unload(const std::string& name);
    // Loads the window and shows it modally, as its own modal form does.
    void showModal(const std::string& name);

    template <class W>
    W& load() {
        return dynamic_cast<W&>(load(W::formName));
    }
    template <class W>
    W* find() const {
        return dynamic_cast<W*>(find(W::formName));
    }
    template <class W>
    void unload() {
        unload(W::formName);
    }

    // The main window as the other windows see it; nullptr when it is not loaded.
    MainFrame* mainFrame() const;

    // Ends the program at once: every window is closed without its unload handler, the main
    // window last, and the event loop is told to quit.
    void end();

private:
    struct Slot;
    Slot* slot(const std::string& name) const;

    Application& app_;
    std::vector<std::unique_ptr<Slot>> slots_;
};

template <class W>
void Forms::add() {
    Kind kind;
    kind.make = [](Forms& forms) -> std::unique_ptr<QWidget> { return std::make_unique<W>(forms); };
    kind.onLoad = [](QWidget& window) { static_cast<W&>(window).Form_Load(); };
    kind.onUnload = [](QWidget& window) { static_cast<W&>(window).Form_Unload(); };
    if constexpr (requires(W& window) { window.showModal(); })
        kind.showModal = [](QWidget& window) { static_cast<W&>(window).showModal(); };
    add(W::formName, std::move(kind));
}

}  // namespace kvml
