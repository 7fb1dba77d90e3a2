// The progress window of copies (StatusDlg) as the parts drive it.
#pragma once

#include <cstdint>
#include <string>

namespace kvml {

class ProgressWindow {
public:
    virtual ~ProgressWindow() = default;

    // Loads and shows the progress window with its caption and the total it counts up to.
    virtual void openProgress(const std::string& caption, std::int64_t totalBytes) = 0;
    // Whether it is up: the user or the copy may have closed it since it opened.
    virtual bool progressShown() const = 0;
    // The file being copied; nothing when it is not up.
    virtual void progressFiles(const std::string& source, const std::string& destination) = 0;
    // Counts the bytes of the file just copied and redraws the bar; nothing when it is not up.
    virtual void progressUpdate(std::int64_t bytes) = 0;
    // Unloads it; nothing when it is not up.
    virtual void closeProgress() = 0;
    // The bytes of the file being copied written so far, shown on the bar but not counted; nothing
    // when it is not up.
    virtual void progressWriting(std::int64_t bytes) { (void)bytes; }
    // The user pressed its Cancel button since it opened (false when it is not up).
    virtual bool progressCancelled() const { return false; }
};

// Our own word after a cancelled copy: how many of how many files were copied.
inline std::string copyCancelledText(long long copied, long long total) {
    return "   Copying was cancelled. " + std::to_string(copied) + " of " + std::to_string(total) +
           (total == 1 ? " file was copied." : " files were copied.");
}

}  // namespace kvml
