/*
 * Holds one ray hit; forward declarations are enough because it only keeps or returns pointers to
 * those types.
 */
#pragma once

#include "platform/math/math.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;

    GameObject* gameObject() const;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

} // namespace platform
