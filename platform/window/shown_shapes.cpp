#include "platform/window/shown_shapes.h"

#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/enclosure.h"
#include "platform/render/mesh_renderer.h"

namespace platform {

namespace {

// Whether a shape lies inside a closed enclosure, where its shell hides it. Walking up from the
// shape costs a few look-ups each, where listing every enclosure's contents would cost a set as
// large as everything every enclosure holds.
bool ShutAway(const MeshRenderer& renderer, const std::unordered_map<const Transform*, const Enclosure*>& closed) {
    if (closed.empty()) return false;
    const Transform* part = &renderer.transform();
    for (const Transform* holder = part->parent(); holder; part = holder, holder = holder->parent()) {
        const auto found = closed.find(holder);
        if (found != closed.end() && !found->second->IsShell(*part)) return true;
    }
    return false;
}

} // namespace

const std::vector<const MeshRenderer*>& ShownShapes::Of(World& world) {
    if (!Unchanged(world)) Gather(world);
    return shown_;
}

bool ShownShapes::Unchanged(World& world) {
    const Kept<Enclosure> enclosures = world.Keep<Enclosure>();
    statesNow_.clear();
    for (const Enclosure* enclosure : enclosures) statesNow_.emplace_back(enclosure, enclosure->closed);
    const bool same = world_ == &world && renderersVersion_ == world.Keep<MeshRenderer>().version() &&
                      enclosuresVersion_ == enclosures.version() && layoutStamp_ == Transform::layoutStamp() &&
                      shellStamp_ == Enclosure::shellStamp() && statesNow_ == closedStates_;
    return same;
}

void ShownShapes::Gather(World& world) {
    closed_.clear();
    for (const auto& [enclosure, closed] : statesNow_) {
        if (closed) closed_.emplace(&enclosure->transform(), enclosure);
    }
    shown_.clear();
    for (const MeshRenderer* renderer : world.Keep<MeshRenderer>()) {
        if (!ShutAway(*renderer, closed_)) shown_.push_back(renderer);
    }
    world_ = &world;
    renderersVersion_ = world.Keep<MeshRenderer>().version();
    enclosuresVersion_ = world.Keep<Enclosure>().version();
    layoutStamp_ = Transform::layoutStamp();
    shellStamp_ = Enclosure::shellStamp();
    std::swap(closedStates_, statesNow_);
    ++gathered_;
}

} // namespace platform
