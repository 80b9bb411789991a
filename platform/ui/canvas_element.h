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
    // Whether Rebuild changes nothing but this element's own graphics and the elements below
    // it: then what the walk saw of the elements before it still stands once it ran.
    virtual bool keepsEarlierElements() const { return true; }
};

} // namespace platform
