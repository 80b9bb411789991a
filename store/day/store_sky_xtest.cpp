#include <gtest/gtest.h>

#include <string>

#include "platform/data/data_library.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/ui/ui_testing.h"
#include "platform/window/screenshot_xtest.h"
#include "store/day/testing/saved_day.h"
#include "store/day/time_manager.h"
#include "store/player/player_controller.h"
#include "store/player/testing/store_window_driver.h"

namespace Velmora::Brimstall {
namespace {

using platform::xtest::Rgb;

int Brightness(Rgb p) { return p.r + p.g + p.b; }

// The shipped store in a window, HUD and fader drawn, its frames stepped by the test.
struct StoreSkyTest : testing::StoreWindowDriver {
    StoreSkyTest() : StoreWindowDriver({640, 360}) { world.SetStep(0.1f); }
    void SetUp() override { OpenWindow(); }
    // The pixel of the picture where a point of the store is seen.
    static Rgb Seen(const platform::xtest::Picture& picture, const platform::Vector3& point) {
        const platform::Vector3 screen = platform::Camera::main()->WorldToScreenPoint(point);
        return picture.at(static_cast<int>(screen.x), picture.height() - 1 - static_cast<int>(screen.y));
    }
    static platform::Color SkyColour(const char* name) {
        return platform::Resources::Load<platform::Material>(std::string("Materials/") + name)->color;
    }
};

TEST_F(StoreSkyTest, ByDayTheSkyIsBlueAndAtNightDarkWithTheLampsAglow) {
    ASSERT_TRUE(testing::LoadStoreAt(world, 1, 600));
    // The floor is seen after the first game's intro, whose message box lies over it.
    if (platform::GameObject* intro = platform::testing::FindPath(world.world(), "Intro Cut-Scene")) {
        ASSERT_TRUE(world.StepUntil([intro] { return !intro->activeSelf(); }, 200));
    }
    world.StepSeconds(1.2);
    const platform::Vector3 shade{0, 2.62f, -4};
    const platform::Vector3 pool{0, 0.03f, -4};
    const auto day = Shoot();
    // The sky shows above the street, outside: the store has a ceiling.
    const auto StepOut = [this] {
        PlayerController::Instance->transform().SetPosition({0, 0, -14});
        world.Step();
    };
    const auto StepIn = [this] {
        PlayerController::Instance->transform().SetPosition({0, 0, -7.5f});
        world.Step();
    };
    StepOut();
    EXPECT_TRUE(platform::xtest::Near(Shoot()->at(320, 2), SkyColour("DaySky"), 3)) << "the opening fade is over";

    TimeManager::Instance->SetTime(21, 0);
    EXPECT_TRUE(platform::xtest::Near(Shoot()->at(320, 2), SkyColour("NightSky"), 3));
    StepIn();
    const auto night = Shoot();
    EXPECT_GT(Brightness(Seen(*night, shade)), Brightness(Seen(*day, shade)) + 300) << "the shade glows";
    EXPECT_GT(Brightness(Seen(*night, pool)), Brightness(Seen(*day, pool)) + 20) << "a pool of lamplight on the floor";
}

} // namespace
} // namespace Velmora::Brimstall
