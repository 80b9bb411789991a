/*
 * Plays ads over the running store and checks how the player's state follows them. An ad on screen
 * puts the player in Busy, which stops walking and looking, and closing it brings back the state
 * from before. The ads come from the loaders in the store scene, reached through their static
 * instances.
 */
#include <gtest/gtest.h>

#include "launch/ads/interstitial_loaders.h"
#include "launch/ads/rewarded_loaders.h"
#include "platform/ads/ad_service.h"
#include "platform/ads/full_screen_ad.h"
#include "platform/math/math.h"
#include "platform/render/camera.h"
#include "platform/testing/headless_world.h"
#include "store/player/player_controller.h"
#include "store/player/testing/store_floor.h"

namespace Velmora::Brimstall {
namespace {

namespace ads = platform::ads;
using State = PlayerController::State;

// The shipped store with its ad layer, the player walking the floor behind full-screen ads.
struct AdOverStoreTest : testing::StoreFloor {
    // Gives the loaders in the scene time for their first load, so that a test can show an ad
    // straight away.
    AdOverStoreTest() { world.StepSeconds(0.5); }

    ads::AdService& Ads() { return ads::AdService::Of(world.world()); }
};

TEST_F(AdOverStoreTest, ThePlayerStandsStillBehindAnInterstitialAndWalksOnceItCloses) {
    ASSERT_NE(InterstitialLoader::instance.get(), nullptr);
    ASSERT_EQ(InterstitialLoader::instance->ShowInterstitial(), 1);
    // Taken before any key is held, and used as the reference both behind the ad and after it
    // closes.
    const platform::Vector3 feet = Feet();
    const platform::Quaternion eyes = Eyes();
    HoldKeys();
    ASSERT_NE(Ads().adOnScreen(), nullptr);
    EXPECT_EQ(player->CurrentState, State::Busy);
    EXPECT_LT(glm::distance(Feet(), feet), 1e-3f) << "walked behind the ad";
    // A quaternion and its negative describe the same rotation, hence the absolute value. A dot
    // product near 1 means the view has not turned; this limit allows about 0.16 degrees.
    EXPECT_GT(glm::abs(glm::dot(Eyes(), eyes)), 1 - 1e-6f) << "looked around behind the ad";

    Ads().CloseAd();
    world.Step();
    EXPECT_EQ(player->CurrentState, State::Free);
    HoldKeys();
    EXPECT_GT(glm::distance(Feet(), feet), 0.5f) << "the keys walk the player again";
    // Asks for a turn of more than about 1.6 degrees, well clear of the tolerance used behind the
    // ad.
    EXPECT_LT(glm::abs(glm::dot(Eyes(), eyes)), 1 - 1e-4f) << "the mouse turns the eyes again";
}

TEST_F(AdOverStoreTest, AnAdOverTheComputerGivesBackTheWorkWhenItCloses) {
    // Starts from a state other than Free, so that restoring the earlier state can be told apart
    // from simply freeing the player.
    player->CurrentState = State::Working;
    ASSERT_NE(RewardedLoader::instance.get(), nullptr);
    RewardedLoader::instance->ShowRewarded();
    world.StepSeconds(0.2);
    ASSERT_NE(Ads().adOnScreen(), nullptr);
    EXPECT_EQ(player->CurrentState, State::Busy);
    Ads().CloseAd();
    world.Step();
    EXPECT_EQ(player->CurrentState, State::Working);
}

} // namespace
} // namespace Velmora::Brimstall
