#include "platform/render/primitive_meshes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

// Cuts around the Y axis at each detail; a sphere's or capsule's quarter circle has a quarter
// as many rings, so its facets stay about square.
constexpr int kSegments[kMeshDetails] = {32, 16, 8};

// The directions of u and v on a flat face, as someone outside it sees them. In our
// left-handed axes, right = cross(up, forward) with forward pointing into the face.
void FaceAxes(Vector3 normal, Vector3& right, Vector3& up) {
    up = std::abs(normal.y) > 0.5f ? Vector3(0, 0, normal.y) : kUp;
    right = glm::cross(up, -normal);
}

// A rectangle spanned by the half-edges `a` and `b` around its centre.
void AddQuad(std::vector<MeshVertex>& mesh, Vector3 centre, Vector3 a, Vector3 b, Vector3 normal) {
    Vector3 right, up;
    FaceAxes(normal, right, up);
    // Each half-edge lies along right or up, so this maps the rectangle onto 0..1 both ways.
    const float halfWidth = std::abs(glm::dot(a, right)) + std::abs(glm::dot(b, right));
    const float halfHeight = std::abs(glm::dot(a, up)) + std::abs(glm::dot(b, up));
    auto corner = [&](float sa, float sb) {
        const Vector3 offset = sa * a + sb * b;
        const Vector2 uv{0.5f + 0.5f * glm::dot(offset, right) / halfWidth, 0.5f + 0.5f * glm::dot(offset, up) / halfHeight};
        return MeshVertex{centre + offset, normal, uv};
    };
    const MeshVertex p = corner(-1, -1), q = corner(1, -1), r = corner(1, 1), t = corner(-1, 1);
    mesh.insert(mesh.end(), {p, q, r, p, r, t});
}

// A point of a profile turned around the Y axis: its distance from the axis, its height, and
// its normal within the profile plane (outward, up).
struct ProfilePoint {
    float radius;
    float y;
    Vector2 normal;
};

// Turns a profile, bottom to top, into the surface between its consecutive points. v runs
// from 0 at `bottom` to 1 at `top`; u goes once around, rightwards as seen from outside.
void AddRevolved(std::vector<MeshVertex>& mesh, const std::vector<ProfilePoint>& profile, float bottom, float top,
                 int segments) {
    auto at = [&](const ProfilePoint& p, int segment) {
        const float turn = static_cast<float>(segment) / static_cast<float>(segments);
        const float angle = 2 * std::numbers::pi_v<float> * turn;
        const float s = std::sin(angle), c = std::cos(angle);
        return MeshVertex{{p.radius * s, p.y, p.radius * c},
                          {p.normal.x * s, p.normal.y, p.normal.x * c},
                          {1 - turn, (p.y - bottom) / (top - bottom)}};
    };
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const ProfilePoint &lower = profile[i], &upper = profile[i + 1];
        for (int j = 0; j < segments; ++j) {
            const MeshVertex a = at(lower, j), b = at(lower, j + 1), c = at(upper, j + 1), d = at(upper, j);
            // A ring on the axis is a single point: skip the triangle that would have no area.
            if (lower.radius > 0) mesh.insert(mesh.end(), {a, b, c});
            if (upper.radius > 0) mesh.insert(mesh.end(), {a, c, d});
        }
    }
}

// A quarter circle of radius 0.5 around height `centreY`, from `fromDegrees` to `fromDegrees + 90`
// (latitude: -90 is the bottom pole).
void AddArc(std::vector<ProfilePoint>& profile, float centreY, float fromDegrees, int rings) {
    for (int i = 0; i <= rings; ++i) {
        const float latitude = glm::radians(fromDegrees + 90.0f * static_cast<float>(i) / static_cast<float>(rings));
        // At the poles the cosine comes out a hair below zero; the ring is the axis itself.
        const float c = std::max(std::cos(latitude), 0.0f);
        const float s = std::sin(latitude);
        profile.push_back({0.5f * c, centreY + 0.5f * s, {c, s}});
    }
}

std::vector<MeshVertex> Box() { return BuildBoxSides({{true, true, true}, {true, true, true}}); }

std::vector<MeshVertex> Cylinder(int segments) {
    std::vector<MeshVertex> mesh;
    AddRevolved(mesh, {{0, -1, {0, -1}}, {0.5f, -1, {0, -1}}}, -1, 1, segments);
    AddRevolved(mesh, {{0.5f, -1, {1, 0}}, {0.5f, 1, {1, 0}}}, -1, 1, segments);
    AddRevolved(mesh, {{0.5f, 1, {0, 1}}, {0, 1, {0, 1}}}, -1, 1, segments);
    return mesh;
}

std::vector<MeshVertex> Sphere(int segments) {
    std::vector<ProfilePoint> profile;
    AddArc(profile, 0, -90, segments / 4);
    profile.pop_back();  // the equator starts the upper arc again
    AddArc(profile, 0, 0, segments / 4);
    std::vector<MeshVertex> mesh;
    AddRevolved(mesh, profile, -0.5f, 0.5f, segments);
    return mesh;
}

std::vector<MeshVertex> Capsule(int segments) {
    // The two half spheres' equators, 1 apart, bound the straight part.
    std::vector<ProfilePoint> profile;
    AddArc(profile, -0.5f, -90, segments / 4);
    AddArc(profile, 0.5f, 0, segments / 4);
    std::vector<MeshVertex> mesh;
    AddRevolved(mesh, profile, -1, 1, segments);
    return mesh;
}

std::vector<MeshVertex> Plane() {
    std::vector<MeshVertex> mesh;
    AddQuad(mesh, {0, 0, 0}, {0, 0, 5}, {5, 0, 0}, kUp);
    return mesh;
}

} // namespace

int SegmentsAround(MeshDetail detail) { return kSegments[static_cast<int>(detail)]; }

BoxSides BoxSidesFacing(Vector3 point) {
    BoxSides sides{};
    for (int axis = 0; axis < 3; ++axis) {
        sides.high[axis] = point[axis] > 0.5f;
        sides.low[axis] = point[axis] < -0.5f;
    }
    // From inside, every side is seen from behind, as it always was.
    if (sides.Count() == 0) return {{true, true, true}, {true, true, true}};
    return sides;
}

std::vector<MeshVertex> BuildBoxSides(const BoxSides& sides) {
    std::vector<MeshVertex> mesh;
    const Vector3 x{0.5f, 0, 0}, y{0, 0.5f, 0}, z{0, 0, 0.5f};
    if (sides.high[0]) AddQuad(mesh, x, y, z, kRight);
    if (sides.low[0]) AddQuad(mesh, -x, z, y, -kRight);
    if (sides.high[1]) AddQuad(mesh, y, z, x, kUp);
    if (sides.low[1]) AddQuad(mesh, -y, x, z, -kUp);
    if (sides.high[2]) AddQuad(mesh, z, x, y, kForward);
    if (sides.low[2]) AddQuad(mesh, -z, y, x, -kForward);
    return mesh;
}

std::vector<MeshVertex> BuildPrimitiveMesh(PrimitiveShape shape, MeshDetail detail) {
    switch (shape) {
    case PrimitiveShape::Box: return Box();
    case PrimitiveShape::Cylinder: return Cylinder(SegmentsAround(detail));
    case PrimitiveShape::Sphere: return Sphere(SegmentsAround(detail));
    case PrimitiveShape::Capsule: return Capsule(SegmentsAround(detail));
    case PrimitiveShape::Plane: return Plane();
    }
    return Box();
}

} // namespace platform
