#pragma once

#include <optional>

#include "platform/math/math.h"

namespace platform {

class GameObject;
class UiNodes;
class World;
struct Rect;

// Brings every canvas of a world up to date, once before the pointer is read and once before
// drawing: first content size fitters, children before parents (each element's preferred size
// is its layout group's, else its text's, else its size now, overridden by a LayoutElement),
// then the canvas elements (layout groups, controls), parents before children.
class UiLayout {
public:
    static void Update(World& world);
    // Update, and from the same walk the topmost element that catches the pointer at the
    // screen point (as EventSystem::Raycast finds it). Nothing when a control's rebuild may
    // have moved elements walked before it: then the caller must look again.
    static std::optional<GameObject*> UpdateAndHit(World& world, Vector2 screenPoint);

private:
    static void Run(World& world, const Vector2* screenPoint, bool& settled, GameObject*& hit);
    static void Fit(UiNodes& nodes, GameObject& object, const Rect& parentRect, bool isRoot);
};

} // namespace platform
