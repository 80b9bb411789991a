#pragma once

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/collider.h"

namespace platform {

// A Bullet shape built from a collider's shape at a scale, with the triangle data it needs.
struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
};

// None for a shapeless collider. `convex` turns a triangle mesh into its hull.
std::unique_ptr<BuiltShape> BuildShape(const ColliderShape& shape, const Vector3& scale, bool convex = false);

} // namespace platform
