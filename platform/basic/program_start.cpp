/*
 * Sends each Shell call to the starter held in one file-wide pointer, which is borrowed and never
 * deleted here, so a starter must outlive its time as the current one.
 */
#include "basic/program_start.h"

#include <stdexcept>

namespace basic {
namespace {

ProgramStarter* current = nullptr;

} // namespace

ShellResult Shell(std::string_view commandLine, WindowStyle style) {
    return CurrentProgramStarter().Start(commandLine, style);
}

std::string ShellWord(std::string_view name) {
    std::string word = "\"";
    for (const char c : name) {
        word += c;
        // The name a"b becomes "a""b", and an empty name becomes "".
        if (c == '"') word += '"';
    }
    return word + '"';
}

ProgramStarter& CurrentProgramStarter() {
    if (current == nullptr)
        throw std::logic_error("no program starter is set");
    return *current;
}

void SetCurrentProgramStarter(ProgramStarter* starter) { current = starter; }

// Nested scopes must end in reverse order, since each puts back the pointer it found.
ScopedProgramStarter::ScopedProgramStarter(ProgramStarter& starter) : previous_(current) { current = &starter; }

ScopedProgramStarter::~ScopedProgramStarter() { current = previous_; }

} // namespace basic
