#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/ui/pointer_events.h"

namespace platform {

// A patch of the screen to look around with: dragging over it adds the pointer's movement in
// pixels, times `sensitivity`, to two named axes for the frame it moved in.
class OnScreenLookArea : public Component, public DragHandler {
public:
    std::string horizontalAxis = "Look X";
    std::string verticalAxis = "Look Y";
    float sensitivity = 1;

    void OnDrag(const PointerEventData& pointer) override;
    bool usesDragThreshold() const override { return false; }

    template <class T>
    static void Describe(T& type);
};

} // namespace platform
