/*
 * Forwards the static Physics calls to the PhysicsWorld of whichever World is current at the time
 * of the call, and keeps no state of its own. The Raycast forms all meet in one
 * PhysicsWorld::Raycast, which takes the hit as a pointer. The RaycastHit accessors derive their
 * answers from the hit's collider alone.
 */
#include "platform/physics/physics.h"

#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace platform {

namespace {
// Looked up again on each call: a reference kept across a change of world would go on asking the
// old one.
PhysicsWorld& Current() { return PhysicsWorld::Of(World::Current()); }
} // namespace

// With a null collider all three accessors give null instead of following it.
GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

// The hit is written only when the result is true; after a miss it still holds what the caller had
// in it.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask) {
    return Current().Raycast(Ray(origin, direction), maxDistance, layerMask, &hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask) {
    // The null pointer says that only yes or no is wanted, so no hit is filled in.
    return Current().Raycast(Ray(origin, direction), maxDistance, layerMask, nullptr);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    return Current().Raycast(ray, maxDistance, layerMask, &hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    return Current().RaycastAll(ray, maxDistance, layerMask);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                                           int layerMask) {
    return Current().OverlapBox(center, halfExtents, orientation, layerMask);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    Current().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) { return Current().GetIgnoreLayerCollision(layerA, layerB); }
Vector3 Physics::gravity() { return Current().gravity(); }
void Physics::SetGravity(const Vector3& gravity) { Current().SetGravity(gravity); }

} // namespace platform
