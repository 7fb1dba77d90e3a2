// GetFreeSystemResources: how much room is left in the fixed pools that new windows, files and
// programs are taken from. Windows counted its two small window and drawing heaps; the host's
// comparable pools are the limits below, and the figure is the free share of the fullest.
#pragma once

namespace winapi {

// The free share of each pool in whole percent, rounded down; 100 for a pool without a limit
// or whose figures cannot be read.
struct ResourceShares {
    int fileHandles = 100;    // this process's open files against its limit (RLIMIT_NOFILE)
    int userProcesses = 100;  // the user's processes and threads against RLIMIT_NPROC (none for root)
    int controlGroup = 100;   // tasks of the control groups this process runs in against pids.max
    int systemTasks = 100;    // the system's tasks against its task table (threads-max, pid_max)
};

ResourceShares resourceShares();

// The lowest of the shares, 0 to 100.
int getFreeSystemResources();

}  // namespace winapi
