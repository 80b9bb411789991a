#pragma once

#include <utility>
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
    // Whether the roots found last still stand: no canvas came or went, no parent changed, and
    // every canvas is as active and sorted as it was.
    bool RootsStillHold() const;

    UiNodes nodes_;
    std::vector<Handle<Canvas>> canvases_;
    // Rises with each canvas added or removed.
    unsigned long version_ = 0;
    mutable bool rootsKnown_ = false;
    mutable unsigned long rootsVersion_ = 0;
    mutable unsigned long rootsLayout_ = 0;
    // For each of canvases_: active and enabled, and its sorting order.
    mutable std::vector<std::pair<bool, int>> rootsStates_;
    mutable std::vector<Canvas*> roots_;
};

} // namespace platform
