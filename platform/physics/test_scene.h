/*
 * Each builder creates a named object in the given world, sets its layer and pose, then adds one
 * collider and returns it for the test to adjust. StepFor then runs the world forward in equal
 * frames.
 */
#pragma once

#include <string>

#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

// Small builders for the physics tests and benchmarks.
namespace platform {

inline BoxCollider* AddBox(World& world, const std::string& name, const Vector3& position, const Vector3& size,
                           int layer = 0, const Quaternion& rotation = IdentityRotation()) {
    GameObject* go = world.CreateObject(name);
    go->setLayer(layer);
    go->transform().SetPositionAndRotation(position, rotation);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    return box;
}

inline SphereCollider* AddSphere(World& world, const std::string& name, const Vector3& position, float radius,
                                 int layer = 0) {
    GameObject* go = world.CreateObject(name);
    go->setLayer(layer);
    go->transform().SetPosition(position);
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->radius = radius;
    return sphere;
}

// A floor 40 x 40 whose top is at y = 0.
inline BoxCollider* AddFloor(World& world, int layer = 0) {
    // A box 1 high centred at y = -0.5 spans -1 to 0.
    return AddBox(world, "Floor", {0, -0.5f, 0}, {40, 1, 40}, layer);
}

inline void StepFor(World& world, float seconds, float frame = 0.02f) {
    // The slack absorbs rounding in the summed t, so 0.1 s at 0.02 makes five steps, not six. A
    // part frame counts as a whole one: 0.05 s makes three.
    for (float t = 0; t < seconds - 1e-4f; t += frame) world.Step(frame);
}

} // namespace platform
