#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/primitive_meshes.h"

namespace platform {

// A triangle list with each distinct corner kept once and the triangles naming their corners,
// so that a corner shared by several triangles is worked out once when drawn.
struct IndexedMesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // three a triangle, in the list's order
};

// Corners equal in position, normal and texture coordinates become one; the triangles and their
// order are kept as they are.
IndexedMesh Indexed(const std::vector<MeshVertex>& triangles);

} // namespace platform
