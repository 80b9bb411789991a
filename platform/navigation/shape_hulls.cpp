/*
 * Turns simple collider shapes into world-space triangles at the end of a NavGeometry. Box and
 * quad emit their corners directly; cylinder, sphere and capsule first become a (radius, height)
 * profile, which AppendLathe spins about local Y. All of them hand their faces to AddOutward,
 * which fixes the winding by testing against a reference point, so callers need not list corners
 * in a particular turning direction.
 */
#include "platform/navigation/shape_hulls.h"

#include <array>
#include <cmath>

namespace platform {

namespace {
constexpr int kSegments = 12;
constexpr int kHalfSphereBands = 3;
constexpr float kPi = 3.14159265358979f;

// The fourth component of 1 lets the matrix's translation act on the point; there is no divide by
// w, so the matrix has to be affine.
Vector3 Apply(const Matrix4& m, const Vector3& p) { return Vector3(m * Vector4(p, 1)); }

// Adds a triangle facing away from `inside`; slivers that collapsed under scaling are dropped.
void AddOutward(NavGeometry& g, int a, int b, int c, const Vector3& inside) {
    // Vertices are read back after the transform, so the facing test also holds under a mirroring
    // matrix, which would reverse a fixed winding.
    const Vector3 pa = g.Vertex(a), pb = g.Vertex(b), pc = g.Vertex(c);
    const Vector3 normal = glm::cross(pb - pa, pc - pa);
    // The squared cross product is four times the squared area, so the cut-off is an area of about
    // 5e-8; below it the normal is too weak to orient the triangle.
    if (glm::dot(normal, normal) < 1e-14f) return;
    const Vector3 centroid = (pa + pb + pc) / 3.0f;
    if (glm::dot(normal, centroid - inside) < 0) std::swap(b, c);
    g.triangles.insert(g.triangles.end(), {a, b, c});
}

// The corners must run around the rim in either direction, because the split is along the diagonal
// a-c.
void AddOutwardQuad(NavGeometry& g, int a, int b, int c, int d, const Vector3& inside) {
    AddOutward(g, a, b, c, inside);
    AddOutward(g, a, c, d, inside);
}
} // namespace

void AppendBox(NavGeometry& g, const Matrix4& toWorld) {
    // The geometry may already hold other shapes, so face indices are offset by the count found
    // here.
    const int first = g.vertexCount();
    for (int i = 0; i < 8; ++i) {
        // Bits pick the signs: i = 5 (binary 101) gives (0.5, -0.5, 0.5).
        const Vector3 corner{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
        g.AddVertex(Apply(toWorld, corner));
    }
    const Vector3 inside = Apply(toWorld, {0, 0, 0});
    // Corners of each face, by the bits above: x = 1, y = 2, z = 4.
    static constexpr std::array<std::array<int, 4>, 6> faces{{
        {0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6},
    }};
    for (const auto& f : faces) AddOutwardQuad(g, first + f[0], first + f[1], first + f[2], first + f[3], inside);
}

void AppendLathe(NavGeometry& g, const Matrix4& toWorld, const std::vector<Vector2>& profile) {
    if (profile.size() < 2) return;
    // First vertex of each profile point: a pole has one, a ring kSegments.
    std::vector<int> starts;
    for (const Vector2& p : profile) {
        starts.push_back(g.vertexCount());
        // The test is exact, so a profile has to store a true 0 (or less) for a pole; a tiny
        // positive radius would become a ring of nearly coincident vertices.
        if (p.x <= 0) {
            g.AddVertex(Apply(toWorld, {0, p.y, 0}));
            continue;
        }
        for (int s = 0; s < kSegments; ++s) {
            const float angle = 2 * kPi * static_cast<float>(s) / kSegments;
            g.AddVertex(Apply(toWorld, {p.x * std::cos(angle), p.y, p.x * std::sin(angle)}));
        }
    }
    const Vector3 inside = Apply(toWorld, {0, (profile.front().y + profile.back().y) / 2, 0});
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const bool lowPole = profile[i].x <= 0, highPole = profile[i + 1].x <= 0;
        // Two poles in a row span only a line on the axis, which has no surface.
        if (lowPole && highPole) continue;
        for (int s = 0; s < kSegments; ++s) {
            // Wraps the last segment onto the first: after s = 11 comes 0, closing the ring
            // without duplicate vertices.
            const int next = (s + 1) % kSegments;
            const int lowA = starts[i] + (lowPole ? 0 : s), lowB = starts[i] + (lowPole ? 0 : next);
            const int highA = starts[i + 1] + (highPole ? 0 : s), highB = starts[i + 1] + (highPole ? 0 : next);
            if (lowPole) AddOutward(g, lowA, highA, highB, inside);
            else if (highPole) AddOutward(g, lowA, lowB, highA, inside);
            else AddOutwardQuad(g, lowA, lowB, highB, highA, inside);
        }
    }
}

void AppendQuad(NavGeometry& g, const Matrix4& toWorld, float halfX, float halfZ) {
    const int a = g.AddVertex(Apply(toWorld, {-halfX, 0, -halfZ}));
    const int b = g.AddVertex(Apply(toWorld, {halfX, 0, -halfZ}));
    const int c = g.AddVertex(Apply(toWorld, {halfX, 0, halfZ}));
    const int d = g.AddVertex(Apply(toWorld, {-halfX, 0, halfZ}));
    // A point below the face plays the inside of a solid, so the quad faces local +Y.
    const Vector3 below = Apply(toWorld, {0, -1, 0});
    AddOutwardQuad(g, a, b, c, d, below);
}

std::vector<Vector2> CylinderProfile(float radius, float halfHeight) {
    // The poles at the same heights as the rings make the flat caps: 26 vertices and, at ordinary
    // sizes, 12 + 24 + 12 = 48 triangles.
    return {{0, -halfHeight}, {radius, -halfHeight}, {radius, halfHeight}, {0, halfHeight}};
}

std::vector<Vector2> SphereProfile(float radius) { return CapsuleProfile(radius, 0); }

std::vector<Vector2> CapsuleProfile(float radius, float halfCylinder) {
    std::vector<Vector2> profile;
    for (int band = 0; band <= kHalfSphereBands; ++band) {
        // Bands 0 to 3 stand at -90, -60, -30 and 0 degrees; with radius 1 and no cylinder, band 1
        // gives (0.5, -0.866).
        const float angle = -kPi / 2 + (kPi / 2) * static_cast<float>(band) / kHalfSphereBands;
        profile.push_back({radius * std::cos(angle), radius * std::sin(angle) - halfCylinder});
    }
    // Without a cylinder both halves share the equator, so the upper one skips it: 7 points
    // instead of 8.
    for (int band = halfCylinder > 0 ? 0 : 1; band <= kHalfSphereBands; ++band) {
        const float angle = (kPi / 2) * static_cast<float>(band) / kHalfSphereBands;
        profile.push_back({radius * std::cos(angle), radius * std::sin(angle) + halfCylinder});
    }
    // cos(pi/2) is not exactly zero: make the poles poles.
    profile.front().x = 0;
    profile.back().x = 0;
    return profile;
}

} // namespace platform
