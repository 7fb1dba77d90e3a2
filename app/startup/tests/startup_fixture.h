// Test fixture: drives C: and D: on a scratch tree (C:\ current), C:\WINDOWS as the Windows
// directory, a scripted user that records every box and program start, and a fresh application.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "basic/scripted_session.h"
#include "startup/application.h"
#include "temp_drives.h"

namespace kvml::testing {

inline constexpr const char* kWindows = "C:\\WINDOWS";
inline constexpr const char* kProgram = "C:\\Kvprog\\System";

class Startup : public dos::testing::TempDrives {
protected:
    void SetUp() override {
        TempDrives::SetUp();
        std::filesystem::create_directories(windows());
    }

    void TearDown() override {
        EXPECT_EQ(script.problems(), std::vector<std::string>{});
        TempDrives::TearDown();
    }

    std::filesystem::path windows() const { return c / "WINDOWS"; }
    std::filesystem::path program() const { return c / "Kvprog" / "System"; }

    // The program directory exists and is the application's, as after a start with KVML.ini.
    void useProgramDirectory() {
        std::filesystem::create_directories(program());
        app.programDirectory = kProgram;
        app.homeDirectory = "C:\\Kvprog";
    }

    // The number of entries in a host directory.
    static std::size_t entriesIn(const std::filesystem::path& dir) {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
        return n;
    }

    basic::ScriptedSession script;
    basic::ScopedScript installed{script};
    Application app;
};

}  // namespace kvml::testing
