#pragma once

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace platform {

// Base of the collider shapes. Tag and layer come from the object. The shape's sizes are
// plain fields, readable on templates that are not in any scene.
class Collider : public Component {
public:
    bool isTrigger = false;
    Vector3 center{0, 0, 0};

    template <class T>
    static void Describe(T& type);
};

class BoxCollider : public Collider {
public:
    Vector3 size{1, 1, 1};

    template <class T>
    static void Describe(T& type);
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    template <class T>
    static void Describe(T& type);
};

// Axis 0 is X, 1 is Y, 2 is Z.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;
    int direction = 1;

    template <class T>
    static void Describe(T& type);
};

// Collides with the triangles of the primitive drawn by the object's MeshRenderer.
class MeshCollider : public Collider {
public:
    bool convex = false;

    template <class T>
    static void Describe(T& type);
};

} // namespace platform
