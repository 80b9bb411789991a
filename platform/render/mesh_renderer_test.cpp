#include "platform/render/mesh_renderer.h"

#include <gtest/gtest.h>

#include "platform/testing/headless_world.h"

namespace platform {
namespace {

// A model standing on its origin: its drawn box starts at the origin and keeps its size,
// whatever the object's scale and place.
TEST(MeshRenderer, AShiftedCentreMovesTheShapeAndItsBoundsButNotItsSize) {
    testing::HeadlessWorld world;
    GameObject* can = world.Create("Can");
    can->transform().SetPosition({1, 2, 3});
    can->transform().SetLocalScale({0.08f, 0.06f, 0.08f});
    auto* renderer = can->AddComponent<MeshRenderer>();
    renderer->shape = PrimitiveShape::Cylinder;
    renderer->center = {0, 1, 0};

    const Bounds bounds = renderer->bounds();
    EXPECT_NEAR(bounds.min().y, 2.0f, 1e-6f);
    EXPECT_NEAR(bounds.max().y, 2.12f, 1e-6f);
    EXPECT_NEAR(bounds.size().x, 0.08f, 1e-6f);
    const Vector4 top = renderer->placement().model * Vector4(0, 1, 0, 1);
    EXPECT_NEAR(top.y, 2.12f, 1e-6f);

    // The placement kept for drawing follows the object and its centre.
    can->transform().SetPosition({1, 3, 3});
    EXPECT_NEAR((renderer->placement().model * Vector4(0, 1, 0, 1)).y, 3.12f, 1e-6f);
    renderer->center = {0, 0, 0};
    EXPECT_NEAR((renderer->placement().model * Vector4(0, 1, 0, 1)).y, 3.06f, 1e-6f);
    EXPECT_NEAR(renderer->placement().bounds.min().y, 2.94f, 1e-6f);
}

} // namespace
} // namespace platform
