/*
 * Checks the outline segments of a box collider, first taken straight from PhysicsWorld and then
 * as the debug view adds them to DebugLines. Those lines and the view's switch are static, so the
 * second test clears and resets them.
 */
#include <gtest/gtest.h>

#include "platform/physics/physics_world.h"
#include "platform/physics/test_scene.h"
#include "platform/render/debug_view.h"

namespace platform {
namespace {

TEST(ColliderOutlineTest, ABoxIsDrawnAsItsTwelveEdgesWhereItIs) {
    World world;
    AddBox(world, "Crate", {1, 2, 3}, {2, 4, 6});
    int lines = 0;
    PhysicsWorld::Of(world).ForEachColliderOutline([&](const Vector3& from, const Vector3& to) {
        ++lines;
        // Both ends of an edge must be corners, which for size (2, 4, 6) lie 1, 2 and 3 from the
        // centre.
        for (const Vector3& corner : {from, to}) {
            EXPECT_NEAR(std::abs(corner.x - 1), 1, 1e-4f);
            EXPECT_NEAR(std::abs(corner.y - 2), 2, 1e-4f);
            EXPECT_NEAR(std::abs(corner.z - 3), 3, 1e-4f);
        }
    });
    EXPECT_EQ(lines, 12);
}

TEST(ColliderOutlineTest, TheDebugViewDrawsThemEachFrame) {
    World world;
    AddBox(world, "Crate", {0, 0, 0}, {1, 1, 1});
    DebugLines::Clear();
    world.Step(0.02f);
    EXPECT_TRUE(DebugLines::lines().empty());
    DebugView::enabled = true;
    world.Step(0.02f);
    DebugView::enabled = false;
    EXPECT_EQ(DebugLines::lines().size(), 12u);
    DebugLines::Clear();
}

} // namespace
} // namespace platform
