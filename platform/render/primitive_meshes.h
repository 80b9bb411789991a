#pragma once

#include <vector>

#include "platform/math/math.h"
#include "platform/render/mesh_renderer.h"

namespace platform {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;  // unit length, pointing out of the shape
    // Texture coordinates: 0 to 1 across each box face and the plane, seen from outside with
    // u to the right and v up (the top and bottom faces with u along +X); wrapped once around
    // the round shapes, v from bottom to top.
    Vector2 uv;
};

// A triangle list of the shape at the unit size MeshRenderer documents, centred on the origin
// (the plane lies in y = 0).
std::vector<MeshVertex> BuildPrimitiveMesh(PrimitiveShape shape);

} // namespace platform
