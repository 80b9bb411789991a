/*
 * Works out where a primitive shape lies in the world. HalfSize gives the unit extents that both
 * bounds() and placement() carry through the object's matrix. bounds() computes afresh at each
 * call, while placement() keeps its result in mutable members together with the stamp, shape and
 * centre it was made from.
 */
#include "platform/render/mesh_renderer.h"

#include <cmath>

#include "platform/core/type_builder.h"
#include "platform/render/material.h"

namespace platform {

Vector3 MeshRenderer::HalfSize(PrimitiveShape shape) {
    switch (shape) {
    case PrimitiveShape::Box:
    case PrimitiveShape::Sphere: return {0.5f, 0.5f, 0.5f};
    case PrimitiveShape::Cylinder:
    case PrimitiveShape::Capsule: return {0.5f, 1.0f, 0.5f};
    case PrimitiveShape::Plane: return {5.0f, 0.0f, 5.0f};
    }
    return {0.5f, 0.5f, 0.5f};
}

Bounds MeshRenderer::bounds() const {
    return TransformBounds(transform().localToWorldMatrix(), center, HalfSize(shape));
}

const MeshRenderer::Placement& MeshRenderer::placement() const {
    const unsigned long stamp = transform().worldStamp();
    if (placedAt_ == stamp && placedShape_ == shape && placedCenter_ == center) return placement_;
    const Matrix4 world = transform().localToWorldMatrix();
    placement_.model = glm::translate(world, center);
    const glm::mat3 linear(placement_.model);
    const float volume = glm::determinant(linear);
    // The determinant is the product of the scales: {1, 0, 1} gives 0, and such a matrix has no
    // inverse to take normals from.
    placement_.flat = std::abs(volume) < 1e-12f;
    // One negative scale mirrors the shape; two cancel out, as {-1, -1, 1} gives a volume of 1.
    placement_.mirrored = volume < 0;
    // Keeps normals perpendicular to the surface under uneven scales, where the model matrix
    // itself would tilt them.
    placement_.normals = placement_.flat ? glm::mat3(0) : glm::transpose(glm::inverse(linear));
    placement_.bounds = TransformBounds(world, center, HalfSize(shape));
    placedAt_ = stamp;
    placedShape_ = shape;
    placedCenter_ = center;
    return placement_;
}

template <class T>
void MeshRenderer::Describe(T& type) {
    type.Single()
        .Field("shape", &MeshRenderer::shape)
        .Field("color", &MeshRenderer::color)
        .Field("material", &MeshRenderer::material)
        .Field("outline", &MeshRenderer::outline)
        .Field("center", &MeshRenderer::center);
}

BRIM_REGISTER_TYPE(MeshRenderer);

} // namespace platform
