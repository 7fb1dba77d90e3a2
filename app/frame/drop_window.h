// The centre of the browser page as the other parts see it: one element at a time in the centre
// (the logo by default), and the list drop window, whose caption line is its mode.
#pragma once

#include <functional>
#include <string>

#include <QString>

class QWidget;

namespace kvml {

class DropWindow {
public:
    virtual ~DropWindow() = default;

    // Shows `element` in the centre, hiding what it replaces; showLogo() brings the default back.
    virtual void showInCentre(QWidget* element) = 0;
    virtual void showLogo() = 0;

    // The drop window's mode is its caption line (Label8(2)); its first three characters choose
    // what a drop does. Each feature adds the handler of its modes ("New", "Add", "Fix", "Mer",
    // "64 "); a drop in a mode nobody added does nothing.
    using DropHandler = std::function<void(const std::string& entry, bool fromOutside)>;
    virtual void addDropMode(const std::string& prefix, DropHandler handler) = 0;
    // Shows the drop window in a mode: caption and list as given, the logo away.
    virtual void showDropWindow(const QString& caption) = 0;
    // The caption line, which is the mode, and setting it without showing the window.
    virtual QString dropMode() const = 0;
    virtual void setDropMode(const QString& caption) = 0;
    // Whether the drop window is up.
    virtual bool dropWindowShown() const = 0;

    // The copy/move target list's mode: "Move to.." or "Copy to..".
    virtual QString moveToMode() const = 0;
};

}  // namespace kvml
