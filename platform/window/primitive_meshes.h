#pragma once

#include <vector>

#include "platform/math/math.h"
#include "platform/render/mesh_renderer.h"

namespace platform {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;  // unit length, pointing out of the shape
};

// A triangle list of the shape at the unit size MeshRenderer documents, centred on the origin
// (the plane lies in y = 0).
std::vector<MeshVertex> BuildPrimitiveMesh(PrimitiveShape shape);

} // namespace platform
