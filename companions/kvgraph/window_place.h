// Where a chart window opens: centred on the screen, and each chart open at the same time one step
// further down and to the right, so that two charts started one after the other do not cover each
// other exactly. The charts are separate processes; they share a small record of which of them
// holds which step.
#pragma once

#include <sys/types.h>

#include <filesystem>

#include <QPoint>
#include <QRect>
#include <QSize>

namespace kvgraph {

// The lowest step not held by a running chart, recorded as held by `pid` in `directory`
// (kvgraph-windows there; a lock file beside it keeps two starts from taking the same step).
// Steps of processes that have ended are free again. 0 when the record cannot be kept.
int takeWindowStep(const std::filesystem::path& directory, pid_t pid);

// The directory of that record: the user's runtime directory ($XDG_RUNTIME_DIR); empty when
// there is none.
std::filesystem::path windowStepDirectory();

// The top-left corner of a window of `size` at `step` on a screen whose free area is `screen`:
// centred, moved 24 pixels down and right for each step, starting again from the centre when a
// step would leave the screen.
QPoint windowPosition(const QRect& screen, const QSize& size, int step);

}  // namespace kvgraph
