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
    EXPECT_TRUE(left.boxCollider->enabled()) << "an open door starts no turn";
}

} // namespace
} // namespace Velmora::Brimstall
