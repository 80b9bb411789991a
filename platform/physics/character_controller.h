#pragma once

#include "platform/physics/collider.h"

namespace platform {

// What a controller's last Move touched.
enum CollisionFlags : int { kCollidedNone = 0, kCollidedSides = 1, kCollidedAbove = 2, kCollidedBelow = 4 };

// An upright capsule moved by code: Move slides along what it meets, steps up ledges no
// higher than stepOffset and stands on slopes up to slopeLimit. It applies no gravity; the
// caller adds it to the motion. Other bodies collide with it, triggers report it, rays hit
// it; it ignores triggers and the colliders of its own hierarchy (what the player carries).
// Switched off, it neither moves nor collides, so its object can be placed anywhere. It is
// never a trigger, whatever its isTrigger says.
class CharacterController : public Collider {
public:
    float height = 2;
    float radius = 0.5f;
    float stepOffset = 0.3f;
    float slopeLimit = 45;  // degrees
    // Clearance kept from what it touches; contacts within it count (standing on the ground).
    float skinWidth = 0.08f;

    CollisionFlags Move(const Vector3& motion);
    bool isGrounded() const { return grounded_; }
    CollisionFlags collisionFlags() const { return flags_; }
    // The displacement of the last Move over the frame time.
    Vector3 velocity() const { return velocity_; }

    ColliderShape shape() const override;

    template <class T>
    static void Describe(T& type);

private:
    bool grounded_ = false;
    CollisionFlags flags_ = kCollidedNone;
    Vector3 velocity_{0, 0, 0};
};

} // namespace platform
