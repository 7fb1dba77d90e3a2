// The File menu's "&Open" submenu. Errors are ignored.
#pragma once

namespace kvml {

class Application;
class BrowserHost;
class OpenRegistry;

// Item 0 "&Open": the open routine. Item 1 "Open &text into Leafer window" (F3): the file-name
// box's text (nothing when it is empty), unpacked first when it ends in "txx" or "txc", shown
// in the reader window. Item 2 "Open file into &Notepad" (F4) starts "notepad " + the text, item
// 3 "Open file into &Write / Wordpad" (F5) "write " + the text. Afterwards the first 30 display
// rows are deselected. Another index does nothing.
void openMenuClick(int item, Application& app, BrowserHost& host, const OpenRegistry& openers);

// The rows deselected after an item of the submenu.
inline constexpr int kDisplayRows = 30;

}  // namespace kvml
