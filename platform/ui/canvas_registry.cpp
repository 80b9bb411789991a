/*
 * Keeps the list of enabled canvases for a world and works out which of them are roots. Add and
 * Remove raise a version, and roots() returns its cached answer until that version, the transform
 * layout or a canvas's state differs from what it recorded.
 */
#include "platform/ui/canvas_registry.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/ui/canvas.h"

namespace platform {

namespace {
bool InsideAnotherCanvas(const Canvas& canvas) {
    for (const Transform* t = canvas.transform().parent(); t; t = t->parent()) {
        // Looks at one canvas per object, so a disabled one there hides an enabled one behind it.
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
    // Drops dead handles along with any earlier entry for this canvas, so adding it again moves it
    // to the end without a duplicate.
    std::erase_if(canvases_, [&](const Handle<Canvas>& c) { return !c || c.get() == &canvas; });
    canvases_.emplace_back(&canvas);
    ++version_;
}

void CanvasRegistry::Remove(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Handle<Canvas>& c) { return !c || c.get() == &canvas; });
    // Raised even if nothing was erased, since an unlisted canvas can still decide whether others
    // are inside it.
    ++version_;
}

bool CanvasRegistry::RootsStillHold() const {
    if (!rootsKnown_ || rootsVersion_ != version_ || rootsLayout_ != Transform::layoutStamp() || rootsStates_.size() != canvases_.size())
        return false;
    for (std::size_t i = 0; i < canvases_.size(); ++i) {
        const Canvas* canvas = canvases_[i].get();
        // The sorting order is a plain public field that can change without notice, so it is
        // compared each time.
        const std::pair<bool, int> state{canvas && canvas->isActiveAndEnabled(), canvas ? canvas->sortingOrder : 0};
        if (state != rootsStates_[i]) return false;
    }
    return true;
}

std::vector<Canvas*> CanvasRegistry::roots() const {
    // Asked several times a frame; finding which canvas sits inside another looks up every parent.
    if (RootsStillHold()) return roots_;
    rootsStates_.clear();
    for (const auto& handle : canvases_) {
        const Canvas* canvas = handle.get();
        rootsStates_.emplace_back(canvas && canvas->isActiveAndEnabled(), canvas ? canvas->sortingOrder : 0);
    }
    rootsKnown_ = true;
    rootsVersion_ = version_;
    rootsLayout_ = Transform::layoutStamp();
    std::vector<Canvas*> found;
    for (const auto& handle : canvases_) {
        Canvas* canvas = handle.get();
        if (canvas && canvas->isActiveAndEnabled() && !InsideAnotherCanvas(*canvas)) found.push_back(canvas);
    }
    // Stable, so canvases with equal sorting order stay in the order they were enabled.
    std::stable_sort(found.begin(), found.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    roots_ = found;
    return found;
}

} // namespace platform
