#include "platform/ui/canvas_registry.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/ui/canvas.h"

namespace platform {

namespace {
bool InsideAnotherCanvas(const Canvas& canvas) {
    for (const Transform* t = canvas.transform().parent(); t; t = t->parent()) {
        if (const auto* outer = t->gameObject().GetComponent<Canvas>(); outer && outer->enabled()) return true;
    }
    return false;
}
} // namespace

CanvasRegistry& CanvasRegistry::Of(World& world) {
    if (auto* registry = world.service<CanvasRegistry>()) return *registry;
    return world.AddService(std::make_shared<CanvasRegistry>());
}

void CanvasRegistry::Add(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Handle<Canvas>& c) { return !c || c.get() == &canvas; });
    canvases_.emplace_back(&canvas);
}

void CanvasRegistry::Remove(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Handle<Canvas>& c) { return !c || c.get() == &canvas; });
}

std::vector<Canvas*> CanvasRegistry::roots() const {
    std::vector<Canvas*> found;
    for (const auto& handle : canvases_) {
        Canvas* canvas = handle.get();
        if (canvas && canvas->isActiveAndEnabled() && !InsideAnotherCanvas(*canvas)) found.push_back(canvas);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return found;
}

} // namespace platform
