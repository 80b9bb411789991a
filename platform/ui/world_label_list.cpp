/*
 * Picks out the texts that stand under no canvas and works out where each shows for one camera.
 * The builder asks a text for its runs, then Place fills in the matrix, distance and screen
 * rectangle or turns the label down. Slots of the caller's list are filled in place, and a
 * rejected label's slot goes to the next text. What is left is sorted for blending.
 */
#include "platform/ui/world_label_list.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/text_measure.h"

namespace platform {

namespace {

// Starts at the object itself and does not ask whether the canvas is enabled, so text under a
// switched-off canvas does not turn up in the world instead.
bool UnderCanvas(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (t->gameObject().GetComponent<Canvas>()) return true;
    }
    return false;
}

// Needs at least one run, since it starts from the first; the builder checks for that before it
// calls Place.
Rect Bounds(const std::vector<TextRun>& runs) {
    Vector2 lo = runs.front().box.min(), hi = runs.front().box.max();
    for (const TextRun& run : runs) {
        lo = glm::min(lo, run.box.min());
        hi = glm::max(hi, run.box.max());
    }
    return Rect::FromCorners(lo, hi);
}

Vector3 ToWorld(const Matrix4& planeToWorld, Vector2 p) { return Vector3(planeToWorld * Vector4(p, 0, 1)); }

// Fills in where the label shows; false when the camera cannot see it from where it stands.
bool Place(WorldLabel& label, const Camera& camera, const Transform& transform, float range, Vector2 screen) {
    const Matrix4 model = transform.localToWorldMatrix();
    // Scaled flat, it has no readable side.
    if (std::abs(glm::determinant(glm::mat3(model))) < 1e-12f) return false;
    const Vector3 eye = camera.transform().position();
    // The eye in the label's own space must lie on the -Z side. An unturned label at z = 2 has an
    // eye at the origin at z = -2, and passes.
    if ((glm::inverse(model) * Vector4(eye, 1)).z >= 0) return false;

    label.planeToWorld = model * glm::scale(Matrix4(1), Vector3(kWorldUnitsPerFontUnit, kWorldUnitsPerFontUnit, 1));
    const Rect bounds = Bounds(label.runs);
    label.distance = glm::distance(eye, ToWorld(label.planeToWorld, bounds.center()));
    if (label.distance > std::min(range, camera.farClipPlane)) return false;

    Vector2 lo{0, 0}, hi{0, 0};
    const Vector2 corners[] = {bounds.min(), {bounds.x + bounds.width, bounds.y}, bounds.max(), {bounds.x, bounds.y + bounds.height}};
    for (std::size_t i = 0; i < std::size(corners); ++i) {
        const Vector3 onScreen = camera.WorldToScreenPoint(ToWorld(label.planeToWorld, corners[i]));
        // Wholly in front of the near plane, or not at all: a label is small.
        if (onScreen.z < camera.nearClipPlane) return false;
        const Vector2 point(onScreen);
        // The first corner replaces the zeros, which would otherwise stretch the rectangle to the
        // screen's origin.
        lo = i == 0 ? point : glm::min(lo, point);
        hi = i == 0 ? point : glm::max(hi, point);
    }
    label.screenRect = Rect::FromCorners(lo, hi);
    return !label.screenRect.Intersect(Rect{0, 0, screen.x, screen.y}).empty();
}

} // namespace

WorldLabelList BuildWorldLabelList(World& world, const Camera& camera) {
    WorldLabelList list;
    BuildWorldLabelList(world, camera, list);
    return list;
}

void BuildWorldLabelList(World& world, const Camera& camera, WorldLabelList& list) {
    list.screenSize = Camera::screenSize();
    const TextMeasure& measure = TextMeasure::Of(world);
    std::size_t count = 0;
    for (const Text* text : world.Keep<Text>()) {
        if (!text->enabled() || UnderCanvas(text->gameObject())) continue;
        if (count == list.labels.size()) list.labels.emplace_back();
        WorldLabel& label = list.labels[count];
        // The slot may hold runs from an earlier frame or a rejected text; clearing them keeps
        // their storage.
        label.runs.clear();
        text->PlaneRuns(measure, label.runs);
        // Grows with the font size but never falls below the base: size 48 carries 20 units, size
        // 12 still 10.
        const float range = kWorldLabelRange * std::max(1.0f, text->fontSize / kWorldLabelFontSize);
        if (label.runs.empty() || !Place(label, camera, text->transform(), range, list.screenSize)) continue;
        label.source = &text->gameObject();
        ++count;
    }
    // Drops what a longer earlier list or a rejected last text left behind, before the sort can
    // mix it with this frame's labels.
    list.labels.erase(list.labels.begin() + static_cast<std::ptrdiff_t>(count), list.labels.end());
    // Stable, so labels at equal distance keep the order they were met in and do not swap from
    // frame to frame while that order holds.
    std::stable_sort(list.labels.begin(), list.labels.end(),
                     [](const WorldLabel& a, const WorldLabel& b) { return a.distance > b.distance; });
}

} // namespace platform
