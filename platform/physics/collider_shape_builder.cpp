#include "platform/physics/collider_shape_builder.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_math.h"
#include "platform/physics/primitive_mesh.h"

namespace platform {

namespace {
// Bullet needs some thickness; a flat box (a floor plane) gets a millimetre.
constexpr float kThinnest = 0.0005f;

float Largest(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

std::unique_ptr<btCollisionShape> Capsule(float radius, float height, int direction, const Vector3& scale) {
    const int axis = std::clamp(direction, 0, 2);
    const float along = std::abs(scale[axis]);
    const float across = Largest(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float r = std::max(radius * across, kThinnest);
    const float cylinder = std::max(height * along - 2 * r, 0.0f);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

void AddMesh(BuiltShape& built, PrimitiveShape primitive, const Vector3& scale, bool convex) {
    const TriangleMesh mesh = PrimitiveTriangles(primitive);
    for (const Vector3& v : mesh.vertices) {
        const Vector3 scaled = v * scale;
        built.vertices.insert(built.vertices.end(), {scaled.x, scaled.y, scaled.z});
    }
    if (convex) {
        auto hull = std::make_unique<btConvexHullShape>(built.vertices.data(), static_cast<int>(mesh.vertices.size()),
                                                        static_cast<int>(3 * sizeof(btScalar)));
        hull->optimizeConvexHull();
        built.shape = std::move(hull);
        return;
    }
    built.indices = mesh.indices;
    // A mirroring scale turns the triangles inside out; keep them facing outwards.
    if (scale.x * scale.y * scale.z < 0) {
        for (std::size_t i = 0; i + 2 < built.indices.size(); i += 3) std::swap(built.indices[i + 1], built.indices[i + 2]);
    }
    built.triangles = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(built.indices.size() / 3), built.indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(mesh.vertices.size()), built.vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
    built.shape = std::make_unique<btBvhTriangleMeshShape>(built.triangles.get(), true);
}
} // namespace

std::unique_ptr<BuiltShape> BuildShape(const ColliderShape& shape, const Vector3& scale, bool convex) {
    auto built = std::make_unique<BuiltShape>();
    switch (shape.kind) {
    case ColliderShapeKind::None: return nullptr;
    case ColliderShapeKind::Box: {
        const Vector3 half = glm::max(glm::abs(shape.size * scale) * 0.5f, Vector3(kThinnest));
        built->shape = std::make_unique<btBoxShape>(ToBullet(half));
        break;
    }
    case ColliderShapeKind::Sphere: {
        const float s = std::max(Largest(scale.x, scale.y), std::abs(scale.z));
        built->shape = std::make_unique<btSphereShape>(std::max(shape.radius * s, kThinnest));
        break;
    }
    case ColliderShapeKind::Capsule: built->shape = Capsule(shape.radius, shape.height, shape.direction, scale); break;
    case ColliderShapeKind::Mesh: AddMesh(*built, shape.mesh, scale, convex); break;
    case ColliderShapeKind::ConvexMesh: AddMesh(*built, shape.mesh, scale, true); break;
    }
    return built;
}

} // namespace platform
