#pragma once

namespace platform {

struct UiElement;

// A component that the canvas brings up to date once a frame, before the pointer is read and
// before drawing, parents before children: layout groups place their children, controls
// show their state.
class CanvasElement {
public:
    virtual ~CanvasElement() = default;
    virtual void Rebuild(const UiElement& element) = 0;
};

} // namespace platform
