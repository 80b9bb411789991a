#pragma once

#include <vector>

#include "platform/math/math.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    Vector3 point{0, 0, 0};
    // Points away from the other collider, towards the one receiving the report.
    Vector3 normal{0, 0, 0};
    // Negative while the two overlap.
    float separation = 0;
};

// What a collision report tells one of the two objects about the other.
struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    // The other's velocity minus the receiver's, as they met; its length is the impact speed.
    Vector3 relativeVelocity{0, 0, 0};
    std::vector<ContactPoint> contacts;
};

} // namespace platform
