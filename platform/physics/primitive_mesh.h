#pragma once

#include <vector>

#include "platform/math/math.h"
#include "platform/render/mesh_renderer.h"

namespace platform {

// Triangles of a primitive at unit size, as the MeshRenderer documents them. Each triangle
// (a, b, c) faces the side that cross(b - a, c - a) points to: outwards, or +Y for the plane.
struct TriangleMesh {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
};

TriangleMesh PrimitiveTriangles(PrimitiveShape shape);

} // namespace platform
