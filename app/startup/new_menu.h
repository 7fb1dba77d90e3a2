// Choosing an item of the New menu: create the item's file (under the home directory) and open
// it, or edit the menu's own file.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace kvml {

class Application;

// The main window's open routine for a file, by its extension.
using OpenFileRoutine = std::function<void(const std::string& path)>;

// New menu item k (an index into the New-menu table):
// - "&Edit New menu items": shows the message about changes taking effect after a restart, then
//   starts "notepad " + program directory + "\newmenu.dat"; errors ignored.
// - any other: the entry's text before its first "^" (the whole entry without one) is the file.
//   It is opened for appending and closed, which creates it empty and leaves an existing file as
//   it is; when that fails (a missing directory) nothing more happens. A name ending in "bmp" (any
//   case) starts "pbrush " + path; any other goes to openFile (nothing when it is empty).
// The separator and an index past the table do nothing.
void newMenuClick(Application& app, std::size_t item, const OpenFileRoutine& openFile);

}  // namespace kvml
