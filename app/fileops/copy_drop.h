// Copying and moving by dragging a browser entry onto the target directory list (Dir1). The
// mode is the caption of the label beside the list, "Move to.." or "Copy to.."; its first letter
// decides, and clicking the label toggles it.
#pragma once

#include <string>
#include <string_view>

namespace kvml {

class BrowserHost;
class CopyEngine;

inline constexpr std::string_view kMoveToCaption = "Move to..";
inline constexpr std::string_view kCopyToCaption = "Copy to..";

// The caption after a click on the mode label.
std::string toggledModeCaption(std::string_view caption);

// A drop of `entry` onto the target list showing `targetPath`, in the mode `modeCaption`
// (errors are ignored unless a message is named):
// - a directory entry shows "dir" and nothing more;
// - "M": a target on another drive than the directory list's shows the same-drive message and
//   moves nothing; otherwise the entry is renamed into the target (an existing name there is not
//   replaced) and the browser refreshed;
// - "C": the pointer shows the up arrow while the copy engine copies the entry from the
//   directory list's path to the target under the same name; a failure shows "  Error copying "
//   + entry + ". File could not be copied.".
// Any other mode letter does nothing.
void dropOnTargetList(BrowserHost& host, CopyEngine& engine, const std::string& entry, const std::string& targetPath,
                      std::string_view modeCaption);

}  // namespace kvml
