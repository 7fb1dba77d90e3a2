// A message box that a browser command asks its window to show (through basic::MsgBox).
#pragma once

#include <optional>
#include <string>

namespace kvml::browser {

struct Notice {
    std::string text;
    int style = 0;                     // 0: OK only
    std::optional<std::string> title;  // nothing: the application title
    friend bool operator==(const Notice&, const Notice&) = default;
};

}  // namespace kvml::browser
