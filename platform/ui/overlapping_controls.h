#pragma once

#include <vector>

namespace platform {

class GameObject;
class World;

// Two controls that share more than a pixel of screen in both directions: a tap there reaches
// only the one drawn on top, so one of them cannot be used where it shows.
struct ControlOverlap {
    const GameObject* first;
    const GameObject* second;
};

// Every overlapping pair among the controls (buttons, toggles, sliders, anything else that takes
// a click, on-screen buttons and sticks) that show now at or under `root`: active, enabled, not faded out by a canvas group,
// on screen. A control is never paired with its own ancestors or descendants, and a control
// that covers the whole screen (a backdrop that closes its panel when tapped) is left out.
std::vector<ControlOverlap> FindOverlappingControls(const GameObject& root);
// The same over every canvas of the world, so that panels of different canvases meet.
std::vector<ControlOverlap> FindOverlappingControls(World& world);

} // namespace platform
