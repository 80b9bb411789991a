/*
 * Appends a point as three consecutive floats and returns its index, counted in vertices.
 */
#include "platform/navigation/nav_geometry.h"

namespace platform {

int NavGeometry::AddVertex(const Vector3& v) {
    vertices.insert(vertices.end(), {v.x, v.y, v.z});
    return vertexCount() - 1;
}

} // namespace platform
