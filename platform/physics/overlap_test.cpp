/*
 * Checks Physics::OverlapBox end to end: each test declares a World, fills it through the scene
 * helpers and asks the static Physics calls, which look up the current world. The first test
 * covers rotation, layer filtering and triggers, the second that changes to a collider show
 * without a step in between.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/layer_mask.h"
#include "platform/physics/physics.h"
#include "platform/physics/test_scene.h"

namespace platform {
namespace {

bool Contains(const std::vector<Collider*>& found, const Collider* c) {
    return std::find(found.begin(), found.end(), c) != found.end();
}

TEST(OverlapBoxTest, FindsOnlyCollidersInsideTheRotatedVolume) {
    World world;
    // A long thin box turned 45 degrees about Y: its length runs along (1, 0, -1).
    const Quaternion turned = AngleAxis(45, kUp);
    const Vector3 half(2, 0.5f, 0.2f);
    Collider* alongTheLength = AddSphere(world, "Along", turned * Vector3(1.5f, 0, 0), 0.05f);
    // In the box's own axes this lies about 1.06 along the length but also 1.06 across it, far
    // past the 0.2 half width.
    Collider* alongWorldX = AddSphere(world, "World X", {1.5f, 0, 0}, 0.05f);
    // The centre is outside, 0.24 against a half width of 0.2, but the radius of 0.05 reaches in
    // to 0.19.
    Collider* grazing = AddSphere(world, "Grazing", turned * Vector3(0, 0, 0.24f), 0.05f);
    Collider* trigger = AddSphere(world, "Trigger", turned * Vector3(-1.5f, 0, 0), 0.05f);
    trigger->isTrigger = true;
    Collider* player = AddSphere(world, "Player", {0, 0.3f, 0}, 0.05f, 9);

    const auto found = Physics::OverlapBox({0, 0, 0}, half, turned);
    EXPECT_TRUE(Contains(found, alongTheLength));
    EXPECT_TRUE(Contains(found, grazing));
    EXPECT_TRUE(Contains(found, trigger));
    EXPECT_TRUE(Contains(found, player));
    EXPECT_FALSE(Contains(found, alongWorldX));
    // The count also catches a collider listed twice, which Contains would let pass.
    EXPECT_EQ(found.size(), 4u);

    // Unturned, the same box holds the one on world X and misses the one along the length.
    const auto unturned = Physics::OverlapBox({0, 0, 0}, half);
    EXPECT_TRUE(Contains(unturned, alongWorldX));
    EXPECT_FALSE(Contains(unturned, alongTheLength));

    // The throw test's "every layer but the player's".
    const auto withoutPlayer = Physics::OverlapBox({0, 0, 0}, half, turned, ~static_cast<int>(LayerBit(9)));
    EXPECT_FALSE(Contains(withoutPlayer, player));
    EXPECT_EQ(withoutPlayer.size(), 3u);
}

TEST(OverlapBoxTest, SeesCollidersMovedOrSwitchedOffSinceTheLastStep) {
    World world;
    BoxCollider* wall = AddBox(world, "Wall", {5, 0, 0}, {1, 1, 1});
    EXPECT_TRUE(Physics::OverlapBox({0, 0, 0}, Vector3(1)).empty());
    // No step runs before the next query, so the query itself has to pick up the new position.
    wall->transform().SetPosition({1.2f, 0, 0});
    EXPECT_EQ(Physics::OverlapBox({0, 0, 0}, Vector3(1)).size(), 1u);
    wall->SetEnabled(false);
    EXPECT_TRUE(Physics::OverlapBox({0, 0, 0}, Vector3(1)).empty());
}

} // namespace
} // namespace platform
