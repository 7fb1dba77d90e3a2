#include "frame/forms.h"

#include <stdexcept>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include "frame/main_frame.h"

namespace kvml {

struct Forms::Slot {
    std::string name;
    Kind kind;
    std::unique_ptr<QWidget> window;
};

namespace {

// A window is often unloaded from one of its own handlers (a button's Click, its timer), which
// are still running when the unload returns; so the object is handed to Qt to be deleted once
// control is back in the event loop. It counts as unloaded at once.
void release(std::unique_ptr<QWidget>& window, const std::function<void(QWidget&)>& onUnload) {
    if (!window) return;
    QWidget* gone = window.release();
    if (onUnload) onUnload(*gone);
    gone->hide();
    gone->deleteLater();
}

}  // namespace

Forms::Forms(Application& app) : app_(app) {}

Forms::~Forms() {
    // Windows unloaded earlier may still wait for their deletion; they go before the rest, and
    // the rest go in the reverse order of adding.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (auto each = slots_.rbegin(); each != slots_.rend(); ++each) (*each)->window.reset();
}

void Forms::add(const std::string& name, Kind kind) {
    if (Slot* existing = slot(name)) {
        existing->kind = std::move(kind);
        return;
    }
    slots_.push_back(std::make_unique<Slot>(Slot{name, std::move(kind), nullptr}));
}

bool Forms::has(const std::string& name) const { return slot(name) != nullptr; }

Forms::Slot* Forms::slot(const std::string& name) const {
    for (const auto& each : slots_)
        if (each->name == name) return each.get();
    return nullptr;
}

QWidget& Forms::load(const std::string& name) {
    Slot* found = slot(name);
    if (found == nullptr) throw std::out_of_range("no window is named " + name);
    if (found->kind.open) return found->kind.open(*this);
    if (!found->window) {
        found->window = found->kind.make(*this);
        if (found->kind.onLoad) found->kind.onLoad(*found->window);
    }
    return *found->window;
}

QWidget* Forms::find(const std::string& name) const {
    Slot* found = slot(name);
    return found ? found->window.get() : nullptr;
}

void Forms::unload(const std::string& name) {
    if (Slot* found = slot(name)) release(found->window, found->kind.onUnload);
}

void Forms::showModal(const std::string& name) {
    QWidget& window = load(name);
    if (const Slot* found = slot(name); found && found->kind.showModal) found->kind.showModal(window);
}

MainFrame* Forms::mainFrame() const {
    for (const auto& each : slots_)
        if (auto* frame = dynamic_cast<MainFrame*>(each->window.get())) return frame;
    return nullptr;
}

void Forms::end() {
    Slot* main = nullptr;
    for (const auto& each : slots_) {
        if (dynamic_cast<MainFrame*>(each->window.get()) != nullptr) {
            main = each.get();
            continue;
        }
        release(each->window, nullptr);
    }
    if (main != nullptr) release(main->window, nullptr);
    QCoreApplication::quit();
}

}  // namespace kvml
