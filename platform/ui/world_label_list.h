#pragma once

#include <vector>

#include "platform/math/math.h"
#include "platform/ui/rect.h"
#include "platform/ui/text_layout.h"

namespace platform {

class Camera;
class GameObject;
class World;

// A Text on an object with no Canvas above it is a label in the world. It lies in its object's
// plane, along the transform's right and up, and is read from the side its -Z faces: a camera
// turned like the label reads it straight, so a label on a front face is turned half round.
// World units per font unit: fontSize 24 makes a 3 cm em.
constexpr float kWorldUnitsPerFontUnit = 0.00125f;
// Beyond this a label of kWorldLabelFontSize or less is a few pixels tall and is not drawn; a
// larger one (a shop's name board) carries as far as its size says.
constexpr float kWorldLabelRange = 10;
constexpr float kWorldLabelFontSize = 24;

struct WorldLabel {
    const GameObject* source = nullptr;
    // From the label's plane (font units, y up, origin at the object) to the world.
    Matrix4 planeToWorld{1};
    // What it shows, in its plane (see Text::PlaneRuns).
    std::vector<TextRun> runs;
    // The screen pixels its lines cover (origin bottom left), and its centre's distance from
    // the camera.
    Rect screenRect;
    float distance = 0;
};

// The world labels a camera may show in one frame: in front of it, facing it, within range
// and at least partly on the screen; farthest first, so that nearer ones blend over them.
// Whether something stands in front is left to the depth test of whoever draws them.
struct WorldLabelList {
    Vector2 screenSize{0, 0};
    std::vector<WorldLabel> labels;
};

WorldLabelList BuildWorldLabelList(World& world, const Camera& camera);
// Reuses the list's storage, for a list built every frame.
void BuildWorldLabelList(World& world, const Camera& camera, WorldLabelList& list);

} // namespace platform
