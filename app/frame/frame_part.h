// A part of the main window: the controls, layout and handlers of one area or one feature. The
// frame builds the parts in order (main_parts.cpp) and tells each when the window loads and
// when it is activated.
//
// Lifetime: a part outlives its controls' events. The controls belong to the window (Qt parent
// ownership, under the client area); the frame destroys the whole client area, with every
// control, before it destroys any part, so the last events a control sends while it goes (a
// hide, a focus change, a model's reset, its destroyed signal) still find their part. A part
// therefore never deletes the controls it built, and connects its handlers with one of its
// controls as the context object.
#pragma once

namespace kvml {

class MainFrame;

class FramePart {
public:
    explicit FramePart(MainFrame& frame) : frame_(frame) {}
    virtual ~FramePart() = default;
    FramePart(const FramePart&) = delete;
    FramePart& operator=(const FramePart&) = delete;

    // Before the start stage reads the settings.
    virtual void beforeStart() {}
    // Inside the start stage, once the program directory is known: the copy/move target list
    // goes to the root of the current drive.
    virtual void atStart() {}
    // After the start stage, in the order of the parts.
    virtual void load() {}
    // The window became the active one.
    virtual void activate() {}

protected:
    MainFrame& frame() const { return frame_; }

private:
    MainFrame& frame_;
};

}  // namespace kvml
