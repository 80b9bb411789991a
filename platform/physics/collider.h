#pragma once

#include "platform/core/component.h"
#include "platform/math/math.h"
#include "platform/physics/collision.h"
#include "platform/physics/noted_field.h"
#include "platform/render/mesh_renderer.h"

namespace platform {

class Rigidbody;

enum class ColliderShapeKind { None, Box, Sphere, Capsule, Mesh, ConvexMesh };

// A collider's shape in its object's space, before the object's scale.
struct ColliderShape {
    ColliderShapeKind kind = ColliderShapeKind::None;
    Vector3 center{0, 0, 0};
    Vector3 size{0, 0, 0};
    float radius = 0;
    float height = 0;
    int direction = 1;
    PrimitiveShape mesh = PrimitiveShape::Box;

    bool operator==(const ColliderShape&) const = default;
};

// Base of the collider shapes. Tag and layer come from the object. The shape's sizes are
// plain fields, readable on templates that are not in any scene. A collider takes part in
// physics while it is enabled on an active object, scaled by its object's lossy scale. Its
// settings note their writes: physics reads them again only after one.
class Collider : public Component {
public:
    NotedField<bool> isTrigger = false;
    NotedField<Vector3> center{Vector3(0, 0, 0)};

    virtual ColliderShape shape() const { return {}; }
    // The rigid body this collider moves with (on its object or a parent), while in the world.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

    template <class T>
    static void Describe(T& type);
};

class BoxCollider : public Collider {
public:
    NotedField<Vector3> size{Vector3(1, 1, 1)};

    ColliderShape shape() const override;

    template <class T>
    static void Describe(T& type);
};

class SphereCollider : public Collider {
public:
    NotedField<float> radius = 0.5f;

    ColliderShape shape() const override;

    template <class T>
    static void Describe(T& type);
};

// Axis 0 is X, 1 is Y, 2 is Z.
class CapsuleCollider : public Collider {
public:
    NotedField<float> radius = 0.5f;
    NotedField<float> height = 2.0f;
    NotedField<int> direction = 1;

    ColliderShape shape() const override;

    template <class T>
    static void Describe(T& type);
};

// Collides with the triangles of the primitive drawn by the object's MeshRenderer; without
// a renderer it has no shape. Convex ones (and any that moves a simulated rigid body)
// collide as the hull of those triangles.
class MeshCollider : public Collider {
public:
    NotedField<bool> convex = false;

    ColliderShape shape() const override;

    template <class T>
    static void Describe(T& type);
};

} // namespace platform
