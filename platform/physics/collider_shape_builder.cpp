/*
 * Turns a ColliderShape and a scale into a Bullet shape with the scale baked into its dimensions
 * or vertices. Box, sphere and capsule sizes are made positive and kept above a minimum, so
 * mirrored or flattened objects still give usable shapes. Meshes become either a hull or a
 * triangle tree, and the tree reads arrays held in BuiltShape, which must therefore live as long
 * as the shape is used. The collider's center is not applied here.
 */
#include "platform/physics/collider_shape_builder.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_math.h"
#include "platform/render/primitive_meshes.h"

namespace platform {

namespace {
// Bullet needs some thickness; a flat box (a floor plane) gets a millimetre.
constexpr float kThinnest = 0.0005f;

float Largest(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

std::unique_ptr<btCollisionShape> Capsule(float radius, float height, int direction, const Vector3& scale) {
    // A direction outside 0-2 falls to the nearest axis, which also keeps the index into scale in
    // range.
    const int axis = std::clamp(direction, 0, 2);
    const float along = std::abs(scale[axis]);
    // The cross-section must stay round, so the larger of the two sideways scales sets the radius.
    // For axis 1 those are axes 2 and 0.
    const float across = Largest(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float r = std::max(radius * across, kThinnest);
    // Bullet wants the length between the cap centres: height 2 and radius 0.5 at scale 1 give 1.
    // A height below the diameter gives 0, which is a sphere.
    const float cylinder = std::max(height * along - 2 * r, 0.0f);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

// The triangles the renderer draws, scaled, each turned to face the way its normal points
// (rays only hit the faces turned towards them).
void AddMesh(BuiltShape& built, PrimitiveShape primitive, const Vector3& scale, bool convex) {
    const std::vector<MeshVertex> mesh = BuildPrimitiveMesh(primitive);
    // Normals scale by the inverse, so a scale of -2 becomes -0.5. The floor of 1e-6 avoids
    // dividing by zero on a flattened axis.
    const Vector3 normalScale = 1.0f / glm::max(glm::abs(scale), Vector3(1e-6f)) * glm::sign(scale);
    for (std::size_t i = 0; i + 2 < mesh.size(); i += 3) {
        Vector3 a = mesh[i].position * scale;
        Vector3 b = mesh[i + 1].position * scale;
        Vector3 c = mesh[i + 2].position * scale;
        // A mirroring scale reverses the winding; swapping two corners turns the face back towards
        // its normal.
        if (glm::dot(glm::cross(b - a, c - a), mesh[i].normal * normalScale) < 0) std::swap(b, c);
        for (const Vector3& v : {a, b, c}) built.vertices.insert(built.vertices.end(), {v.x, v.y, v.z});
    }
    const int vertexCount = static_cast<int>(built.vertices.size() / 3);
    if (convex) {
        // The hull copies the points, so this path needs neither indices nor a triangle array.
        auto hull = std::make_unique<btConvexHullShape>(built.vertices.data(), vertexCount, static_cast<int>(3 * sizeof(btScalar)));
        hull->optimizeConvexHull();
        built.shape = std::move(hull);
        return;
    }
    built.indices.resize(static_cast<std::size_t>(vertexCount));
    // Triangles share no vertices, so the indices simply count up.
    for (int i = 0; i < vertexCount; ++i) built.indices[static_cast<std::size_t>(i)] = i;
    // Bullet keeps pointers into both vectors, so they must not be resized from here on.
    built.triangles = std::make_unique<btTriangleIndexVertexArray>(
        vertexCount / 3, built.indices.data(), static_cast<int>(3 * sizeof(int)), vertexCount, built.vertices.data(),
        static_cast<int>(3 * sizeof(btScalar)));
    built.shape = std::make_unique<btBvhTriangleMeshShape>(built.triangles.get(), true);
}
} // namespace

std::unique_ptr<BuiltShape> BuildShape(const ColliderShape& shape, const Vector3& scale, bool convex) {
    auto built = std::make_unique<BuiltShape>();
    switch (shape.kind) {
    case ColliderShapeKind::None: return nullptr;
    case ColliderShapeKind::Box: {
        // Bullet takes half extents.
        const Vector3 half = glm::max(glm::abs(shape.size * scale) * 0.5f, Vector3(kThinnest));
        built->shape = std::make_unique<btBoxShape>(ToBullet(half));
        break;
    }
    case ColliderShapeKind::Sphere: {
        // A sphere cannot stretch, so the largest scale on the three axes sets its radius.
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
