// Sequences that go on after an error, statement by statement, as the start stages and the
// setup commands do. Internal to kvml_startup.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "basic/on_error.h"
#include "dos/current_dir.h"
#include "dos/error.h"

namespace kvml::detail {

// The main start stage's handler: 52, 53 and 62 pass silently, 76 says that the setup files were
// not found, any other passes silently.
void onMainStageError(int number);

// Makes a directory current: its drive, then the directory on it; each of the two may fail on
// its own.
template <typename OnError>
void changeTo(std::string_view directory, OnError&& onError) {
    basic::resumeNext([&] { dos::chDrive(directory); }, onError);
    basic::resumeNext([&] { dos::chDir(directory); }, onError);
}
inline void changeTo(std::string_view directory) {
    changeTo(directory, [](int) {});
}

// A file in a directory: directory + "\" + name.
std::string fileIn(std::string_view directory, std::string_view name);

}  // namespace kvml::detail
