#pragma once

#include "platform/core/component.h"

namespace platform {

// Clips the elements below it to its own rectangle, for drawing and for the pointer alike
// (the viewport of a scroll view).
class RectMask2D : public Component {};

} // namespace platform
