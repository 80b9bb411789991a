#pragma once

#include <limits>
#include <vector>

#include "platform/math/math.h"
#include "platform/math/ray.h"
#include "platform/physics/raycast_hit.h"

namespace platform {

class Collider;

// Queries and settings of the current world's physics (see PhysicsWorld). Layer masks are
// 32-bit, one bit per layer. Queries see trigger colliders.
class Physics {
public:
    static constexpr int AllLayers = ~0;
    // Everything but layer 2, "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~(1 << 2);
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The closest collider along the ray within maxDistance.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                              int layerMask = DefaultRaycastLayers);
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = IdentityRotation(), int layerMask = AllLayers);

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);
};

} // namespace platform
