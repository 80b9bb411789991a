#pragma once

#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace platform {

// A shape is drawn in its material's colour while it has one, in its own otherwise.
inline const Color& DrawnColor(const MeshRenderer& renderer) {
    return renderer.material ? renderer.material->color : renderer.color;
}

} // namespace platform
