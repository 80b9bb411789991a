/*
 * Takes pictures of the store in a real window and judges them by pixel colour: how dark the floor
 * gets at night away from the lamps, and whether goods show through a closed box. Each test sets
 * up the scene, places the camera with LookFrom and then shoots, so a picture reflects the state
 * at that moment. World points are turned into screen positions to find the pixels to compare. The
 * checks use ratios or counts rather than exact colours, which leaves room for small rendering
 * differences.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/data/data_library.h"
#include "platform/render/camera.h"
#include "platform/render/point_light.h"
#include "platform/window/screenshot_xtest.h"
#include "store/day/testing/saved_day.h"
#include "store/day/time_manager.h"
#include "store/player/player_controller.h"
#include "store/player/testing/store_window_driver.h"
#include "store/state/data_manager.h"
#include "store/stock/box.h"

namespace Velmora::Brimstall {
namespace {

using platform::Vector3;
using platform::xtest::Rgb;

int Brightness(Rgb p) { return p.r + p.g + p.b; }

// The shipped store in a window by day, the opening fade over, the player put where the test
// looks from.
struct StoreLooksTest : testing::StoreWindowDriver {
    StoreLooksTest() : StoreWindowDriver({640, 360}) { world.SetStep(0.1f); }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenWindow());
        ASSERT_TRUE(testing::LoadStoreAt(world, 1, 600));
        world.StepSeconds(1.2);
    }
};

TEST_F(StoreLooksTest, AtNightTheStoreIsDarkWhereTheLampsDoNotReach) {
    const Vector3 underLamp{0, 0, -4};
    const Vector3 farCorner{-9.4f, 0, -9.4f};
    LookFrom({4, 0, -2}, {-5, 0, -7});
    const auto day = Shoot();

    // The camera stays where it was for the day picture, so the same floor points can be compared
    // between the two.
    TimeManager::Instance->SetTime(21, 0);
    const auto night = Shoot();
    for (const platform::PointLight* lamp : world.world().FindObjectsOfType<platform::PointLight>())
        ASSERT_GT(glm::distance(lamp->transform().position(), farCorner), lamp->range) << "no lamp reaches the corner";
    // With no lamps at all the loop above would pass without checking anything, so their presence
    // is asserted separately.
    ASSERT_FALSE(world.world().FindObjectsOfType<platform::PointLight>().empty()) << "the lamps are lit";

    // By day the sun lights the floor alike everywhere, as it always has.
    EXPECT_LT(std::abs(Brightness(Seen(*day, underLamp)) - Brightness(Seen(*day, farCorner))), 12);
    // The corner must fall below a quarter of its daytime brightness: from 400 by day, to under
    // 100 at night.
    EXPECT_LT(Brightness(Seen(*night, farCorner)) * 4, Brightness(Seen(*day, farCorner))) << "the night darkens the corner";
    EXPECT_GT(Brightness(Seen(*night, underLamp)), Brightness(Seen(*night, farCorner)) * 3) << "the lamp lights the floor";
    EXPECT_GT(Brightness(Seen(*night, underLamp)) * 2, Brightness(Seen(*day, underLamp))) << "nearly as bright as by day";
}

TEST_F(StoreLooksTest, AClosedBoxShowsNoneOfTheGoodsInside) {
    platform::DataLibrary& library = *world.world().service<platform::DataLibrary>();
    platform::GameObject* go = world.world().Instantiate(*library.Template("Boxes/Box_Medium"));
    const Vector3 spot{0, 0, -6.5f};
    go->transform().SetPosition(spot);
    Box& box = *go->GetComponent<Box>();
    // Cola: red cans with white bands, the colour that gave the goods away through the walls.
    box.RestoreProducts(*DataManager::Instance->GetProductById(19), 1000);
    ASSERT_GT(box.Quantity(), 0);
    world.Step();
    // Red pixels inside the box's outline on screen.
    const auto redInBox = [&](const platform::xtest::Picture& picture) {
        // The bounds start inside out, so the first projected corner replaces both.
        Vector3 lo{1e9f}, hi{-1e9f};
        for (int corner = 0; corner < 8; ++corner) {
            // Each bit of the corner number chooses one side of an axis: corner 5 has bits 1 and 4
            // set, giving the offset (0.35, -0.02, 0.25).
            const Vector3 p = spot + Vector3((corner & 1) ? 0.35f : -0.35f, (corner & 2) ? 0.35f : -0.02f, (corner & 4) ? 0.25f : -0.25f);
            lo = glm::min(lo, OnScreen(picture, p));
            hi = glm::max(hi, OnScreen(picture, p));
        }
        int red = 0;
        // The rectangle is clamped to the picture, so a box partly off screen never asks for a
        // pixel outside it.
        for (int y = std::max(0, static_cast<int>(lo.y)); y <= std::min(picture.height() - 1, static_cast<int>(hi.y)); ++y) {
            for (int x = std::max(0, static_cast<int>(lo.x)); x <= std::min(picture.width() - 1, static_cast<int>(hi.x)); ++x) {
                const Rgb p = picture.at(x, y);
                // Red has to be strong and more than twice each other channel: (200, 60, 50)
                // counts, while (200, 110, 50) does not, since twice 110 exceeds 200.
                red += p.r > 90 && p.r > 2 * p.g && p.r > 2 * p.b ? 1 : 0;
            }
        }
        return red;
    };
    // From above and in front, and from the side at a low angle.
    const Vector3 views[] = {{0, 0, -8.1f}, {3, 0, -6.5f}};
    for (const Vector3& from : views) {
        SCOPED_TRACE(from.x);
        LookFrom(from, spot + Vector3(0, 0.15f, 0));
        EXPECT_EQ(redInBox(*Shoot()), 0);
    }
    // The same front view with the lids open shows that the count does find red cans; without it,
    // the zeros above could come from looking in the wrong place.
    box.SetLidsOpen();
    LookFrom(views[0], spot + Vector3(0, 0.15f, 0));
    EXPECT_GT(redInBox(*Shoot()), 100) << "open, the cans show";
}

} // namespace
} // namespace Velmora::Brimstall
