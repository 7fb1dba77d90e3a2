#include "fileops/copy_engine.h"

#include <cerrno>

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
                      std::string_view sourceName, std::string_view destinationName,
                      const winapi::InstallOptions& options) {
            return winapi::installFile(sourceDirectory, destinationDirectory, sourceName, destinationName, options);
        };
}

winapi::InstallResult CopyEngine::install(std::string_view sourceDirectory, std::string_view destinationDirectory,
                                          std::string_view sourceName, std::string_view destinationName) {
    CopyTicket ticket;
    winapi::InstallOptions options;
    options.cancel = &ticket.cancel;
    options.progress = [&ticket](std::int64_t written) { ticket.written.store(written, std::memory_order_relaxed); };
    winapi::InstallResult r;
    host_.whileCopying(ticket, [&] {
        try {
            r = install_(sourceDirectory, destinationDirectory, sourceName, destinationName, options);
        } catch (...) {
            // A failure that escapes the copy is a copy that did not happen.
            r = {winapi::kInstallCannotCreate, EIO};
        }
    });
    return r;
}

bool CopyEngine::copy(std::string_view sourceDirectory, std::string_view destinationDirectory,
                      std::string_view sourceName, std::string_view destinationName) {
    const BusyPointer busy(host_);
    cancelled_ = false;
    const std::string from = dos::withBackslash(sourceDirectory);
    const std::string to = dos::withBackslash(destinationDirectory);
    const std::string source = from + std::string(sourceName);
    basic::resumeNext([&] { host_.showCopyFiles(source, to + std::string(destinationName)); });

    // The install copy opens the source before it writes anything: a source it cannot open is the
    // file that could not be located, as a look of its own would have found.
    const auto couldNotLocate = [&] {
        basic::MsgBox("Error occurred while attempting to copy file.  Could not locate file: \"" + source + "\"",
                      basic::kInformation, "SETUP");
        return false;
    };
    auto install = [&] { return this->install(from, to, sourceName, destinationName); };
    // A cancelled copy leaves the destination as it was, and says nothing of its own.
    auto done = [&](const winapi::InstallResult& r) {
        cancelled_ = (r.flags & winapi::kInstallCancelled) != 0;
        if (r.ok()) basic::resumeNext([&] { host_.copyWritten(r.bytesWritten); });
        return r.ok();
    };
    winapi::InstallResult r = install();
    if (r.flags & winapi::kInstallSourceUnopened) return couldNotLocate();
    if (r.flags & winapi::kInstallRetry) r = install();
    if (r.flags & winapi::kInstallSourceUnopened) return couldNotLocate();
    if (r.ok() || (r.flags & winapi::kInstallCancelled)) return done(r);
    if (r.flags & winapi::kInstallFileInUse) {
        basic::MsgBox(std::string(destinationName) + " is in use. Please close all applications and re-attempt Setup.");
        return false;
    }
    if (insertDiskPrompt(host_, from + "kvm.exe") == InsertDisk::Cancelled) return false;
    return done(install());
}

}  // namespace kvml
