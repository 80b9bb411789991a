#pragma once

#include "platform/core/component.h"
#include "platform/math/math.h"
#include "platform/physics/noted_field.h"

namespace platform {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Moves its object, and the colliders on it and on its children, by physics. A dynamic body
// collides through the first solid collider on its own object; a kinematic one follows its
// transform. Both make their colliders report contacts and triggers.
class Rigidbody : public Component {
public:
    NotedField<float> mass = 1.0f;
    // Linear and angular slowing, per second.
    NotedField<float> drag = 0.0f;
    NotedField<float> angularDrag = 0.05f;
    NotedField<bool> useGravity = true;
    NotedField<bool> isKinematic = false;

    // Takes effect at once, so an impulse in the same frame already acts on a dynamic body.
    void SetIsKinematic(bool kinematic);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const Vector3& velocity);
    // Force and Acceleration act over the next physics step; Impulse and VelocityChange at
    // once. Kinematic bodies ignore forces.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // Resting bodies sleep until something moves them or near them.
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

    template <class T>
    static void Describe(T& type);

private:
    friend class PhysicsWorld;
    // Held while no body is simulated (kinematic, or not in the world).
    Vector3 velocity_{0, 0, 0};
    Vector3 angularVelocity_{0, 0, 0};
};

} // namespace platform
