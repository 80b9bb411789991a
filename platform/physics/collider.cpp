#include "platform/physics/collider.h"

#include "platform/core/type_builder.h"

namespace platform {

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

BRIM_REGISTER_TYPE(Collider);
BRIM_REGISTER_TYPE(BoxCollider);
BRIM_REGISTER_TYPE(SphereCollider);
BRIM_REGISTER_TYPE(CapsuleCollider);
BRIM_REGISTER_TYPE(MeshCollider);

} // namespace platform
