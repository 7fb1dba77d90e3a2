// The main window's menu bar as data: every menu and item in order, with its design name.
#pragma once

#include <span>

#include "ui/menu_table.h"

namespace kvml {

std::span<const ui::MenuSpec> mainMenus();

}  // namespace kvml
