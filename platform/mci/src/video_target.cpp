/*
 * Keeps a process-wide table from integer handles to weakly held video targets, plus one
 * replaceable window-making callback. Registering yields a handle, lookup turns it back into a
 * weak pointer and unregistering drops the entry, with one mutex guarding all three.
 */
#include "mci/video_target.h"

#include <map>
#include <mutex>

namespace mci {

namespace {

struct Registry {
    std::mutex mutex;
    // The counter only goes up, so a stale handle finds nothing instead of a newer target.
    std::int64_t next = 1;
    std::map<std::int64_t, std::weak_ptr<VideoTarget>> targets;
};

Registry& registry() {
    static Registry r;
    return r;
}

} // namespace

std::int64_t RegisterVideoTarget(std::weak_ptr<VideoTarget> target) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const std::int64_t handle = r.next++;
    r.targets.emplace(handle, std::move(target));
    return handle;
}

void UnregisterVideoTarget(std::int64_t handle) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.targets.erase(handle);
}

std::weak_ptr<VideoTarget> FindVideoTarget(std::int64_t handle) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const auto it = r.targets.find(handle);
    return it == r.targets.end() ? std::weak_ptr<VideoTarget>() : it->second;
}

namespace {
DefaultWindowMaker& maker() {
    static DefaultWindowMaker m;
    return m;
}
} // namespace

void SetDefaultWindowMaker(DefaultWindowMaker m) { maker() = std::move(m); }
const DefaultWindowMaker& CurrentDefaultWindowMaker() { return maker(); }

} // namespace mci
