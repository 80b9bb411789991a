/*
 * Checks that indexing a triangle list loses nothing. Each index of a built shape is followed back
 * to its vertex and compared with the corner it replaces, and a small hand-made list shows which
 * corners must not merge.
 */
#include "platform/render/indexed_mesh.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

bool Same(const MeshVertex& a, const MeshVertex& b) {
    return a.position == b.position && a.normal == b.normal && a.uv == b.uv;
}

// Every shape draws the very triangles of its list, in order, from fewer corners; the round
// ones, whose corners are shared by up to six triangles, from far fewer.
TEST(IndexedMesh, KeepsEveryTriangleFromFewerCorners) {
    struct Case {
        PrimitiveShape shape;
        std::size_t atMostCorners;
    };
    // A ring cut 32 times has 33 corners, since u is 1 at its start and 0 at its end. A cylinder
    // has four such rings, two for the side and one for each cap, and each cap's centre counts 32
    // times, once for each u.
    const Case cases[] = {{PrimitiveShape::Box, 24},
                          {PrimitiveShape::Plane, 4},
                          {PrimitiveShape::Cylinder, 33 * 4 + 2 * 32},
                          {PrimitiveShape::Sphere, 33 * 17},
                          {PrimitiveShape::Capsule, 33 * 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumNames<PrimitiveShape>::names[static_cast<std::size_t>(c.shape)]));
        const std::vector<MeshVertex> triangles = BuildPrimitiveMesh(c.shape);
        const IndexedMesh mesh = Indexed(triangles);
        // Stops the test on a mismatch, as the loop reads as many indices as there are corners.
        ASSERT_EQ(mesh.indices.size(), triangles.size());
        for (std::size_t i = 0; i < triangles.size(); ++i) {
            ASSERT_LT(mesh.indices[i], mesh.vertices.size());
            ASSERT_TRUE(Same(mesh.vertices[mesh.indices[i]], triangles[i])) << "corner " << i;
        }
        EXPECT_LE(mesh.vertices.size(), c.atMostCorners);
    }
}

TEST(IndexedMesh, CornersThatDifferOnlyInNormalOrTextureStaySeparate) {
    const MeshVertex a{{0, 0, 0}, {0, 1, 0}, {0, 0}};
    MeshVertex turned = a, shifted = a;
    turned.normal = {1, 0, 0};
    shifted.uv = {1, 0};
    const IndexedMesh mesh = Indexed({a, turned, shifted, a, turned, shifted});
    EXPECT_EQ(mesh.vertices.size(), 3u);
    EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 1, 2}));
}

} // namespace
} // namespace platform
