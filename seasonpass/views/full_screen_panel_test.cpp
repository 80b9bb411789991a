/*
 * Opens and closes the pass screen over the store floor with its own buttons and checks what the
 * player can still do meanwhile. Both tests go through the fixture's Press, which finds a control
 * by its scene path and reports whether the tap landed. One test covers taps, walking and looking;
 * the other covers a box carried across the opening and closing.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/math/math.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/overlapping_controls.h"
#include "platform/ui/ui_testing.h"
#include "seasonpass/season/time_services.h"
#include "store/player/player_controller.h"
#include "store/player/testing/store_floor.h"

namespace Orrindale {
namespace {

using State = Velmora::Brimstall::PlayerController::State;

constexpr int kMilk = 8;

// The shipped store with its season pass, opened and closed by its own buttons.
struct PassScreenOverStore : Velmora::Brimstall::testing::StoreFloor {
    PassScreenOverStore() {
        // Both service addresses are pointed at the local machine before the world is stepped,
        // which keeps these tests off outside servers.
        if (TimeServices* services = TimeServices::Instance()) {
            services->seasonClockAddress = "http://127.0.0.1:9/api/Time/current/ip";
            services->boosterAddress = "http://127.0.0.1:9/api/ip";
        }
        world.StepSeconds(1.5);
    }

    // False means either that nothing has this path or that the tap did not land. An object that
    // is found must carry a Button.
    bool Press(const char* path) {
        platform::GameObject* control = platform::testing::FindPath(world.world(), path);
        return control && platform::testing::Click(*control->GetComponent<platform::Button>(), world.step());
    }
    bool PassShown() { return platform::testing::FindPath(world.world(), "Pass Screen")->activeSelf(); }

};

TEST_F(PassScreenOverStore, WhileItIsOpenTheHudTakesNoTapAndThePlayerStaysPut) {
    ASSERT_TRUE(Press("Pass Button/Open"));
    ASSERT_TRUE(PassShown());
    // The button that opened the screen is in the list too: it must also be out of reach.
    for (const char* hud : {"HUD/Settings Button", "HUD/Deliveries Button", "Pass Button/Open"})
        EXPECT_FALSE(Press(hud)) << hud << " takes a tap through the pass screen";
    EXPECT_TRUE(PassShown());
    EXPECT_TRUE(platform::FindOverlappingControls(world.world()).empty()) << "the HUD's controls lie under the pass's";

    const platform::Vector3 feet = Feet();
    const platform::Quaternion eyes = Eyes();
    HoldKeys();
    EXPECT_LT(glm::distance(Feet(), feet), 1e-3f) << "walked behind the pass screen";
    // A quaternion and its negative are the same rotation, hence the absolute value; 1 means the
    // eyes have not turned.
    EXPECT_GT(glm::abs(glm::dot(Eyes(), eyes)), 1 - 1e-6f) << "looked around behind the pass screen";

    ASSERT_TRUE(Press("Pass Screen/Header/Close"));
    EXPECT_EQ(player->CurrentState, State::Free);
    HoldKeys();
    // The same keys that moved nothing above must now move the player, which shows that the
    // earlier check really had input to block.
    EXPECT_GT(glm::distance(Feet(), feet), 0.5f) << "the keys walk the player again";
    EXPECT_LT(glm::abs(glm::dot(Eyes(), eyes)), 1 - 1e-4f) << "the mouse turns the eyes again";
    EXPECT_TRUE(Press("HUD/Settings Button")) << "the HUD is back";
}

TEST_F(PassScreenOverStore, ABoxHeldWhenThePassOpensIsStillHeldWhenItCloses) {
    Stand({-7, 0, 7.6f});
    Velmora::Brimstall::Box& box = BoxOf(kMilk, 4, {-8.2f, 0.2f, 6.1f});
    PickUp(box);
    ASSERT_EQ(player->CurrentState, State::Holding);
    ASSERT_TRUE(Press("Pass Button/Open"));
    // Busy replaces Holding while the screen is open, so closing has to restore the earlier state
    // and not simply set Free.
    EXPECT_EQ(player->CurrentState, State::Busy);
    ASSERT_TRUE(Press("Pass Screen/Header/Close"));
    EXPECT_EQ(player->CurrentState, State::Holding);
}

} // namespace
} // namespace Orrindale
