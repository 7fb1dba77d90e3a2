// The mail tools' part of the main window: breakup (button 7), the merge modes of the list drop
// window (button 8, File / Merge text files, MIME merge) with its " XXX" mark, UUE encode and
// decode through ziridev (buttons 9 and 10), extraction from logs (button 11) and MIME encode and
// decode through mpack and munpack.
#pragma once

#include <string>
#include <vector>

#include <QString>

#include "frame/frame_part.h"

class QListWidget;

namespace ui {
class Label;
}

namespace kvml {

class BrowserHost;
class DropWindow;

class MailToolsPart : public FramePart {
public:
    explicit MailToolsPart(MainFrame& frame);

    void breakupSelected();                   // button 7
    void enterMergeMode(const QString& caption);  // button 8, File / Merge text files, MIME merge
    void mergeDrop(const std::string& entry, bool fromOutside);
    void lblDropMerge_Click();                // " XXX"
    void uueEncode();                         // button 9
    void uueDecode();                         // button 10
    void extractFromLog();                    // button 11
    void mimeEncode();
    void mimeDecode();

private:
    std::vector<std::string> listed() const;
    void mergeFix();
    void mergePiecesListed(std::vector<std::string> pieces);

    BrowserHost& browser_;
    DropWindow& centre_;

public:
    // The list drop window's list and its " XXX" mark, taken by their design names.
    QListWidget* lstDrop = nullptr;
    ui::Label* lblDropMerge = nullptr;
};

}  // namespace kvml
