/*
 * Works out where boxes may stand in a storage area and puts a box on the first spot that is free.
 * A spot is computed from the row start each time it is needed, while the boxes put down are
 * remembered with their place in the holder's space. Whether a spot is taken is decided by
 * comparing the two, so a box that is destroyed or carried off frees its spot without telling this
 * class.
 */
#include "store/helper/placing_obj.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/math/bounds.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tweens.h"
#include "store/stock/box.h"

namespace {
constexpr float kSettleSeconds = 0.5f;
// Spots are computed afresh each time; this absorbs the rounding between two computations.
constexpr float kSameSpot = 0.01f;
// The area's own faces count as inside.
constexpr float kBoundary = 1e-4f;

// The walk begins at the parent, so a transform does not count as within itself.
bool IsWithin(const platform::Transform& t, const platform::Transform& ancestor) {
    for (const platform::Transform* p = t.parent(); p; p = p->parent()) {
        if (p == &ancestor) return true;
    }
    return false;
}
} // namespace

// Takes the first match the overlap query returns, so the holder should have just one marker in
// the area. The marker needs a collider to be found at all, and `start` is left untouched on
// false.
bool PlacingObj::RowStart(const platform::BoxCollider& area, platform::Vector3& start) const {
    const platform::Bounds bounds =
        platform::TransformBounds(area.transform().localToWorldMatrix(), area.center, area.size * 0.5f);
    for (platform::Collider* found : platform::Physics::OverlapBox(bounds.center, bounds.extents)) {
        const platform::GameObject& object = found->gameObject();
        if (&object == &area.gameObject() || &object == &gameObject()) continue;
        // Only the holder's own marker: boxes come and go, and whoever walks by is no reference.
        if (!IsWithin(object.transform(), transform()) || object.GetComponent<Velmora::Brimstall::Box>()) continue;
        start = object.transform().position();
        return true;
    }
    return false;
}

// The count starts at 1, so the marker's own place is not a spot. The offset is applied along the
// world axes, and only the test for lying inside uses the area's space. With a start at -1, an
// offset of 1.5 and a half width of 2, the candidates are 0.5, 2.0, 3.5 and so on; the first two
// stay.
std::vector<platform::Vector3> PlacingObj::Spots(const platform::BoxCollider& area) const {
    std::vector<platform::Vector3> spots;
    platform::Vector3 start;
    if (spawnCount < Capacity || !RowStart(area, start)) return spots;
    const platform::Vector3 half = area.size * 0.5f + platform::Vector3(kBoundary);
    for (int i = 1; i <= spawnCount; ++i) {
        const platform::Vector3 candidate = start + spawnOffset * static_cast<float>(i);
        const platform::Vector3 local = area.transform().InverseTransformPoint(candidate) - area.center;
        if (std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z)
            spots.push_back(candidate);
    }
    return spots;
}

// Compared in the holder's space, so entries still match after the rack itself has moved or
// turned.
bool PlacingObj::Taken(const platform::Vector3& spot) const {
    const platform::Vector3 local = transform().InverseTransformPoint(spot);
    for (const Placed& entry : placed) {
        // A box taken off the rack has left its spot.
        if (entry.box && entry.box->transform().parent() == &transform() && platform::Distance(entry.spot, local) < kSameSpot)
            return true;
    }
    return false;
}

bool PlacingObj::HasFreeSpot() const {
    if (!areaCollider) return false;
    for (const platform::Vector3& spot : Spots(*areaCollider)) {
        if (!Taken(spot)) return true;
    }
    return false;
}

bool PlacingObj::CheckAndSpawn(platform::BoxCollider* _Collider, Velmora::Brimstall::Box& box) {
    if (!_Collider) {
        platform::Debug::LogWarning(gameObject().name() + " has no storage area to put a box in");
        return false;
    }
    const std::vector<platform::Vector3> spots = Spots(*_Collider);
    if (spots.empty() && spawnCount >= Capacity)
        platform::Debug::LogWarning(gameObject().name() + " has no row start in its storage area");
    for (const platform::Vector3& spot : spots) {
        if (Taken(spot)) continue;
        // Has to run before the box is parented below. If this box once stood here and was taken
        // away, its old entry would count again as soon as the holder is its parent, and would
        // block a spot it has left.
        std::erase_if(placed, [this](const Placed& entry) { return !entry.box || entry.box->transform().parent() != &transform(); });
        platform::Transform& moved = box.transform();
        // A tween still running from an earlier carry would pull against the two started below.
        platform::Tweens::KillTweensOf(moved);
        moved.SetParent(&transform(), true);
        const platform::Vector3 local = transform().InverseTransformPoint(spot);
        platform::Tweens::LocalMove(moved, local, kSettleSeconds).SetEase(platform::Ease::OutQuint);
        platform::Tweens::LocalRotate(moved, platform::IdentityRotation(), kSettleSeconds).SetEase(platform::Ease::OutQuint);
        // Held still on the rack, but there for the player's aim.
        if (auto* body = box.GetComponent<platform::Rigidbody>()) body->SetIsKinematic(true);
        if (auto* collider = box.GetComponent<platform::BoxCollider>()) collider->SetEnabled(true);
        // Recorded at once, not when the move ends, so that the spot counts as taken while the box
        // is still gliding in.
        placed.push_back({&box, local});
        return true;
    }
    return false;
}

template <class T>
void PlacingObj::Describe(T& type) {
    type.Field("areaCollider", &PlacingObj::areaCollider)
        .Field("objectToSpawn", &PlacingObj::objectToSpawn)
        .Field("spawnCount", &PlacingObj::spawnCount)
        .Field("spawnOffset", &PlacingObj::spawnOffset)
        .Field("Capacity", &PlacingObj::Capacity);
}

BRIM_REGISTER_TYPE(PlacingObj);
