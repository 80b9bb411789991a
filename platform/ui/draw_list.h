#pragma once

#include <vector>

#include "platform/math/math.h"
#include "platform/ui/draw_command.h"

namespace platform {

class World;

// What the UI of a world shows in one frame: every canvas laid out and walked in drawing
// order (canvases by sorting order; within one, parents before children, siblings in order),
// each command drawn over the ones before it.
struct DrawList {
    Vector2 screenSize{0, 0};
    std::vector<DrawCommand> commands;
};

DrawList BuildDrawList(World& world);
// Reuses the list's storage, for a list built every frame.
void BuildDrawList(World& world, DrawList& list);

} // namespace platform
