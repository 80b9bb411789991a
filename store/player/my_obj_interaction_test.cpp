/*
 * Checks picking up, carrying and throwing with a full player rig: aim, buttons, physics and
 * message line together. The fixture stands a crate on a table in front of the player and lets the
 * aim settle on it, so each test begins with the crate focused. Buttons are mostly clicked as the
 * player would, while direct calls to Interact and Throw serve where the aim or timing would get
 * in the way.
 */
#include "store/player/my_obj_interaction.h"

#include <gtest/gtest.h>

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/outline.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_testing.h"
#include "store/hud/interact_message.h"
#include "store/hud/message.h"
#include "store/hud/ui_manager.h"
#include "store/player/hold_button.h"
#include "store/player/player_controller.h"
#include "store/player/testing/player_rig.h"

namespace Velmora::Brimstall {
namespace {

using State = PlayerController::State;
using testing::PlayerRig;

struct CarriedObjectTest : ::testing::Test {
    CarriedObjectTest() {
        table = rig.Block("Table", {0, 0.6f, 2}, 0, {1, 1.2f, 1});
        // The table's top is at 0.6 + 0.6 = 1.2 and the crate's underside at 1.35 - 0.15 = 1.2, so
        // it rests there without a drop. Layer 8 is the one the focus ray looks for.
        platform::GameObject* go = rig.Block("Crate", {0, 1.35f, 2}, 8, {0.3f, 0.3f, 0.3f});
        go->AddComponent<platform::Rigidbody>();
        platform::GameObject* label = world.Create("Sticker", &go->transform());
        // Any layer but 0 would do: the throw has to be seen changing it.
        label->setLayer(14);
        renderer = label->AddComponent<platform::MeshRenderer>();
        platform::Outline* outline = go->AddComponent<platform::Outline>();
        // Off at the start, so that a lit outline can only come from the focus.
        outline->SetEnabled(false);
        crate = go->AddComponent<MyObjInteraction>();
        crate->_outline = outline;
        rig.Face(0, 10);
        world.StepSeconds(0.5);
    }
    void PickUp() {
        rig.StepWithInteract(true);
        // Letting go makes a later press count as a new one.
        rig.StepWithInteract(false);
    }
    // Both halves matter: the crate hangs on the hands and the player knows it is carrying.
    bool Held() const {
        return crate->transform().parent() == &rig.hands->transform() && rig.player->CurrentState == State::Holding;
    }
    std::string MessageText() { return platform::testing::TextOf(world.world(), "HUD/Canvas/Message/Label"); }

    platform::testing::HeadlessWorld world;
    PlayerRig rig{world};
    platform::GameObject* table = nullptr;
    MyObjInteraction* crate = nullptr;
    platform::MeshRenderer* renderer = nullptr;
};

TEST_F(CarriedObjectTest, AimedAtItIsOutlinedAndShowsNoHint) {
    EXPECT_EQ(rig.player->lastInteractable.get(), crate);
    EXPECT_TRUE(renderer->outline);
    EXPECT_TRUE(PlayerRig::Shown(rig.interactButton));
    EXPECT_FALSE(rig.hud->interactMessage->gameObject().activeSelf());
    rig.Face(90);
    // One frame is enough for the aim to leave the crate and end its focus.
    world.Step();
    EXPECT_FALSE(renderer->outline);
}

TEST_F(CarriedObjectTest, PickedUpPlacedAndThrownTwiceInARow) {
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        if (round == 1) PickUp();
        else crate->Interact(*rig.player);
        ASSERT_TRUE(Held());
        EXPECT_EQ(crate->player.get(), rig.player);
        EXPECT_TRUE(PlayerRig::Shown(rig.throwButton));
        EXPECT_TRUE(PlayerRig::Shown(rig.placeButton));
        // As long as the pick-up easing lasts.
        world.StepSeconds(0.5);
        EXPECT_LT(glm::length(crate->transform().localPosition()), 1e-4f) << "eased into the hands";

        ASSERT_TRUE(platform::testing::Click(*rig.placeButton));
        EXPECT_TRUE(Held()) << "placing a carried object does nothing";

        ASSERT_TRUE(platform::testing::Click(*rig.throwButton));
        EXPECT_EQ(crate->transform().parent(), nullptr);
        EXPECT_EQ(rig.player->CurrentState, State::Free);
        EXPECT_EQ(crate->player.get(), nullptr);
        EXPECT_FALSE(crate->_rb->isKinematic);
        EXPECT_TRUE(crate->boxCollider->enabled());
        EXPECT_EQ(renderer->gameObject().layer(), 0) << "its children go back to the default layer";
        for (const platform::Component* button :
             {static_cast<platform::Component*>(rig.throwButton), static_cast<platform::Component*>(rig.placeButton),
              static_cast<platform::Component*>(rig.takeButton), static_cast<platform::Component*>(rig.openButton),
              static_cast<platform::Component*>(rig.closeButton)})
            EXPECT_FALSE(PlayerRig::Shown(button));
        // Gives the crate time to land before the next round picks it up.
        world.StepSeconds(2);
        EXPECT_NE(MessageText(), "<color=#FF0000FF>Can't throw object here!");
    }
}

TEST_F(CarriedObjectTest, AThrowIntoAWallIsRefusedAndTheObjectStaysInHand) {
    PickUp();
    world.StepSeconds(0.5);
    // The wall is 0.2 thick and centred 0.2 ahead of the hands, so it begins about 0.1 ahead. The
    // crate reaches 0.15 from its middle and overlaps it.
    rig.Block("Wall", rig.hands->transform().position() + platform::Vector3(0, 0, 0.2f), 0, {2, 2, 0.2f});
    ASSERT_TRUE(platform::testing::Click(*rig.throwButton));
    EXPECT_EQ(MessageText(), "<color=#FF0000FF>Can't throw object here!");
    EXPECT_TRUE(Held());
    EXPECT_TRUE(PlayerRig::Shown(rig.throwButton));
    EXPECT_TRUE(crate->_rb->isKinematic);
}

TEST_F(CarriedObjectTest, AThrowBeforeThePickUpHasEasedInLeavesFromTheHands) {
    PickUp();
    world.world().Destroy(table);  // nothing in its way
    // A fifth of the 0.5 s easing, so the move to the hands is still running when Throw is called.
    world.StepSeconds(0.1);
    const platform::Vector3 before = crate->transform().position();
    crate->Throw();
    ASSERT_EQ(crate->transform().parent(), nullptr);
    world.Step(10);
    EXPECT_GT(crate->transform().position().z, before.z + 0.5f) << "flying on, not dragged back towards the hands";
}

} // namespace
} // namespace Velmora::Brimstall
