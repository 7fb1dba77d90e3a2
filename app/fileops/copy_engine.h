// The copy engine: one file from a source directory to a destination directory, shown in the
// progress window, with the insert-disk prompt when the copy fails for want of room. Used by the
// copy drop, the grab bag and the current list's "Copy list files".
//
//   CopyEngine engine(host);               // host: the main window (pointer, progress, beep, end)
//   if (!engine.copy("C:\\DOCS", "A:\\", "report.doc", "report.doc")) ...
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "frame/copy_service.h"
#include "winapi/install_copy.h"

namespace kvml {

// The mouse pointer's shapes, numbered as the window system numbers them.
enum class MousePointer { Default = 0, UpArrow = 10, Hourglass = 11 };

// One copy's bytes as they move: the thread that copies counts the bytes written, the windows may
// ask it to stop.
struct CopyTicket {
    std::atomic<bool> cancel{false};
    std::atomic<std::int64_t> written{0};
};

// What the engine needs of the windows.
class CopyHost {
public:
    virtual ~CopyHost() = default;
    virtual void setMousePointer(MousePointer shape) = 0;
    // The progress window's two lines (StatusDlg::SetFiles): the window writes "Source file: " and
    // "Destination file: ", characters 10 and 13 and the path in capitals, and repaints both.
    virtual void showCopyFiles(const std::string& source, const std::string& destination) = 0;
    virtual void beep() = 0;
    // Ends the application at once: every window closes.
    virtual void endApplication() = 0;
    // Runs `work`, which moves one file's bytes, and returns when it is done. A host with windows
    // runs it on a worker thread and keeps the windows painting and answering meanwhile (showing
    // `ticket`'s bytes, setting its cancel when the user asks); by default it runs right here.
    virtual void whileCopying(CopyTicket& ticket, const std::function<void()>& work) {
        (void)ticket;
        work();
    }
    // A copy is complete: the bytes it wrote (the progress window counts them).
    virtual void copyWritten(std::int64_t bytes) { (void)bytes; }
    // The user has asked the copying to stop (the progress window's Cancel).
    virtual bool cancelRequested() const { return false; }
};

// The install copy (winapi/install_copy.h) as the engine calls it: source directory, destination
// directory, source name, destination name.
// The options carry the ticket's cancel and progress.
using InstallFunction = std::function<winapi::InstallResult(std::string_view, std::string_view, std::string_view,
                                                            std::string_view, const winapi::InstallOptions&)>;

// The insert-disk prompt, for the file to look for. When the file is there it returns Present at
// once. Otherwise (it is missing, or looking fails) it beeps and asks "Please insert another
// disk." (OK and Cancel, exclamation) titled "Disk full", once: OK gives Inserted without looking
// again; Cancel ends the application and gives Cancelled.
enum class InsertDisk { Present, Inserted, Cancelled };
InsertDisk insertDiskPrompt(CopyHost& host, std::string_view file);

class CopyEngine {
public:
    // `install` defaults to winapi::installFile.
    explicit CopyEngine(CopyHost& host, InstallFunction install = {});

    // Copies sourceDirectory\sourceName to destinationDirectory\destinationName (DOS paths; a
    // "\" is added to a directory that lacks one) and says whether the destination now holds it:
    // 1. The pointer shows the hourglass; the progress window shows both paths.
    // 2. A source that cannot be opened for reading shows "Error occurred while attempting to
    //    copy file.  Could not locate file: " and the path in double quotes (information mark,
    //    titled "SETUP"): false.
    // 3. The install copy; a passing failure (retry) is copied again once.
    // 4. A destination in use shows destination name + " is in use. Please close all applications
    //    and re-attempt Setup.": false.
    // 5. Any other failure (a full disk first of all) runs the insert-disk prompt for the source
    //    directory + "kvm.exe"; unless that ends the application the copy is made once more, and
    //    its outcome is the result.
    // The bytes move inside the host's whileCopying(); every message and the insert-disk prompt come
    // on the caller's thread, after the bytes. A copy the user cancelled is false with no message:
    // the destination is as it was (cancelled() tells). A complete copy reports the bytes it wrote
    // (copyWritten). The pointer is back to the default when it returns. Never raises.
    bool copy(std::string_view sourceDirectory, std::string_view destinationDirectory, std::string_view sourceName,
              std::string_view destinationName);

    // Copies the files in order, each as copy() copies it, and after each calls `each` with its
    // index and outcome (on the caller's thread); `each` returns false to stop. The plain new
    // copies (see winapi::InstallRun) move on the host's whileCopying() a batch at a time, for a
    // few milliseconds each; after a batch the progress window shows each file's lines and counts
    // its bytes in order, as copy() would have. Any other file goes through copy(). A cancel stops
    // the batch (the file it is copying is left as it was); the first file not copied for it is
    // reported Cancelled, and the call ends: one that fails while the user cancels is Cancelled
    // too, and no file is begun once the host says the user has cancelled.
    void copyMany(std::span<const CopyRequest> files, const std::function<bool(std::size_t, CopyOutcome)>& each);

    CopyHost& host() { return host_; }
    // The last copy stopped because the user cancelled it.
    bool cancelled() const { return cancelled_; }
    // The last copy ended the application: the user chose Cancel at the insert-disk prompt, and
    // nothing more is to be said.
    bool ended() const { return ended_; }

private:
    winapi::InstallResult install(std::string_view sourceDirectory, std::string_view destinationDirectory,
                                  std::string_view sourceName, std::string_view destinationName);
    bool cancelled_ = false;
    bool ended_ = false;
    CopyHost& host_;
    InstallFunction install_;
    bool ownInstall_ = false;  // install_ is winapi::installFile, so that InstallRun may stand in for it
};

}  // namespace kvml
