// Temporary files left behind by a writer that was killed before it could rename or remove them.
// Our writers put their process id into each temporary name, so that a later writer can tell an
// abandoned file from one that a running process is still writing.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace basic {

// The process id that `digits` spells: 1 to 10 decimal digits, above 0 and within pid_t.
std::optional<pid_t> processIdOf(std::string_view digits);

// Whether the process that wrote a file whose status last changed at `changed` has ended: no
// process has its id any more, it is a zombie, or the process with that id started after that
// change, so the id has been reused. (The change time, unlike the modification time, cannot be
// set back by a writer that gives its file a member's date.) When the start of a process that
// exists cannot be read from /proc, its file is taken to be still in the writing.
bool writerHasEnded(pid_t pid, std::time_t changed);

// The writer's process id when `name` is a temporary name of ours, nothing for any other name.
using TemporaryWriter = std::function<std::optional<pid_t>(std::string_view name)>;

// Removes from the directory open at `directoryFd` every regular file (never a link or a
// directory) whose name `writerOf` takes for one of ours and whose writer has ended. Failures
// are ignored: the files are only clutter.
void removeStaleTemporaries(int directoryFd, const TemporaryWriter& writerOf);
void removeStaleTemporaries(const std::filesystem::path& directory, const TemporaryWriter& writerOf);

}  // namespace basic
