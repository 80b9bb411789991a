#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/ui/ui_node.h"

namespace platform {

class Canvas;
class World;

// The enabled canvases of one world, in the order they were enabled.
class CanvasRegistry {
public:
    static CanvasRegistry& Of(World& world);

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);

    // The canvases that are not inside another canvas, in drawing order: ascending sorting
    // order, then the order they were enabled.
    std::vector<Canvas*> roots() const;
    UiNodes& nodes() { return nodes_; }

private:
    UiNodes nodes_;
    std::vector<Handle<Canvas>> canvases_;
};

} // namespace platform
