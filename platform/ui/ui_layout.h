#pragma once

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

private:
    static void Fit(UiNodes& nodes, GameObject& object, const Rect& parentRect, bool isRoot);
};

} // namespace platform
