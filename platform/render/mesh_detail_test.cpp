#include "platform/render/mesh_detail.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// A 1280 x 720 picture with a 60 degree view from the origin along +Z, mirrored as cameras are.
ScreenScale Screen() {
    const Matrix4 projection = glm::perspective(glm::radians(60.0f), 1280.0f / 720.0f, 0.1f, 100.0f);
    const Matrix4 view = glm::scale(Matrix4(1), Vector3(1, 1, -1));
    return {projection * view, projection[1][1] * 720 / 2};
}

Matrix4 Placed(Vector3 position, Vector3 scale) { return glm::scale(glm::translate(Matrix4(1), position), scale); }

// A can 6.6 cm across (about 20 pixels wide a metre away) wants fewer cuts the further it
// stands; a thin tall pole is as fine as its girth needs, not its height.
TEST(MeshDetail, RoundShapesGetCoarserAsTheyShrinkOnScreen) {
    struct Case {
        PrimitiveShape shape;
        Vector3 position, scale;
        MeshDetail expected;
    };
    const Vector3 can{0.066f, 0.06f, 0.066f};
    const Case cases[] = {
        {PrimitiveShape::Cylinder, {0, 0, 0.5f}, can, MeshDetail::Fine},
        {PrimitiveShape::Cylinder, {0, 0, 1.5f}, can, MeshDetail::Medium},
        {PrimitiveShape::Cylinder, {0, 0, 8}, can, MeshDetail::Coarse},
        {PrimitiveShape::Cylinder, {0.3f, -0.4f, 8}, can, MeshDetail::Coarse},
        {PrimitiveShape::Cylinder, {0, 0, 8}, {0.02f, 3, 0.02f}, MeshDetail::Coarse},
        {PrimitiveShape::Cylinder, {0, 0, 8}, {2, 0.1f, 0.1f}, MeshDetail::Fine},
        {PrimitiveShape::Sphere, {0, 0, 8}, {0.05f, 0.05f, 0.05f}, MeshDetail::Coarse},
        {PrimitiveShape::Sphere, {0, 0, 8}, {0.05f, 1, 0.05f}, MeshDetail::Fine},
        {PrimitiveShape::Capsule, {0, 0, 5}, {0.3f, 0.3f, 0.3f}, MeshDetail::Medium},
        {PrimitiveShape::Sphere, {0, 0, 60}, {4, 4, 4}, MeshDetail::Medium},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "shape " << static_cast<int>(c.shape) << " at z " << c.position.z);
        EXPECT_EQ(DetailOnScreen(c.shape, Placed(c.position, c.scale), Screen()), c.expected);
    }
}

// However small, a shape the camera stands in or beside, or one behind it, is taken as
// close; flat shapes have one detail.
TEST(MeshDetail, ShapesAtOrBehindTheCameraAndFlatOnesStayFine) {
    EXPECT_EQ(DetailOnScreen(PrimitiveShape::Sphere, Placed({0, 0, 0}, Vector3(0.01f)), Screen()), MeshDetail::Fine);
    EXPECT_EQ(DetailOnScreen(PrimitiveShape::Cylinder, Placed({0, 0, -5}, Vector3(0.05f)), Screen()), MeshDetail::Fine);
    EXPECT_EQ(DetailOnScreen(PrimitiveShape::Capsule, Placed({0, 0, 0.2f}, {0.01f, 0.5f, 0.01f}), Screen()),
              MeshDetail::Fine);
    EXPECT_EQ(DetailOnScreen(PrimitiveShape::Box, Placed({0, 0, 50}, Vector3(0.01f)), Screen()), MeshDetail::Fine);
    EXPECT_EQ(DetailOnScreen(PrimitiveShape::Plane, Placed({0, -1, 50}, Vector3(0.01f)), Screen()), MeshDetail::Fine);
}

// A shape mirrored by a negative scale is as large on screen as the one it mirrors.
TEST(MeshDetail, AMirroredShapeGetsTheDetailOfItsUnmirroredTwin) {
    const Vector3 can{0.066f, 0.06f, 0.066f};
    for (const float z : {0.5f, 1.5f, 8.0f}) {
        EXPECT_EQ(DetailOnScreen(PrimitiveShape::Cylinder, Placed({0, 0, z}, can * Vector3(-1, 1, 1)), Screen()),
                  DetailOnScreen(PrimitiveShape::Cylinder, Placed({0, 0, z}, can), Screen()))
            << z;
    }
}

} // namespace
} // namespace platform
