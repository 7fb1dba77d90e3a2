// The two start stages, KVML.ini and the program and home directories.
//
// KVML.ini lies in the Windows directory and holds one line: the program directory, which holds
// every setting, list and command file. Its parent is the home directory. The Windows directory
// is a DOS path without a trailing "\", as the platform reports it; the windows pass it in.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kvml {

class Application;

// The home directory of a program directory: the text before the last "\" found scanning
// backwards from the second-to-last character ("C:\Kvprog\System" and "C:\Kvprog\System\" give
// "C:\Kvprog"). Nothing when there is no such "\" ("C:\", "").
std::optional<std::string> homeDirectoryOf(std::string_view programDirectory);

// Sets the application's home directory from its program directory; leaves it as it was when
// homeDirectoryOf finds none.
void deriveHomeDirectory(Application& app);

// The title window's load, after it set its height and before it centres itself: changes to
// the parent of the current directory, then reads the program directory from KVML.ini and
// checks that it can be entered, coming back to the directory it started from. On error 53
// (no KVML.ini) it shows "   Cannot find the KVML.ini file..." titled "Not in your windows dir";
// other errors show nothing; after any error the program directory becomes the directory it
// came from and the next step runs.
void runTitleStage(Application& app, std::string_view windowsDirectory);

// The main window's load, after the window has sized and centred itself: reads KVML.ini again
// (failing that, shows the "I'm lost!" message and takes the Windows directory as the program
// directory), derives the home directory, calls pointTargetListAtRoot (the window sets its
// copy/move target directory list to "\", the root of the current drive), reads the setting
// files in the program directory (setting_files.h) and comes back to the directory it started
// from. Then the window applies mainWindowSetup(app) and shows itself.
// Errors outside the KVML.ini step: 52, 53 and 62 are ignored; 76 shows "   Setups files for
// this program were not found..." with an empty title; any other shows nothing. Each time the
// next statement runs, so one missing file leaves its setting at its default.
void runMainStage(Application& app, std::string_view windowsDirectory,
                  const std::function<void()>& pointTargetListAtRoot = {});

// Setup / "Create new &KVML.ini file": asks for the program directory and, unless the answer is
// empty or cancelled, writes it as KVML.ini's one line (CR LF) and makes it the program
// directory at once. The home directory stays until the next start. The current directory is
// the same afterwards. Errors writing the file are ignored.
void createKvmlIni(Application& app, std::string_view windowsDirectory);

}  // namespace kvml
