// The hyperlink search window (WinSeek) as the links part opens it: modal, searching below a
// directory.
#pragma once

#include <QString>

namespace kvml {

class LinkSearch {
public:
    virtual ~LinkSearch() = default;

    // Shows the search window, modal, with `directory` as the directory it searches.
    virtual void showLinkSearch(const QString& directory) = 0;
};

}  // namespace kvml
