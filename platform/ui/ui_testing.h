#pragma once

#include <string>
#include <string_view>

#include "platform/core/world.h"

#include "platform/ui/rect.h"

namespace platform {
class Canvas;
class RectTransform;
} // namespace platform

// Driving and reading the UI from headless tests, through the real pointer path.
namespace platform::testing {

// A canvas at one pixel per unit, for UI built in code.
Canvas& MakeCanvas(World& world, std::string name = "Canvas");
// An element whose rectangle is `rect` in its parent's, measured from the parent's lower-left
// corner (anchors and pivot at the lower left).
RectTransform& MakeElement(World& world, std::string name, Transform& parent, const Rect& rect);

// Moves the primary pointer and runs one frame.
void MovePointer(World& world, Vector2 point, bool held, float step = 0.02f);
// Presses at the point in one frame and releases there in the next.
void TapAt(World& world, Vector2 point, float step = 0.02f);
// Taps the centre of a control (a button, a toggle) on screen. Whatever covers it there
// takes the tap instead; says whether the control's object was the click handler under the
// pointer.
bool Click(Component& control, float step = 0.02f);

// The object at a path of names from a root object of any scene: "HUD/Panel/Label".
GameObject* FindPath(World& world, std::string_view path);
template <class T>
T* FindAt(World& world, std::string_view path) {
    GameObject* go = FindPath(world, path);
    return go ? go->GetComponent<T>() : nullptr;
}
// The text of the label at the path, exactly as set; a note in angle brackets when there is
// no label there.
std::string TextOf(World& world, std::string_view path);

// Sets the screen size for its lifetime.
class ScreenSizeScope {
public:
    explicit ScreenSizeScope(Vector2 size);
    ~ScreenSizeScope();
    ScreenSizeScope(const ScreenSizeScope&) = delete;
    ScreenSizeScope& operator=(const ScreenSizeScope&) = delete;

private:
    Vector2 previous_;
};

} // namespace platform::testing
