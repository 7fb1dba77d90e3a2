// The reader's quick view as other parts use it: the start of a file in the reader window.
#pragma once

#include <string>

namespace kvml {

class QuickView {
public:
    virtual ~QuickView() = default;

    // The reader window with the first 1000 bytes of `file` and the file's name as its caption;
    // a directory entry ("\NAME") does nothing.
    virtual void quickView(const std::string& file) = 0;
};

}  // namespace kvml
