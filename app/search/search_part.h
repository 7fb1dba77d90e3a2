// The search's part of the main window: it owns the search window and opens it for the links
// part (Setup > "Auto-add Hyperlinks to Current Directory").
#pragma once

#include "frame/frame_part.h"
#include "frame/link_search.h"

namespace kvml {

class Forms;

class SearchPart : public FramePart, public LinkSearch {
public:
    explicit SearchPart(MainFrame& frame) : FramePart(frame) {}

    static void addWindows(Forms& forms);

    // LinkSearch
    void showLinkSearch(const QString& directory) override;
};

}  // namespace kvml
