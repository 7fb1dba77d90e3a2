// What the browser page shows besides a directory's rows, as the other parts ask for it: the
// special views (the favourites, the files opened last), the counters' line, and a new
// show-extensions setting.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace kvml {

class BrowserViews {
public:
    virtual ~BrowserViews() = default;

    // A view in place of the directory's rows: the icon columns and the page scroller hide, the
    // file list shows `rows` (the first one closes the view), the selection and the file-name box
    // are emptied. `entries`: what each row stands for when that is not its text (row 0 is the
    // closing row).
    virtual void showSpecialView(const std::vector<std::string>& rows, std::vector<std::string> entries = {}) = 0;
    // The favourites view's broken heart, which the browser hides when its view closes.
    virtual void setBrokenHeart(QWidget* heart) = 0;
    // Shows or hides the line of the browser's counters (directories, files, "Size All:").
    virtual void showFileCountLine(bool visible) = 0;
    // The file list shows the new show-extensions setting at once.
    virtual void showExtensionsChanged() = 0;
};

}  // namespace kvml
