/*
 * Ties collider components to their world's physics. Enabling one adds it to the PhysicsWorld and
 * disabling removes it, while the shape overrides copy the component's fields into a plain
 * ColliderShape that carries no scale. The Describe templates list the same fields by name for the
 * type registrations at the end.
 */
#include "platform/physics/collider.h"

#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"

namespace platform {

Rigidbody* Collider::attachedRigidbody() const {
    // The lookup can give null, and a world without physics then simply has no body to report.
    const PhysicsWorld* physics = world().service<PhysicsWorld>();
    return physics ? physics->AttachedRigidbody(*this) : nullptr;
}

void Collider::OnEnable() { PhysicsWorld::Of(world()).AddCollider(*this); }

void Collider::OnDisable() {
    // Without a PhysicsWorld there is nothing to be removed from, so the call is skipped.
    if (PhysicsWorld* physics = world().service<PhysicsWorld>()) physics->RemoveCollider(*this);
}

ColliderShape BoxCollider::shape() const {
    // Fields a box does not use keep their defaults, so two equal boxes also compare equal as
    // whole shapes.
    ColliderShape s;
    s.kind = ColliderShapeKind::Box;
    s.center = center;
    s.size = size;
    return s;
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShapeKind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShapeKind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    const MeshRenderer* renderer = GetComponent<MeshRenderer>();
    // The default shape has kind None, for which BuildShape returns null.
    if (!renderer) return s;
    s.kind = convex ? ColliderShapeKind::ConvexMesh : ColliderShapeKind::Mesh;
    s.center = center;
    // Only the choice of primitive is stored; its triangles are generated when the Bullet shape is
    // built.
    s.mesh = renderer->shape;
    return s;
}

template <class T>
void Collider::Describe(T& type) {
    type.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
}

template <class T>
void BoxCollider::Describe(T& type) {
    type.template Base<Collider>().Field("size", &BoxCollider::size);
}

template <class T>
void SphereCollider::Describe(T& type) {
    type.template Base<Collider>().Field("radius", &SphereCollider::radius);
}

template <class T>
void CapsuleCollider::Describe(T& type) {
    type.template Base<Collider>()
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

template <class T>
void MeshCollider::Describe(T& type) {
    type.template Base<Collider>().Field("convex", &MeshCollider::convex);
}

// The Describe bodies exist only in this file, so whatever instantiates them must sit here, below
// their definitions.
BRIM_REGISTER_TYPE(Collider);
BRIM_REGISTER_TYPE(BoxCollider);
BRIM_REGISTER_TYPE(SphereCollider);
BRIM_REGISTER_TYPE(CapsuleCollider);
BRIM_REGISTER_TYPE(MeshCollider);

} // namespace platform
