#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "store/hub/store_manager.h"
#include "store/player/player_controller.h"
#include "store/player/testing/store_floor.h"
#include "store/stock/box.h"

namespace Velmora::Brimstall {
namespace {

using platform::Vector3;

constexpr int kCannedBeans = 3;

struct StoreRestingBoxesTest : testing::StoreFloor {};

// With its boxes asleep and the player standing still, the closed store rests; the player then
// walks on over a sleeping box, which stays where it lay, and picks it up.
TEST_F(StoreRestingBoxesTest, APlayerStandingStillThenWalkingOverASleepingBoxPicksItUp) {
    StoreManager::Instance->ToggleOpenState(false);
    Stand({-2, 0, -5});
    Box& box = BoxOf(kCannedBeans, 5, {-2, 0.2f, -7.5f});
    const platform::Rigidbody& body = *box.GetComponent<platform::Rigidbody>();
    ASSERT_TRUE(world.StepUntil([&] { return body.IsSleeping(); }, 600));
    const Vector3 rest = box.transform().position();
    AimAt(rest);
    world.StepSeconds(2);
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_EQ(box.transform().position(), rest);
    EXPECT_NEAR(Feet().z, -5, 0.01f);

    world.input().SetAxis("Vertical", 1);
    world.StepSeconds(1.5);
    world.input().SetAxis("Vertical", 0);
    EXPECT_LT(Feet().z, rest.z) << "walked on past the box";
    EXPECT_NEAR(box.transform().position().z, rest.z, 0.05f);

    Stand({-2, 0, -5.5f});
    PickUp(box);
    EXPECT_EQ(player->CurrentState, PlayerController::State::Holding);
}

} // namespace
} // namespace Velmora::Brimstall
