// Test fixture for the file operations: the start-up fixture's drives, scripted user and
// application, with the program directory in place and C:\Docs as the browsed directory, and
// recording stand-ins for the main window and the subsystems a file is handed to.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "dos/current_dir.h"
#include "dos/error.h"
#include "fileops/copy_engine.h"
#include "fileops/open_routine.h"
#include "frame/browser_host.h"
#include "frame/open_registry.h"
#include "startup_fixture.h"

namespace kvml::testing {

// The main window as the operations see it: its texts are plain members, and every change they
// make is logged. Setting the directory list's path makes it current, as the real list does.
class RecordingBrowser : public BrowserHost {
public:
    std::string selected;
    std::string box;
    std::string first;
    std::string dirList = "C:\\Docs";
    std::int64_t hiddenFiles = 0;
    std::vector<std::string> log;

    std::string selectedEntry() const override { return selected; }
    std::string fileNameBox() const override { return box; }
    void setFileNameBox(const std::string& text) override {
        box = text;
        log.push_back("box=" + text);
    }
    std::string firstRow() const override { return first; }
    std::string directoryListPath() const override { return dirList; }
    void setDirectoryListPath(const std::string& path) override {
        log.push_back("dir " + path);
        dos::chDir(path);
        dos::chDrive(path);
        dirList = dos::curDir();
    }
    void setDriveList(const std::string& path) override { log.push_back("drive " + path); }
    void showDirectoryCaption(const std::string& path) override { log.push_back("caption " + path); }
    void hideOpenPreview() override { log.push_back("hide preview"); }
    void hideBrokenHeart() override { log.push_back("hide heart"); }
    void browserRefresh() override {
        log.push_back("refresh");
        first.clear();  // the special views are gone
    }
    std::int64_t hiddenFileCount() const override { return hiddenFiles; }
    void deselectRows(int rows) override { log.push_back("deselect " + std::to_string(rows)); }
    void entryErased(const std::string& entry) override { log.push_back("erased " + entry); }
};

// The subsystems: every hand-off is logged; recordOpened raises `recordError` when it is set.
class RecordingSubsystems {
public:
    std::vector<std::string> log;
    int recordError = 0;
    OpenRegistry openers;

    RecordingSubsystems() {
        openers.add(OpenKind::Record, [this](const OpenRequest& r) {
            log.push_back("record " + r.file + (r.specialView ? " (special)" : ""));
            if (recordError != 0) throw dos::BasicError(recordError);
        });
        const auto logs = [this](OpenKind kind, std::string what, bool withExt = false) {
            openers.add(kind, [this, what, withExt](const OpenRequest& r) {
                log.push_back(what + " " + r.file + (withExt ? " " + r.ext : ""));
            });
        };
        logs(OpenKind::SavedList, "saved list");
        logs(OpenKind::SingleFileArchive, "x-file", true);
        logs(OpenKind::Movie, "movie");
        logs(OpenKind::Sequencer, "sequencer");
        logs(OpenKind::WaveAudio, "wave");
        logs(OpenKind::Archive, "archive");
        logs(kLibarchiveArchive, "viewer");
        logs(OpenKind::Picture, "picture");
        logs(OpenKind::ReaderUnpack, "unpack");
        logs(OpenKind::Reader, "reader");
    }
    operator const OpenRegistry&() const { return openers; }
};

class RecordingCopyHost : public CopyHost {
public:
    std::vector<std::string> log;
    void setMousePointer(MousePointer shape) override {
        log.push_back("pointer " + std::to_string(static_cast<int>(shape)));
    }
    void showCopyFiles(const std::string& source, const std::string& destination) override {
        log.push_back(source + " -> " + destination);
    }
    void beep() override { log.push_back("beep"); }
    void endApplication() override { log.push_back("end"); }
};

class FileOps : public Startup {
protected:
    void SetUp() override {
        Startup::SetUp();
        useProgramDirectory();
        std::filesystem::create_directories(c / "Docs");
        dos::chDir("C:\\Docs");
    }

    std::filesystem::path docs() const { return c / "Docs"; }

    // The texts of the message boxes shown so far.
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const auto& box : script.messageBoxes()) texts.push_back(box.text);
        return texts;
    }

    // The command lines started so far.
    std::vector<std::string> started() const {
        std::vector<std::string> lines;
        for (const auto& start : script.starts()) lines.push_back(start.commandLine);
        return lines;
    }

    RecordingBrowser browser;
    RecordingSubsystems subsystems;
    RecordingCopyHost copyHost;
};

using Lines = std::vector<std::string>;

}  // namespace kvml::testing
