// The program's windows and the parts of its main window, every feature's: what main.cpp, the
// tests and the benchmarks that run the whole program install into their Forms.
#pragma once

#include <memory>
#include <vector>

namespace kvml {

class Forms;
class FramePart;
class MainFrame;

// Adds every kind of window of the program, the main window with its parts among them.
void installProgram(Forms& forms);

// Builds the parts of the main window `frame`, in order.
void installMainParts(MainFrame& frame, std::vector<std::unique_ptr<FramePart>>& parts);

}  // namespace kvml
