/*
 * Opens the store in a real window, lets the helper fetch a box by itself and checks the picture
 * by the colours at two points. The fixture must mark the tutorial completed before it loads the
 * store, and it reads the helper only after activating it and stepping the world.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/data/data_library.h"
#include "platform/render/camera.h"
#include "platform/services/preferences.h"
#include "platform/window/screenshot_xtest.h"
#include "store/catalog/product.h"
#include "store/day/testing/saved_day.h"
#include "store/helper/wandering_ai.h"
#include "store/hub/store_manager.h"
#include "store/player/player_controller.h"
#include "store/player/testing/store_window_driver.h"
#include "store/seams/tutorial.h"
#include "store/state/data_manager.h"
#include "store/stock/box.h"

namespace Velmora::Brimstall {
namespace {

using platform::Vector3;
using platform::xtest::Rgb;

constexpr int kMilk = 8;

// The shipped store by day in a window, with the helper bought.
struct HelperLooksTest : testing::StoreWindowDriver {
    HelperLooksTest() : StoreWindowDriver({640, 360}) {}
    void SetUp() override {
        platform::Preferences::SetInt(kTutorialCompletedKey, 1);
        ASSERT_NO_FATAL_FAILURE(OpenWindow());
        ASSERT_TRUE(testing::LoadStoreAt(world, 1, 600));
        world.StepSeconds(1.2);
        StoreManager::Instance->ActivateMannager(false);
        world.Step();
        helper = WanderingAI::Instance.get();
        ASSERT_TRUE(helper);
    }
    // Takes back the preference set in SetUp, so that it does not carry over into other tests.
    void TearDown() override { platform::Preferences::DeleteKey(kTutorialCompletedKey); }
    // Judged by the order of the channels and a gap, not an exact colour, so that lighting may
    // vary: (150, 110, 70) passes with a gap of 80.
    static bool Brownish(Rgb p) { return p.r > p.g && p.g > p.b && p.r - p.b > 40; }
    static bool Greenish(Rgb p) { return p.g > p.r + 30 && p.g > p.b; }

    WanderingAI* helper = nullptr;
};

TEST_F(HelperLooksTest, TheHelperCarriesABoxInFrontOfItself) {
    Product& milk = *DataManager::Instance->GetProductById(kMilk);
    platform::GameObject* made =
        world.world().Instantiate(*world.world().service<platform::DataLibrary>()->Template("Boxes/Box_Medium"));
    made->transform().SetPosition({2, 0.2f, 2.5f});
    Box& box = *made->GetComponent<Box>();
    box.RestoreProducts(milk, 4);
    // The test never hands the box over; it lies on the floor until the helper picks it up, within
    // 600 frames.
    ASSERT_TRUE(FramesUntil([&] { return helper->_Box.get() == &box; }, 600));
    world.StepSeconds(0.6);

    // Seen down the aisle, a few steps away, as it stands looking for a unit.
    const Vector3 at = helper->transform().position();
    // The camera stands 4 back along z and aims 1.0 above the helper's feet.
    LookFrom({at.x, 0, at.z - 4}, at + Vector3(0, 1.0f, 0));
    const auto picture = Shoot();
    EXPECT_TRUE(Brownish(Seen(*picture, box.transform().TransformPoint({0, 0.15f, 0})))) << "the box, at the hands";
    EXPECT_TRUE(Greenish(Seen(*picture, helper->transform().TransformPoint({0, 1.7f, 0})))) << "the staff cap";
}

} // namespace
} // namespace Velmora::Brimstall
