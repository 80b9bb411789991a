#include "platform/render/primitive_meshes.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(PrimitiveMeshes, HaveTheDocumentedSizesAndOutwardNormals) {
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
        SCOPED_TRACE(static_cast<int>(c.shape));
        const auto mesh = BuildPrimitiveMesh(c.shape);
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

TEST(PrimitiveMeshes, HaveNoTrianglesWithoutArea) {
    for (int shape = 0; shape < 5; ++shape) {
        const auto mesh = BuildPrimitiveMesh(static_cast<PrimitiveShape>(shape));
        for (std::size_t i = 0; i < mesh.size(); i += 3) {
            const Vector3 area = glm::cross(mesh[i + 1].position - mesh[i].position, mesh[i + 2].position - mesh[i].position);
            EXPECT_GT(glm::length(area), 1e-6f) << "shape " << shape << " triangle " << i / 3;
        }
    }
}

} // namespace
} // namespace platform
