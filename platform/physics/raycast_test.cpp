/*
 * Checks ray queries against a small row of boxes, and the layer names and masks that select what
 * a ray sees. The fixture builds a new world for each ray test. No test here steps that world, so
 * each query has to find colliders that were just added, moved, scaled or disabled by itself.
 */
#include <gtest/gtest.h>

#include "platform/physics/character_controller.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics.h"
#include "platform/physics/test_scene.h"

namespace platform {
namespace {

constexpr int kInteractable = 8;

class RaycastTest : public ::testing::Test {
protected:
    // The three unit boxes stand at z = 5, so a ray along +z from z = 0 at height 1 meets a near
    // face after 4.5, and x alone chooses the box.
    void SetUp() override {
        AddFloor(world);
        AddBox(world, "Target", {0, 1, 5}, {1, 1, 1}, kInteractable);
        AddBox(world, "Unaimable", {3, 1, 5}, {1, 1, 1}, 2);
        AddBox(world, "Zone", {-3, 1, 5}, {1, 1, 1})->isTrigger = true;
    }
    World world;
};

TEST_F(RaycastTest, HitsByLayerMaskAndDistance) {
    struct Case {
        const char* name;
        float x;
        float maxDistance;
        int mask;
        const char* hit;  // nullptr: no hit
    };
    // The reaches 4.4 and 4.6 bracket the face at 4.5. In the modulo case the layer is 8 + 32 =
    // 40, and 40 modulo 32 is 8 again.
    const Case cases[] = {
        {"hit", 0, 10, Physics::DefaultRaycastLayers, "Target"},
        {"only its layer", 0, 10, static_cast<int>(LayerBit(kInteractable)), "Target"},
        {"shift taken modulo 32", 0, 10, static_cast<int>(LayerBit(kInteractable + 32)), "Target"},
        {"missed by mask", 0, 10, static_cast<int>(~LayerBit(kInteractable)), nullptr},
        {"missed by distance", 0, 4.4f, Physics::DefaultRaycastLayers, nullptr},
        {"just reached", 0, 4.6f, Physics::DefaultRaycastLayers, "Target"},
        {"layer 2 skipped by the default mask", 3, 10, Physics::DefaultRaycastLayers, nullptr},
        {"layer 2 seen by all layers", 3, 10, Physics::AllLayers, "Unaimable"},
        {"trigger hit", -3, 10, Physics::DefaultRaycastLayers, "Zone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool found = Physics::Raycast({c.x, 1, 0}, {0, 0, 1}, hit, c.maxDistance, c.mask);
        // This has to end the test on an unexpected hit, because c.hit is then null and the name
        // comparison below would use it.
        ASSERT_EQ(found, c.hit != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.gameObject()->name(), c.hit);
        EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
        EXPECT_NEAR(glm::distance(hit.point, Vector3(c.x, 1, 4.5f)), 0, 1e-3f);
        EXPECT_NEAR(glm::distance(hit.normal, Vector3(0, 0, -1)), 0, 1e-3f);
    }
}

TEST_F(RaycastTest, DefaultDistanceIsUnlimitedAndTheClosestHitWins) {
    AddBox(world, "Far", {0, 1, 500}, {1, 1, 1});
    RaycastHit hit;
    // Starting at z = 8 puts the ray behind Target, which ends at 5.5, so it has to travel 491.5
    // to reach Far. The second ray has both boxes ahead of it and must choose the nearer.
    ASSERT_TRUE(Physics::Raycast({0, 1, 8}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Far");
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Target");
    // A direction of zero length finds nothing, even with boxes around.
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 0}, hit));
}

TEST_F(RaycastTest, RaycastAllListsEveryColliderNearestFirst) {
    AddBox(world, "Behind", {0, 1, 8}, {1, 1, 1});
    const auto hits = Physics::RaycastAll(Ray({0, 1, 0}, {0, 0, 1}), 20);
    // Unaimable and Zone stand 3 to either side of the ray, which leaves the two boxes on its
    // line. The second is met at 8 - 0.5 = 7.5.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject()->name(), "Target");
    EXPECT_EQ(hits[1].gameObject()->name(), "Behind");
    EXPECT_NEAR(hits[1].distance, 7.5f, 1e-3f);
}

TEST_F(RaycastTest, AColliderMovedByCodeIsFoundAtItsNewPlaceBeforeAnyStep) {
    GameObject* target = world.Find("Target");
    // The near face comes to 2 - 0.5 = 1.5.
    target->transform().SetPosition({0, 1, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 10));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);

    // Scaling works about the centre at z = 2: the box is now 3 deep and begins at 2 - 1.5 = 0.5.
    target->transform().SetLocalScale({1, 1, 3});
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 10));
    EXPECT_NEAR(hit.distance, 0.5f, 1e-3f);

    // Nothing else stands on this line, so a hit could only come from the disabled collider.
    target->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 10));
}

TEST_F(RaycastTest, ARayStartingInsideAColliderDoesNotSeeIt) {
    // The player's camera sits inside the player's own capsule.
    GameObject* player = world.CreateObject("Player");
    player->transform().SetPosition({0, 1, 3});
    player->AddComponent<CharacterController>();
    RaycastHit hit;
    // The ray starts within the capsule and leaves through its underside, yet must report the
    // floor.
    ASSERT_TRUE(Physics::Raycast({0, 1.6f, 3}, {0, -1, 0}, hit, 5));
    EXPECT_EQ(hit.gameObject()->name(), "Floor");
    // From outside, the same capsule is an ordinary hit, in front of Target: its centre at z = 3
    // less a radius of 0.5 gives 2.5.
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 10));
    EXPECT_EQ(hit.gameObject()->name(), "Player");
    EXPECT_NEAR(hit.distance, 2.5f, 5e-3f);
}

TEST_F(RaycastTest, MeshCollidersAreHitOnTheirFrontFacesOnly) {
    GameObject* plane = world.CreateObject("Shelf top");
    plane->transform().SetPosition({10, 2, 0});
    plane->AddComponent<MeshRenderer>()->shape = PrimitiveShape::Plane;
    plane->AddComponent<MeshCollider>();
    RaycastHit hit;
    // The plane faces +Y, so the ray from above meets its front. The one from below reaches the
    // same triangles from behind and passes through.
    ASSERT_TRUE(Physics::Raycast({10, 5, 0}, {0, -1, 0}, hit, 10));
    EXPECT_EQ(hit.gameObject()->name(), "Shelf top");
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({10, 1, 0}, {0, 1, 0}, 10));
}

TEST(LayerMaskTest, NamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    // Layer 2 already has a fixed name, and 32 lies past the last layer, 31; both renames are
    // refused.
    EXPECT_FALSE(LayerMask::SetLayerName(2, "Mine"));
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Beyond"));
    ASSERT_TRUE(LayerMask::SetLayerName(8, "Interactable"));
    EXPECT_EQ(LayerMask::NameToLayer("Interactable"), 8);
    EXPECT_EQ(LayerMask::LayerToName(8), "Interactable");
    // An unknown name adds no bit, so the mask is 1 + 256 = 257.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Interactable", "Nowhere"}), (1 << 0) | (1 << 8));
    EXPECT_EQ(Physics::DefaultRaycastLayers & (1 << 2), 0);
    // Layer numbers wrap here too: 44 modulo 32 is 12.
    EXPECT_TRUE(MaskContains(1 << 12, 44));
}

} // namespace
} // namespace platform
