// Where a movie's pictures go: a window registers a target and receives a handle, and the command
// "window ALIAS handle H" sends that movie's pictures to it. Pictures arrive on the media
// backend's streaming thread; a target copies what it needs and returns quickly.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mci {

// One picture: 32 bits a pixel in B, G, R, x byte order, rows without padding.
struct VideoFrame {
    int width = 0;
    int height = 0;
    std::shared_ptr<const std::vector<std::uint8_t>> pixels; // width * height * 4 bytes
};

class VideoTarget {
public:
    virtual ~VideoTarget() = default;
    virtual void Present(const VideoFrame& frame) = 0;
};

// Handles are above 0 and never used twice in a process. A target that has been destroyed
// simply receives nothing; Unregister makes the handle unknown to "window ... handle".
std::int64_t RegisterVideoTarget(std::weak_ptr<VideoTarget> target);
void UnregisterVideoTarget(std::int64_t handle);
std::weak_ptr<VideoTarget> FindVideoTarget(std::int64_t handle);

// The window a movie plays in when no "window ... handle" command names one, as the old
// interface opened a window of its own for it: the maker is called at the movie's open (on the
// thread that sends the commands) with the alias and the picture's size, and returns the handle
// of a registered target and the window's owner. The device keeps the owner until it closes or is
// given another window, and releases it on the commands' thread.
struct DefaultWindow {
    std::int64_t handle = 0;
    std::shared_ptr<void> owner;
};
using DefaultWindowMaker = std::function<DefaultWindow(const std::string& alias, int width, int height)>;
// Without a maker (the default) a movie without a window plays with its pictures unseen.
void SetDefaultWindowMaker(DefaultWindowMaker maker);
const DefaultWindowMaker& CurrentDefaultWindowMaker();

} // namespace mci
