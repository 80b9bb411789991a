#pragma once

#include "platform/math/math.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitive_meshes.h"

namespace platform {

// How a camera's picture maps the world: its view and projection, and how many pixels a unit
// spans at unit depth (the projection's Y scale times half the picture's height).
struct ScreenScale {
    Matrix4 viewProjection;
    float pixelsAtUnitDepth;
};

// The coarsest detail at which the shape, drawn with `model` (its unit mesh to world space),
// strays less than half a pixel from its true curve anywhere on screen. Its nearest point
// counts, so a shape the camera stands in or next to gets the finest.
MeshDetail DetailOnScreen(PrimitiveShape shape, const Matrix4& model, const ScreenScale& screen);

// Whether the whole shape lies beyond the near plane at `nearClip`, so that the camera sees it
// only from outside: not when the camera stands in or next to it, nor when the near plane cuts
// into it.
bool SeenFromOutside(PrimitiveShape shape, const Matrix4& model, const ScreenScale& screen, float nearClip);

} // namespace platform
