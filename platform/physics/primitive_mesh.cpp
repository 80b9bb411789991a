/*
 * Builds the triangles of the primitive shapes. The box and the plane are written out corner by
 * corner, while the sphere, capsule and cylinder are profiles of (radius, height) points that
 * Lathe turns around Y. Each call builds a fresh mesh, and each builder keeps the winding the
 * header promises, which one-sided users of the triangles depend on.
 */
#include "platform/physics/primitive_mesh.h"

#include <cmath>

namespace platform {

namespace {
constexpr int kSegments = 16;
constexpr float kPi = 3.14159265358979f;

void AddTriangle(TriangleMesh& mesh, int a, int b, int c) { mesh.indices.insert(mesh.indices.end(), {a, b, c}); }

TriangleMesh Box() {
    TriangleMesh mesh;
    // Bit 0 of the index picks the side in x, bit 1 in y and bit 2 in z: corner 5 (binary 101) is
    // (0.5, -0.5, 0.5). The face table below relies on this numbering.
    for (int i = 0; i < 8; ++i) {
        mesh.vertices.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
    }
    // Two triangles per face, each listed counter-clockwise seen from outside.
    const int faces[6][4] = {{1, 3, 7, 5}, {0, 4, 6, 2}, {2, 6, 7, 3}, {0, 1, 5, 4}, {4, 5, 7, 6}, {0, 2, 3, 1}};
    for (const auto& f : faces) {
        AddTriangle(mesh, f[0], f[1], f[2]);
        AddTriangle(mesh, f[0], f[2], f[3]);
    }
    return mesh;
}

TriangleMesh Plane() {
    TriangleMesh mesh;
    mesh.vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    // The index order turns the face up: for 0, 2, 1 the cross product is (10, 0, 10) x (10, 0, 0)
    // = (0, 100, 0). Swapping two indices would make it face down.
    AddTriangle(mesh, 0, 2, 1);
    AddTriangle(mesh, 0, 3, 2);
    return mesh;
}

// Turns a profile of (radius, height) points, from the bottom pole to the top pole, around Y.
TriangleMesh Lathe(const std::vector<Vector2>& profile) {
    TriangleMesh mesh;
    const int rings = static_cast<int>(profile.size());
    for (const Vector2& p : profile) {
        // A ring of radius 0 still gets kSegments coinciding vertices, so vertex s of ring r is at
        // r * kSegments + s without a special case for poles.
        for (int s = 0; s < kSegments; ++s) {
            const float angle = 2 * kPi * static_cast<float>(s) / kSegments;
            mesh.vertices.push_back({p.x * std::cos(angle), p.y, p.x * std::sin(angle)});
        }
    }
    // The triangles face outwards only if the profile climbs from bottom to top.
    for (int r = 0; r + 1 < rings; ++r) {
        // A ring of radius 0 is a pole: its half of the quad has no area.
        const bool lowerPole = profile[static_cast<std::size_t>(r)].x < 1e-6f;
        const bool upperPole = profile[static_cast<std::size_t>(r + 1)].x < 1e-6f;
        for (int s = 0; s < kSegments; ++s) {
            const int a = r * kSegments + s;
            // The modulo closes the ring: for r = 1 and s = 15, a is 31 and b is 16.
            const int b = r * kSegments + (s + 1) % kSegments;
            const int c = a + kSegments;
            const int d = b + kSegments;
            if (!upperPole) AddTriangle(mesh, a, c, d);
            if (!lowerPole) AddTriangle(mesh, a, d, b);
        }
    }
    return mesh;
}

// Gives five points on a quarter circle, lowest first for either half. The bottom half starts at
// 90 degrees, where the rounded cosine may miss 0 slightly; Lathe's 1e-6 threshold still takes it
// for a pole.
std::vector<Vector2> HemisphereProfile(float radius, float centerHeight, bool top) {
    std::vector<Vector2> points;
    constexpr int steps = 4;
    for (int i = 0; i <= steps; ++i) {
        const float angle = 0.5f * kPi * static_cast<float>(top ? i : steps - i) / steps;
        const float y = std::sin(angle) * radius;
        points.push_back({std::cos(angle) * radius, top ? centerHeight + y : centerHeight - y});
    }
    return points;
}

TriangleMesh Sphere() {
    std::vector<Vector2> profile = HemisphereProfile(0.5f, 0, false);
    const std::vector<Vector2> upper = HemisphereProfile(0.5f, 0, true);
    // Both halves contain the equator, so the second copy is skipped, leaving 5 + 4 = 9 rings.
    // Keeping it would add a band of triangles without area.
    profile.insert(profile.end(), upper.begin() + 1, upper.end());
    return Lathe(profile);
}

TriangleMesh Capsule() {
    std::vector<Vector2> profile = HemisphereProfile(0.5f, -0.5f, false);
    const std::vector<Vector2> upper = HemisphereProfile(0.5f, 0.5f, true);
    // Here both equators stay: they lie at heights -0.5 and 0.5, and the band between them is the
    // straight wall.
    profile.insert(profile.end(), upper.begin(), upper.end());
    return Lathe(profile);
}

TriangleMesh Cylinder() { return Lathe({{0, -1}, {0.5f, -1}, {0.5f, 1}, {0, 1}}); }
} // namespace

TriangleMesh PrimitiveTriangles(PrimitiveShape shape) {
    switch (shape) {
    case PrimitiveShape::Box: return Box();
    case PrimitiveShape::Cylinder: return Cylinder();
    case PrimitiveShape::Sphere: return Sphere();
    case PrimitiveShape::Capsule: return Capsule();
    case PrimitiveShape::Plane: return Plane();
    }
    // A value that matches no case gives an empty mesh.
    return {};
}

} // namespace platform
