// Starting another program by command line, as Basic's Shell does. Callers use Shell; it goes to the
// process-wide current `ProgramStarter`, which the program sets at start (the host program starter)
// and tests replace (a recorder), so that nothing in a test starts a real program unless that is what
// the test is about. Single-threaded, like the dialogs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace basic {

// The window a started program asks for, numbered as in Basic.
enum class WindowStyle { Hidden = 0, Normal = 1, Minimized = 2, Maximized = 3, NormalNoFocus = 4, MinimizedNoFocus = 6 };

// Basic's error for a program that cannot be started.
inline constexpr int kFileNotFound = 53;

struct ShellResult {
    std::int64_t taskId = 0; // above 0 when the program was started
    int error = 0;           // 0, or kFileNotFound when the program could not be started
    std::string errorText;   // "" or "File not found"

    bool started() const { return error == 0; }
};

// The contract of an implementation:
// - `commandLine` is what the caller built, such as "notepad " + file or program directory +
//   "\kvorb.exe " + archive: a program and its arguments, with DOS paths. It is never handed to a
//   shell. The implementation takes the program and its arguments apart, maps DOS paths to host
//   paths and old program names to host programs, and starts the program with the process's current
//   directory as its working directory.
// - A word in double quotes that stands alone (a blank or the line's end after its closing quote),
//   with each double quote inside it doubled, is one argument exactly as it stands between the
//   quotes: ShellWord makes such words. Callers append every name they pass on this way, so that
//   no name can split into several arguments or join the words around it.
// - It returns as soon as the program is running and never waits for it to end; a program that has
//   ended leaves nothing behind (no zombie process).
// - `style` is what the program is asked to show; a host that cannot honour it starts the program
//   all the same.
// - It never throws. Any program that cannot be started (an empty command line, a program that is
//   missing or not executable, a mapping to a host program that is not installed) gives error
//   kFileNotFound with the text "File not found".
class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    virtual ShellResult Start(std::string_view commandLine, WindowStyle style) = 0;
};

ShellResult Shell(std::string_view commandLine, WindowStyle style);

// A name as one word of a command line, whatever it holds (blanks, double quotes, a leading "-",
// a line feed): in double quotes, each double quote inside doubled ("munpack " + ShellWord(name)).
std::string ShellWord(std::string_view name);

// The current implementation. Starting a program while none is set throws std::logic_error.
ProgramStarter& CurrentProgramStarter();
void SetCurrentProgramStarter(ProgramStarter* starter);

// Makes `starter` current for its lifetime and then restores the one before.
class ScopedProgramStarter {
public:
    explicit ScopedProgramStarter(ProgramStarter& starter);
    ~ScopedProgramStarter();
    ScopedProgramStarter(const ScopedProgramStarter&) = delete;
    ScopedProgramStarter& operator=(const ScopedProgramStarter&) = delete;

private:
    ProgramStarter* previous_;
};

} // namespace basic
