#include "platform/render/mesh_detail.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_access.hpp>

namespace platform {

namespace {

constexpr float kMostStrayPixels = 0.5f;

// The largest radius on screen, in pixels, whose circle cut into `segments` stays within
// kMostStrayPixels of the true one: a chord's middle lies r (1 - cos(pi / n)) inside it.
float LargestRadiusFor(int segments) {
    return kMostStrayPixels / (1 - std::cos(std::numbers::pi_v<float> / static_cast<float>(segments)));
}

// The depth (clip w) of the shape's nearest point, or a little nearer: w changes by the
// length of its row's first three entries per unit moved.
float NearestDepth(PrimitiveShape shape, const Matrix4& model, const ScreenScale& screen) {
    const Vector3 half = MeshRenderer::HalfSize(shape);
    const float reach = glm::length(Vector3(model[0])) * half.x + glm::length(Vector3(model[1])) * half.y +
                        glm::length(Vector3(model[2])) * half.z;
    const Vector4 depthRow = glm::row(screen.viewProjection, 3);
    return glm::dot(depthRow, model[3]) - glm::length(Vector3(depthRow)) * reach;
}

} // namespace

MeshDetail DetailOnScreen(PrimitiveShape shape, const Matrix4& model, const ScreenScale& screen) {
    if (shape == PrimitiveShape::Box || shape == PrimitiveShape::Plane) return MeshDetail::Fine;
    const Vector3 half = MeshRenderer::HalfSize(shape);
    const float x = glm::length(Vector3(model[0])), z = glm::length(Vector3(model[2]));
    // The radius of the round cross-section; a sphere is round every way.
    float radius = std::max(x, z) * half.x;
    if (shape == PrimitiveShape::Sphere) radius = std::max(radius, glm::length(Vector3(model[1])) * half.y);
    const float nearest = NearestDepth(shape, model, screen);
    if (nearest <= 1e-4f) return MeshDetail::Fine;
    const float pixels = radius * screen.pixelsAtUnitDepth / nearest;
    for (int detail = kMeshDetails - 1; detail > 0; --detail) {
        if (pixels <= LargestRadiusFor(SegmentsAround(static_cast<MeshDetail>(detail)))) return static_cast<MeshDetail>(detail);
    }
    return MeshDetail::Fine;
}

bool SeenFromOutside(PrimitiveShape shape, const Matrix4& model, const ScreenScale& screen, float nearClip) {
    return NearestDepth(shape, model, screen) > nearClip;
}

} // namespace platform
