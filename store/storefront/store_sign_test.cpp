/*
 * Checks that the sign, the store hub, the status label and the sign's face agree after start-up
 * and after a toggle. Most tests run on the shipped scene and read the label and the texture
 * offset through small helpers; the last one builds its own hub and sign, because it needs a sign
 * that starts closed. World steps move time on, so the blended face is checked both straight after
 * a toggle and some seconds later.
 */
#include "store/storefront/store_sign.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/tween/tweens.h"
#include "platform/ui/text.h"
#include "store/hub/store_manager.h"
#include "store/player/player_controller.h"
#include "store/storefront/testing/store_scene.h"

namespace Velmora::Brimstall {
namespace {

struct StoreSignTest : testing::StoreScene {
    StoreSign& sign = At<StoreSign>("Storefront/Sign");
    std::string Status() { return sign.ShopSts_Text->text; }
    platform::Vector2 Face() { return sign.SignMaterial->GetTextureOffset("_MainTex"); }
};

TEST_F(StoreSignTest, TheShippedSignStartsOpenAndSoDoesTheStore) {
    EXPECT_TRUE(sign.isOpen);
    EXPECT_TRUE(StoreManager::Instance->isOpen);
    EXPECT_EQ(Status(), "<color=Green>OPEN</color>");
    EXPECT_EQ(Face(), StoreSign::kOpenFace);
    EXPECT_EQ(sign.gameObject().layer(), 8);
}

TEST_F(StoreSignTest, TogglingClosesAndReopensTheStoreAndBlendsTheFaceTowardsTheTarget) {
    sign.Interact(*PlayerController::Instance);
    EXPECT_FALSE(sign.isOpen);
    EXPECT_FALSE(StoreManager::Instance->isOpen);
    EXPECT_EQ(Status(), "<color=Red>Closed</color>");
    EXPECT_EQ(Played("Flip"), 1);
    EXPECT_EQ(sign.targetOffSet, StoreSign::kClosedFace);
    // No step has run since the toggle, so the face is still short of its target.
    EXPECT_LT(Face().y, 0.53f) << "the face blends, it does not jump";

    world.StepSeconds(3);
    EXPECT_LT(glm::distance(Face(), StoreSign::kClosedFace), 0.01f);
    EXPECT_NE(Face(), StoreSign::kClosedFace) << "left where it came within reach, not snapped";

    sign.UIStoreButton_Fun();
    EXPECT_TRUE(StoreManager::Instance->isOpen);
    EXPECT_EQ(Status(), "<color=Green>OPEN</color>");
    world.StepSeconds(3);
    EXPECT_LT(glm::distance(Face(), StoreSign::kOpenFace), 0.01f);
}

TEST_F(StoreSignTest, AToggleWhileTheSignItselfIsTweenedIsIgnored) {
    // The tween runs on the sign's own transform and no step follows, so it is still active when
    // the button is pressed.
    platform::Tweens::LocalMoveY(sign.transform(), 2, 1);
    sign.UIStoreButton_Fun();
    EXPECT_TRUE(sign.isOpen);
    EXPECT_EQ(Played("Flip"), 0);
}

// A sign that starts closed shows it and keeps the store closed, although the hub's opening
// sequence opens the store first.
struct ClosedSignTest : ::testing::Test {
    platform::testing::HeadlessWorld world;
};

TEST_F(ClosedSignTest, AClosedSignHasTheLastWordOverTheOpeningSequence) {
    world.UseData();
    // The hub is created before the sign, the order the shipped scene has, and isOpen is left at
    // its default of false. SignMaterial stays null, so the toggle below runs on a sign without a
    // face.
    platform::GameObject* hub = world.Create("Store");
    hub->AddComponent<StoreManager>();
    platform::GameObject* board = world.Create("Sign");
    platform::GameObject* label = world.Create("Status", &board->transform());
    StoreSign* sign = board->AddComponent<StoreSign>();
    sign->ShopSts_Text = label->AddComponent<platform::Text>();
    world.Step();
    EXPECT_FALSE(StoreManager::Instance->isOpen);
    EXPECT_EQ(sign->ShopSts_Text->text, "<color=Red>Closed</color>");
    sign->UIStoreButton_Fun();
    EXPECT_TRUE(StoreManager::Instance->isOpen);
}

} // namespace
} // namespace Velmora::Brimstall
