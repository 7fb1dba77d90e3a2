#include "fileops/copy_engine.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <vector>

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
    // A copy's destructor would reset the pointer while the engine was still working.
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    CopyHost& host_;
};

}  // namespace

InsertDisk insertDiskPrompt(CopyHost& host, std::string_view file) {
    std::string found;
    // A lookup that raises leaves found empty, just as a missing file does, so both lead to the
    // question.
    basic::resumeNext([&] { found = dos::dir(file); });
    if (!found.empty()) return InsertDisk::Present;
    host.beep();
    if (basic::MsgBox("Please insert another disk.", basic::kOkCancel + basic::kExclamation, "Disk full") ==
        basic::Button::Cancel) {
        // The call may return, so Cancelled tells the caller to stop as well.
        host.endApplication();
        return InsertDisk::Cancelled;
    }
    return InsertDisk::Inserted;
}

CopyEngine::CopyEngine(CopyHost& host, InstallFunction install)
    : host_(host), install_(std::move(install)), ownInstall_(!install_) {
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
    ended_ = false;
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
    if (insertDiskPrompt(host_, from + "kvm.exe") == InsertDisk::Cancelled) {
        ended_ = true;
        return false;
    }
    return done(install());
}

void CopyEngine::copyMany(std::span<const CopyRequest> files,
                          const std::function<bool(std::size_t, CopyOutcome)>& each) {
    // A batch runs this long at most (a tick of the progress window's wait), so that the window
    // shows the files' lines and counts their bytes often enough to look as it does for one copy
    // after another.
    constexpr auto kBatch = std::chrono::milliseconds(25);
    std::vector<winapi::InstallItem> items;
    items.reserve(files.size());
    for (const CopyRequest& f : files)
        items.push_back({f.sourceDirectory, f.destinationDirectory, f.sourceName, f.destinationName});
    winapi::InstallRun run;
    std::size_t next = 0;
    // After batches that copied nothing one after another (their first files were no plain new
    // copies), the files after go straight through copy(), more of them each time, so that a list
    // of such files does not pay for batches that do nothing.
    std::size_t straightUntil = 0;
    std::size_t straight = 1;
    while (next < files.size()) {
        cancelled_ = false;
        // A cancel that came between two files stops the copying before the next.
        if (host_.cancelRequested()) {
            cancelled_ = true;
            each(next, CopyOutcome::Cancelled);
            return;
        }
        if (ownInstall_ && next >= straightUntil) {
            winapi::InstallRunResult r;
            r.stop = winapi::InstallRunResult::Stop::Other;
            bool cancelSeen = false;
            {
                const BusyPointer busy(host_);
                CopyTicket ticket;
                winapi::InstallRunOptions options;
                options.cancel = &ticket.cancel;
                options.progress = [&ticket](std::int64_t written) {
                    ticket.written.store(written, std::memory_order_relaxed);
                };
                const std::span<const winapi::InstallItem> rest = std::span(items).subspan(next);
                host_.whileCopying(ticket, [&] {
                    options.until = std::chrono::steady_clock::now() + kBatch;
                    try {
                        r = run.copyNew(rest, options);
                    } catch (...) {
                        // What escapes the quick way goes the careful way, as if it had not been tried.
                        r.stop = winapi::InstallRunResult::Stop::Other;
                    }
                });
                cancelSeen = ticket.cancel.load();
            }
            for (const std::int64_t bytes : r.bytes) {
                const CopyRequest& f = files[next];
                basic::resumeNext([&] {
                    host_.showCopyFiles(dos::withBackslash(f.sourceDirectory) + f.sourceName,
                                        dos::withBackslash(f.destinationDirectory) + f.destinationName);
                });
                basic::resumeNext([&] { host_.copyWritten(bytes); });
                if (!each(next++, CopyOutcome::Copied)) return;
            }
            if (next == files.size()) return;
            if (r.stop == winapi::InstallRunResult::Stop::Cancelled || cancelSeen) {
                cancelled_ = true;
                each(next, CopyOutcome::Cancelled);
                return;
            }
            if (r.bytes.empty()) {
                // The file the batch stopped at goes through copy(), and after a run of such
                // misses a few more files too.
                straightUntil = next + straight;
                straight = std::min<std::size_t>(straight * 2, 64);
            } else {
                straight = 1;
                if (r.stop != winapi::InstallRunResult::Stop::Time) straightUntil = next + 1;
            }
            continue;
        }
        const CopyRequest& f = files[next];
        const bool copied = copy(f.sourceDirectory, f.destinationDirectory, f.sourceName, f.destinationName);
        // A failure while the user cancels is the cancel's.
        if (!copied && host_.cancelRequested()) cancelled_ = true;
        const CopyOutcome outcome = copied       ? CopyOutcome::Copied
                                    : cancelled_ ? CopyOutcome::Cancelled
                                                 : CopyOutcome::Failed;
        if (!each(next++, outcome) || outcome == CopyOutcome::Cancelled) return;
    }
}

}  // namespace kvml
