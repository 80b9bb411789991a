#include "platform/render/primitive_meshes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace platform {
namespace {

constexpr MeshDetail kDetails[] = {MeshDetail::Fine, MeshDetail::Medium, MeshDetail::Coarse};

TEST(PrimitiveMeshes, HaveTheDocumentedSizesAndOutwardNormalsAtEveryDetail) {
    struct Case {
        PrimitiveShape shape;
        Vector3 min, max;
    };
    const Case cases[] = {
        {PrimitiveShape::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveShape::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {PrimitiveShape::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveShape::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {PrimitiveShape::Plane, {-5, 0, -5}, {5, 0, 5}},
    };
    for (const Case& c : cases) {
        for (const MeshDetail detail : kDetails) {
            SCOPED_TRACE(::testing::Message() << "shape " << static_cast<int>(c.shape) << " detail " << static_cast<int>(detail));
            const auto mesh = BuildPrimitiveMesh(c.shape, detail);
            ASSERT_FALSE(mesh.empty());
            EXPECT_EQ(mesh.size() % 3, 0u);
            Vector3 min(1e9f), max(-1e9f);
            for (const MeshVertex& v : mesh) {
                min = glm::min(min, v.position);
                max = glm::max(max, v.position);
                EXPECT_NEAR(glm::length(v.normal), 1, 1e-5f);
                // Every shape but the plane is closed around its centre; the plane faces up.
                if (c.shape == PrimitiveShape::Plane) EXPECT_EQ(v.normal, kUp);
                else EXPECT_GT(glm::dot(v.normal, v.position), 0.2f);
            }
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(min[axis], c.min[axis], 1e-5f) << "axis " << axis;
                EXPECT_NEAR(max[axis], c.max[axis], 1e-5f) << "axis " << axis;
            }
        }
    }
}

// Face culling keeps a triangle by the way its corners run, so each must run the same way
// seen from outside, and have an area to run round.
TEST(PrimitiveMeshes, EveryTriangleHasAnAreaAndWindsOutwards) {
    for (int shape = 0; shape < 5; ++shape) {
        for (const MeshDetail detail : kDetails) {
            const auto mesh = BuildPrimitiveMesh(static_cast<PrimitiveShape>(shape), detail);
            for (std::size_t i = 0; i < mesh.size(); i += 3) {
                SCOPED_TRACE(::testing::Message() << "shape " << shape << " detail " << static_cast<int>(detail)
                                                  << " triangle " << i / 3);
                const Vector3 area = glm::cross(mesh[i + 1].position - mesh[i].position, mesh[i + 2].position - mesh[i].position);
                EXPECT_GT(glm::length(area), 1e-6f);
                EXPECT_GT(glm::dot(area, mesh[i].normal + mesh[i + 1].normal + mesh[i + 2].normal), 0);
            }
        }
    }
}

// A coarser round shape has about a quarter of the triangles of the next finer one; the flat
// ones keep theirs.
TEST(PrimitiveMeshes, CoarserDetailsCutRoundShapesIntoFewerTriangles) {
    for (const PrimitiveShape shape : {PrimitiveShape::Cylinder, PrimitiveShape::Sphere, PrimitiveShape::Capsule}) {
        SCOPED_TRACE(static_cast<int>(shape));
        const std::size_t fine = BuildPrimitiveMesh(shape, MeshDetail::Fine).size();
        const std::size_t medium = BuildPrimitiveMesh(shape, MeshDetail::Medium).size();
        const std::size_t coarse = BuildPrimitiveMesh(shape, MeshDetail::Coarse).size();
        // The cylinder has no rings along its height, so it only halves.
        const std::size_t least = shape == PrimitiveShape::Cylinder ? 2 : 3;
        EXPECT_GE(fine, least * medium);
        EXPECT_GE(medium, least * coarse);
    }
    for (const PrimitiveShape shape : {PrimitiveShape::Box, PrimitiveShape::Plane})
        EXPECT_EQ(BuildPrimitiveMesh(shape, MeshDetail::Coarse).size(), BuildPrimitiveMesh(shape).size());
}

// A box hides the sides that turn from the eye behind those that face it, so only the latter
// are drawn; from inside, every side is.
TEST(PrimitiveMeshes, ABoxIsCutDownToTheSidesThatFaceThePoint) {
    struct Case {
        Vector3 point;
        std::vector<Vector3> facing;
    };
    const Case cases[] = {
        {{0, 0, -4}, {-kForward}},
        {{-1, 2, -4}, {-kRight, kUp, -kForward}},
        {{3, -0.6f, 0.2f}, {kRight, -kUp}},
        {{0.5f, 0.4f, 0.6f}, {kForward}},
        {{0.1f, -0.2f, 0.3f}, {kRight, -kRight, kUp, -kUp, kForward, -kForward}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.point.x << " " << c.point.y << " " << c.point.z);
        const auto mesh = BuildBoxSides(BoxSidesFacing(c.point));
        EXPECT_EQ(mesh.size(), 6 * c.facing.size());
        for (const Vector3& side : c.facing) {
            EXPECT_EQ(std::count_if(mesh.begin(), mesh.end(), [&](const MeshVertex& v) { return v.normal == side; }), 6);
        }
    }
    EXPECT_EQ(BuildBoxSides(BoxSidesFacing({0, 0, 0})).size(), BuildPrimitiveMesh(PrimitiveShape::Box).size());
}

} // namespace
} // namespace platform
