// The centre of the browser page: one element at a time, the logo panel by default; the Load2
// frame, the list drop window or the copy/move target list in its place until closed.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "frame/drop_window.h"
#include "frame/frame_part.h"
#include "ui/control_array.h"
#include "ui/mouse_args.h"

class QListWidget;
class QWidget;

namespace ui {
class Control;
class Image;
class Label;
class SSFrame;
}  // namespace ui

namespace kvml {

class CentreArea : public FramePart, public DropWindow {
public:
    explicit CentreArea(MainFrame& frame);

    // Shows `element` in the centre, hiding what it replaces; showLogo() brings the default back.
    void showInCentre(QWidget* element) override;
    void showLogo() override;

    void picLogo_MouseDown(const ui::MouseArgs& args);  // left: target list, right: Load2 frame
    void lblCloseDirList_Click();                       // "X": target list away, logo back
    void lblMoveTo_Click();                             // "Move to.." <-> "Copy to.."
    void lblLoad2Close_MouseDown();                     // " X" of the Load2 frame
    void lblDropClose_MouseDown();                      // " X" of the list drop window

    // DropWindow: the list drop window's modes.
    void addDropMode(const std::string& prefix, DropHandler handler) override;
    void showDropWindow(const QString& caption) override;
    QString dropMode() const override;
    void setDropMode(const QString& caption) override;
    bool dropWindowShown() const override;
    QString moveToMode() const override;
    void lstDrop_DragDrop(const std::string& entry, bool fromOutside);

    ui::Control* picLogo = nullptr;
    ui::Label* lblLogoKShadow = nullptr;
    ui::Label* lblLogoVShadow = nullptr;
    ui::Label* lblLogoK = nullptr;
    ui::Label* lblLogoV = nullptr;
    QListWidget* Dir1 = nullptr;           // copy/move target directory list
    ui::Label* lblMoveTo = nullptr;        // on the browser page, under the list
    ui::Label* lblCloseDirList = nullptr;  // "X"
    ui::Control* picDropList = nullptr;    // the list drop window
    ui::ControlArray<ui::Label> Label8;    // (2): its caption line, which is its mode
    QListWidget* lstDrop = nullptr;
    ui::Label* lblDropClose = nullptr;  // " X"
    ui::Label* lblDropMerge = nullptr;  // " XXX"
    ui::SSFrame* fraLoad2 = nullptr;
    ui::ControlArray<ui::Image> picLoad2;  // (0..5): the program slots
    ui::ControlArray<ui::Label> lblLoad2;  // (0..5): their names
    ui::Label* lblLoad2Count = nullptr;
    ui::Label* lblLoad2Close = nullptr;  // " X"
    ui::Label* lblLoad2Help = nullptr;   // "?"

private:
    std::map<std::string, DropHandler> dropModes_;
};

}  // namespace kvml
