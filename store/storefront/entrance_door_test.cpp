/*
 * Works the storefront's two door leaves by taps and by customers, stepping simulated time to look
 * at them before, during and after a half-second turn. Results are read from the leaves, physics
 * rays, the hint line and the sounds played. The last test sweeps rays around the doorway to check
 * that the distance test in AnyWithin rules out no real hit.
 */
#include "store/storefront/entrance_door.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/navigation/nav_mesh_modifier.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/ui/text.h"
#include "store/hud/interact_message.h"
#include "store/hud/ui_manager.h"
#include "store/player/player_controller.h"
#include "store/storefront/testing/store_scene.h"

namespace Velmora::Brimstall {
namespace {

struct EntranceDoorTest : testing::StoreScene {
    EntranceDoor& left = At<EntranceDoor>("Storefront/Door Left");
    EntranceDoor& right = At<EntranceDoor>("Storefront/Door Right");
    std::string Hint() { return UIManager::Instance->interactMessage->messageText->text; }
    // A ray from inside the store straight at the left leaf.
    bool RayHitsLeftLeaf() {
        platform::RaycastHit hit;
        // Starts at z -8.5 and runs 3 toward lower z at a height of 1.2. The result is true only
        // if the left leaf is what the ray hits, not something in front of it.
        const platform::Ray ray{{-0.75f, 1.2f, -8.5f}, {0, 0, -1}};
        return platform::Physics::Raycast(ray, hit, 3, platform::Physics::DefaultRaycastLayers) &&
               &hit.collider->gameObject() == &left.gameObject();
    }
};

TEST_F(EntranceDoorTest, TappingAClosedDoorTurnsBothLeavesWithoutCollidersThenOffersClosing) {
    ASSERT_TRUE(RayHitsLeftLeaf());
    EXPECT_EQ(left.gameObject().layer(), 8);
    EXPECT_TRUE(left.GetComponent<platform::NavMeshModifier>()->ignoreFromBuild);

    left.Interact(*PlayerController::Instance);
    EXPECT_EQ(Played("EntranceOpen"), 1);
    // This is 0.3 s into the 0.5 s turn, so isOpen is still old and the colliders are off. The
    // next 0.3 s brings the total to 0.6 s, past the end.
    world.StepSeconds(0.3);
    EXPECT_FALSE(left.isOpen) << "the state changes only when the turn completes";
    EXPECT_FALSE(RayHitsLeftLeaf()) << "no ray finds a turning leaf";
    EXPECT_FALSE(right.boxCollider->enabled());

    world.StepSeconds(0.3);
    EXPECT_TRUE(left.isOpen);
    EXPECT_TRUE(right.isOpen);
    EXPECT_TRUE(left.boxCollider->enabled());
    EXPECT_NEAR(right.transform().localEulerAngles().y, 90, 0.01);
    left.OnFocused();
    EXPECT_EQ(Hint(), "Tap to close the entrance doors.");

    // The other leaf is tapped this time, so the pairing must work from both sides.
    right.Interact(*PlayerController::Instance);
    EXPECT_EQ(Played("EntranceClose"), 1);
    world.StepSeconds(0.6);
    EXPECT_FALSE(left.isOpen);
    EXPECT_FALSE(right.isOpen);
    EXPECT_NEAR(glm::length(left.transform().localEulerAngles()), 0, 0.01);
    left.OnFocused();
    EXPECT_EQ(Hint(), "Tap to open the entrance doors.");
}

TEST_F(EntranceDoorTest, ACustomerOpensAClosedDoorSilentlyAndLeavesAnOpenOneAlone) {
    right.OpenIfClosed();
    world.StepSeconds(0.6);
    EXPECT_TRUE(left.isOpen);
    EXPECT_TRUE(right.isOpen);
    EXPECT_EQ(Played("EntranceOpen"), 0);

    right.OpenIfClosed();
    world.Step();
    // Starting a turn switches the collider off at once, so an enabled one shows that the call
    // returned early.
    EXPECT_TRUE(left.boxCollider->enabled()) << "an open door starts no turn";
}

// Customers skip their door ray when no door is within reach: wherever a ray a metre long
// strikes a leaf, shut or turned open, its origin must count as within reach.
TEST_F(EntranceDoorTest, EveryOriginFromWhichARayStrikesALeafIsWithinReach) {
    const auto strikesALeaf = [&](const platform::Vector3& origin, const platform::Vector3& direction) {
        platform::RaycastHit hit;
        if (!platform::Physics::Raycast(origin, direction, hit, 1, platform::Physics::DefaultRaycastLayers)) return false;
        const platform::GameObject* struck = &hit.collider->gameObject();
        return struck == &left.gameObject() || struck == &right.gameObject();
    };
    const platform::Vector3 doorway = left.transform().position();
    for (const bool open : {false, true}) {
        if (open) {
            left.Interact(*PlayerController::Instance);
            world.StepSeconds(0.6);
            ASSERT_TRUE(left.isOpen);
        }
        int struck = 0;
        // Steps of 0.25 are exact in binary, so both ends are reached: 25 values of x by 17 of z,
        // in four directions, give 1700 rays for each door state.
        for (float x = -3; x <= 3; x += 0.25f) {
            for (float z = -2; z <= 2; z += 0.25f) {
                const platform::Vector3 origin = doorway + platform::Vector3(x, 1, z);
                for (const platform::Vector3 direction : {platform::Vector3(0, 0, 1), platform::Vector3(0, 0, -1),
                                                          platform::Vector3(1, 0, 0), platform::Vector3(-1, 0, 0)}) {
                    // Misses are skipped because AnyWithin may answer true for them; the error to
                    // catch is false for a ray that strikes.
                    if (!strikesALeaf(origin, direction)) continue;
                    ++struck;
                    EXPECT_TRUE(EntranceDoor::AnyWithin(origin, 1)) << x << ", " << z << (open ? " open" : " shut");
                }
            }
        }
        // With no strikes the loop would pass without having checked anything.
        EXPECT_GT(struck, 20) << (open ? "open" : "shut");
    }
    // Five away is beyond the reach of 1 plus the leaves' bounding spheres, so the check must also
    // be able to say no.
    EXPECT_FALSE(EntranceDoor::AnyWithin(doorway + platform::Vector3(0, 1, 5), 1)) << "the middle of the store";
    EXPECT_FALSE(EntranceDoor::AnyWithin(doorway + platform::Vector3(0, 1, -5), 1)) << "the street";
}

} // namespace
} // namespace Velmora::Brimstall
