/*
 * Passes a body's calls on to the physics of its world. Enabling the body is what creates that
 * physics if needed; the other methods look it up and cope when there is none. Velocities set from
 * outside are also kept in the component, which answers for them until physics exists.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"

namespace platform {

namespace {
// The result may be null, so test it before use.
PhysicsWorld* PhysicsOf(const Component& c) { return c.world().service<PhysicsWorld>(); }
} // namespace

void Rigidbody::SetIsKinematic(bool kinematic) {
    // RefreshBody receives nothing but the body, so the field must hold the new flag before the
    // call.
    isKinematic = kinematic;
    if (PhysicsWorld* physics = PhysicsOf(*this)) physics->RefreshBody(*this);
}

Vector3 Rigidbody::velocity() const {
    const PhysicsWorld* physics = PhysicsOf(*this);
    return physics ? physics->BodyVelocity(*this) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    // Stored even when physics takes it too, so a velocity set before physics exists can still be
    // read back.
    velocity_ = velocity;
    if (PhysicsWorld* physics = PhysicsOf(*this)) physics->SetBodyVelocity(*this, velocity);
}

Vector3 Rigidbody::angularVelocity() const {
    const PhysicsWorld* physics = PhysicsOf(*this);
    return physics ? physics->BodyAngularVelocity(*this) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    angularVelocity_ = velocity;
    if (PhysicsWorld* physics = PhysicsOf(*this)) physics->SetBodyAngularVelocity(*this, velocity);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // Without physics the force is dropped, not saved for later.
    if (PhysicsWorld* physics = PhysicsOf(*this)) physics->AddBodyForce(*this, force, mode);
}

bool Rigidbody::IsSleeping() const {
    const PhysicsWorld* physics = PhysicsOf(*this);
    return physics && physics->BodySleeping(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Of(world()).AddBody(*this); }

void Rigidbody::OnDisable() {
    // A plain lookup, since leaving should not create a physics world.
    if (PhysicsWorld* physics = PhysicsOf(*this)) physics->RemoveBody(*this);
}

template <class T>
void Rigidbody::Describe(T& type) {
    type.Single()
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic);
}

BRIM_REGISTER_TYPE(Rigidbody);

} // namespace platform
