#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/math/math.h"
#include "platform/math/ray.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/rigidbody.h"

namespace platform {

class CharacterController;
class Collider;
class World;

// The physics of one world, over Bullet. Created on first use and stepped once per fixed
// step (FramePhase::Physics). Colliders and rigid bodies enter it when they are enabled on an
// active object and leave it when disabled, deactivated or destroyed. Before every step and
// query it catches up with transforms moved by code and with changed shape fields; after
// every step dynamic bodies write their pose back to their transforms.
class PhysicsWorld {
public:
    static PhysicsWorld& Of(World& world);

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Components entering and leaving the world.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    // Applies a changed kinematic flag (and the other body fields) now.
    void RefreshBody(Rigidbody& body);
    Rigidbody* AttachedRigidbody(const Collider& collider) const;
    // Every collider in the world (enabled, on an active object), in the order they came in.
    std::vector<Collider*> colliders() const;

    Vector3 BodyVelocity(const Rigidbody& body) const;
    void SetBodyVelocity(Rigidbody& body, const Vector3& velocity);
    Vector3 BodyAngularVelocity(const Rigidbody& body) const;
    void SetBodyAngularVelocity(Rigidbody& body, const Vector3& velocity);
    void AddBodyForce(Rigidbody& body, const Vector3& force, ForceMode mode);
    bool BodySleeping(const Rigidbody& body) const;

    // Layers that ignore each other neither collide nor report contacts.
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    Vector3 gravity() const;
    void SetGravity(const Vector3& gravity);

    // Queries. They see trigger colliders too, as the game's aiming expects (a trigger on an
    // aimed layer catches the ray). Rays do not see a collider they start inside, nor the
    // back faces of mesh triangles.
    bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit* hit);
    // Every collider along the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask);
    // Colliders that overlap or touch a box, in no particular order.
    std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                                      int layerMask);

    // The character controller's movement: sweeps of its capsule against the solid colliders
    // it collides with, and the way out of overlaps.
    struct SweepHit {
        bool hit = false;
        float distance = 0;
        Vector3 point{0, 0, 0};
        Vector3 normal{0, 0, 0};
    };
    SweepHit SweepController(const CharacterController& controller, const Vector3& capsuleCenter,
                             const Vector3& direction, float distance);
    // A ray against what the controller collides with.
    SweepHit ControllerRay(const CharacterController& controller, const Vector3& from, const Vector3& to);
    Vector3 ResolveControllerOverlap(const CharacterController& controller, const Vector3& capsuleCenter);

    void Step(float deltaTime);
    // Catches up with transforms, fields and flags; steps and queries do this themselves.
    void Sync();

    // The wireframe of every collider in the world, as line segments; the debug view draws it.
    void ForEachColliderOutline(const std::function<void(const Vector3& from, const Vector3& to)>& line);

    struct State;

private:
    std::unique_ptr<State> state_;
};

} // namespace platform
