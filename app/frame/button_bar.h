// The button bar of the browser page as the other parts see it: each part binds the command of
// its buttons, and what a drop on a button does.
#pragma once

#include <functional>
#include <string>

namespace kvml {

class ButtonBar {
public:
    virtual ~ButtonBar() = default;

    // A left release on button `index` runs `command`, in place of any earlier binding.
    virtual void bindButton(int index, std::function<void()> command) = 0;
    // A drop of `entry` on button `index` runs `drop`.
    virtual void bindButtonDrop(int index, std::function<void(const std::string& entry)> drop) = 0;
};

}  // namespace kvml
