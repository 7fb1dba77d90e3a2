// The show-files page: which files the file list shows, by group or by typed pattern. It takes
// the browser page's place while the user chooses.
#pragma once

#include "frame/frame_part.h"

namespace ui {
class Control;
}
class QLineEdit;

namespace kvml {

class BrowserPart;

class ShowFilesPart : public FramePart {
public:
    explicit ShowFilesPart(MainFrame& frame);

    void lblShowFiles_Click();
    void optShowFiles_Click();
    void cmdShowOK_Click();
    void cmdShowCancel_Click();

    ui::Control* picShowFiles = nullptr;
    ui::Control* picSelectTypes = nullptr;
    ui::Control* picTypeIn = nullptr;
    QLineEdit* txtTypeIn = nullptr;

private:
    BrowserPart& browser_;
};

}  // namespace kvml
