/*
 * Runs one pass of carrying a crate in a headless Store scene: look at it, pick it up, throw it
 * with the on-screen button. The look axes must first make the crate the player's current
 * interactable, since the tap on Interact acts on what is aimed at. The audio log is read at the
 * end to confirm which effects were played and in what order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/audio_service.h"
#include "platform/render/camera.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_testing.h"
#include "store/hud/ui_manager.h"
#include "store/player/my_obj_interaction.h"
#include "store/player/player_controller.h"
#include "store/seams/testing/tutorial_done.h"

namespace Velmora::Brimstall {
namespace {

struct StorePlayerTest : ::testing::Test {
    StorePlayerTest() {
        world.UseData();
        EXPECT_TRUE(world.LoadScene("Store"));
        world.Step();
    }
    platform::testing::HeadlessWorld world;
    ::Velmora::Brimstall::testing::TutorialDone tutorialDone;
    // A fixed screen size gives the interface a known layout for the button click.
    platform::testing::ScreenSizeScope screen{{1280, 720}};
};

TEST_F(StorePlayerTest, ThePlayerStandsInTheStoreAndCarriesTheCrate) {
    for (const auto& entry : world.log().entries())
        EXPECT_NE(entry.level, platform::LogLevel::Error) << entry.text;
    PlayerController* player = PlayerController::Instance.get();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->HoldPoint(), nullptr);
    EXPECT_EQ(player->mainCamera.get(), platform::Camera::main());
    MyObjInteraction* crate = world.world().FindObjectOfType<MyObjInteraction>();
    ASSERT_NE(crate, nullptr);

    // Turn towards the crate by the look axes, as the mouse or the look pad would.
    const platform::Vector3 eye = player->mainCamera->transform().position();
    const platform::Vector3 to = crate->transform().position() - eye;
    // The full bearing to the crate is used as the turn, which is right only while the player
    // still faces yaw 0 as loaded.
    const float yaw = glm::degrees(std::atan2(to.x, to.z));
    // Pitch is positive downwards: an offset of (3, -5, 4) has a level distance of 5 and gives 45
    // degrees. The axis takes it with the opposite sign.
    const float pitch = glm::degrees(std::atan2(-to.y, std::hypot(to.x, to.z)));
    world.input().SetAxis("Look X", yaw / player->lookSpeed);
    world.input().SetAxis("Look Y", -pitch / player->lookSpeed);
    world.Step();
    // The axes are released before the second step, so the view is still when the interactable is
    // read.
    world.input().SetAxis("Look X", 0);
    world.input().SetAxis("Look Y", 0);
    world.Step();
    EXPECT_EQ(player->lastInteractable.get(), crate);

    world.input().TapButton("Interact");
    world.Step();
    EXPECT_EQ(player->CurrentState, PlayerController::State::Holding);
    world.StepSeconds(0.6);
    ASSERT_TRUE(platform::testing::Click(*UIManager::Instance->throwButton));
    EXPECT_EQ(player->CurrentState, PlayerController::State::Free);
    EXPECT_EQ(crate->transform().parent(), nullptr);
    std::vector<std::string> effects;
    // Footsteps and plays that are not one-shots are left out, so walking sounds or background
    // audio cannot upset the exact list compared below.
    for (const platform::AudioPlay& play : platform::AudioService::Of(world.world()).plays())
        if (play.oneShot && play.clip != "Footstep") effects.push_back(play.clip);
    EXPECT_EQ(effects, (std::vector<std::string>{"Pick", "Throw"}));
}

} // namespace
} // namespace Velmora::Brimstall
