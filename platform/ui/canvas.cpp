#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas_registry.h"
#include "platform/ui/event_system.h"

namespace platform {

float Canvas::ScaleFor(Vector2 screen) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vector2 Canvas::screenSize() { return Camera::screenSize(); }

void Canvas::OnEnable() {
    CanvasRegistry::Of(world()).Add(*this);
    EventSystem::Of(world());
}

void Canvas::OnDisable() { CanvasRegistry::Of(world()).Remove(*this); }

// A disabled canvas was never listed, yet it may have been the first on its object, which is
// the one the canvases inside it look at: its going must still move the registry.
void Canvas::OnDestroy() {
    if (auto* registry = world().service<CanvasRegistry>()) registry->Remove(*this);
}

template <class T>
void Canvas::Describe(T& type) {
    type.Field("scaleMode", &Canvas::scaleMode)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("scaleFactor", &Canvas::scaleFactor)
        .Field("sortingOrder", &Canvas::sortingOrder);
}

BRIM_REGISTER_TYPE(Canvas);

} // namespace platform
