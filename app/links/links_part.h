// Favourites and hyperlinks in the main window: button 14 (the favourites view; a drop saves a
// favourite), the broken heart that forgets one or closes the view, button 15's drop (a hyperlink
// in the home directory), the hyperlink icon Image2 (remembers a target, carries it to the file
// list of another directory), "Hyperlink Rename", and Setup's "Auto-add Hyperlinks to Current
// Directory", which opens the search window.
#pragma once

#include <string>

#include "frame/frame_part.h"

class QListWidget;
class QWidget;

namespace ui {
class Image;
}

namespace kvml {

class BrowserHost;
class BrowserViews;

class LinksPart : public FramePart {
public:
    explicit LinksPart(MainFrame& frame);

    void beforeStart() override;

    // The drops take an entry of the file list, or the host path of a file or directory dragged
    // in from another program.
    void showFavourites();                        // button 14
    void addFavourite(const std::string& entry);  // a drop on button 14
    void picBrokenHeart_Click();                  // closes the favourites view
    void picBrokenHeart_DragDrop(const std::string& entry);
    void homeLink(const std::string& entry);      // a drop on button 15
    void Image2_DragDrop(const std::string& entry, const QWidget* source = nullptr);
    void Image2_DblClick();
    void Image2_MouseDown();
    void Image2_MouseUp();
    void List5_DragDrop();                        // the hyperlink icon dropped on the file list
    void mnuAutoHyperlinks_Click();

    const std::string& iconTarget() const { return iconTarget_; }
    bool iconDragging() const { return dragging_; }

    ui::Image* picBrokenHeart = nullptr;
    // The browser page's controls it works with, taken by their design names: the file list
    // (a drop on it adds a link) and the hyperlink target.
    QListWidget* List5 = nullptr;
    ui::Image* Image2 = nullptr;

private:
    void dragIcon();

    BrowserHost& browser_;
    BrowserViews& views_;
    std::string iconTarget_;  // the hyperlink icon's remembered target
    bool dragging_ = false;   // the hyperlink icon is being dragged
};

}  // namespace kvml
