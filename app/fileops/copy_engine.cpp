#include "fileops/copy_engine.h"

#include "basic/dialogs.h"
#include "basic/file_channels.h"
#include "basic/on_error.h"
#include "dos/dir_search.h"
#include "dos/error.h"
#include "dos/path_rules.h"
#include "fileops/file_ops_support.h"

namespace kvml {
namespace {

// The hourglass for as long as the engine works.
class BusyPointer {
public:
    explicit BusyPointer(CopyHost& host) : host_(host) {
        basic::resumeNext([&] { host_.setMousePointer(MousePointer::Hourglass); });
    }
    ~BusyPointer() {
        try {
            host_.setMousePointer(MousePointer::Default);
        } catch (...) {
            // A destructor lets nothing out; the pointer is only a look.
        }
    }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    CopyHost& host_;
};

bool openableForReading(const std::string& path) {
    basic::FileTable& files = basic::files();
    int channel = 0;
    const bool opened = basic::resumeNext([&] {
        channel = files.freeFile();
        files.open(path, basic::OpenMode::Input, channel);
    });
    if (channel > 0) basic::resumeNext([&] { files.close(channel); });
    return opened;
}

}  // namespace

InsertDisk insertDiskPrompt(CopyHost& host, std::string_view file) {
    std::string found;
    basic::resumeNext([&] { found = dos::dir(file); });
    if (!found.empty()) return InsertDisk::Present;
    host.beep();
    if (basic::MsgBox("Please insert another disk.", basic::kOkCancel + basic::kExclamation, "Disk full") ==
        basic::Button::Cancel) {
        host.endApplication();
        return InsertDisk::Cancelled;
    }
    return InsertDisk::Inserted;
}

CopyEngine::CopyEngine(CopyHost& host, InstallFunction install) : host_(host), install_(std::move(install)) {
    if (!install_)
        install_ = [](std::string_view sourceDirectory, std::string_view destinationDirectory,
                      std::string_view sourceName, std::string_view destinationName) {
            return winapi::installFile(sourceDirectory, destinationDirectory, sourceName, destinationName);
        };
}

bool CopyEngine::copy(std::string_view sourceDirectory, std::string_view destinationDirectory,
                      std::string_view sourceName, std::string_view destinationName) {
    const BusyPointer busy(host_);
    const std::string from = dos::withBackslash(sourceDirectory);
    const std::string to = dos::withBackslash(destinationDirectory);
    const std::string source = from + std::string(sourceName);
    basic::resumeNext([&] { host_.showCopyFiles(source, to + std::string(destinationName)); });

    if (!openableForReading(source)) {
        basic::MsgBox("Error occurred while attempting to copy file.  Could not locate file: \"" + source + "\"",
                      basic::kInformation, "SETUP");
        return false;
    }

    auto install = [&] { return install_(from, to, sourceName, destinationName); };
    winapi::InstallResult r = install();
    if (r.flags & winapi::kInstallRetry) r = install();
    if (r.ok()) return true;
    if (r.flags & winapi::kInstallFileInUse) {
        basic::MsgBox(std::string(destinationName) + " is in use. Please close all applications and re-attempt Setup.");
        return false;
    }
    if (insertDiskPrompt(host_, from + "kvm.exe") == InsertDisk::Cancelled) return false;
    return install().ok();
}

}  // namespace kvml
