#pragma once

#include <vector>

#include "platform/math/math.h"

namespace platform {

// The triangles that the navigation mesh is voxelised from, in world space. Recast takes a
// triangle's normal as cross(b - a, c - a) and walks only on those facing up enough, so every
// solid's triangles face outwards.
struct NavGeometry {
    std::vector<float> vertices;
    std::vector<int> triangles;

    int vertexCount() const { return static_cast<int>(vertices.size() / 3); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    bool empty() const { return triangles.empty(); }

    int AddVertex(const Vector3& v);
    Vector3 Vertex(int index) const { return {vertices[3 * index], vertices[3 * index + 1], vertices[3 * index + 2]}; }
};

} // namespace platform
