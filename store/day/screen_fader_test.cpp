/*
 * Places a button beneath a fader and uses real clicks to tell when the overlay blocks input. Time
 * is stepped by hand, so alpha, callbacks and blocking can be checked in the middle and at the end
 * of a fade.
 */
#include "store/day/screen_fader.h"

#include <gtest/gtest.h>

#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_testing.h"

namespace Velmora::Brimstall {
namespace {

namespace ui = platform::testing;

// A button under a full-screen fader on a canvas drawn above it.
struct ScreenFaderTest : ::testing::Test {
    ScreenFaderTest() {
        platform::Canvas& hud = ui::MakeCanvas(world.world(), "HUD");
        platform::GameObject& go =
            ui::MakeElement(world.world(), "Button", hud.transform(), {100, 100, 200, 100}).gameObject();
        go.AddComponent<platform::Image>();
        button = go.AddComponent<platform::Button>();
        platform::Canvas& top = ui::MakeCanvas(world.world(), "Fade");
        // Draws the overlay's canvas above the HUD, so the overlay is the first to meet a click on
        // the button.
        top.sortingOrder = 100;
        platform::GameObject& cover =
            ui::MakeElement(world.world(), "Overlay", top.transform(), {0, 0, 800, 600}).gameObject();
        // The image has to be there before the fader is added, because the fader's Awake runs on
        // adding and looks for it.
        overlay = cover.AddComponent<platform::Image>();
        fader = cover.AddComponent<ScreenFader>();
    }
    bool Reaches() { return ui::Click(*button); }

    platform::testing::HeadlessWorld world;
    // Declared after the world and before the constructor body runs, so the canvases are built at
    // 800 by 600, the size of the overlay.
    ui::ScreenSizeScope screen{{800, 600}};
    platform::Button* button = nullptr;
    platform::Image* overlay = nullptr;
    ScreenFader* fader = nullptr;
};

TEST_F(ScreenFaderTest, OpensBlackAndClearsOverTheFirstSecond) {
    // No step has run yet, so this is the colour Awake set.
    EXPECT_EQ(overlay->color, (platform::Color{0, 0, 0, 1}));
    EXPECT_FALSE(Reaches());
    world.StepSeconds(0.5);
    EXPECT_GT(overlay->color.a, 0);
    EXPECT_LT(overlay->color.a, 1);
    world.StepSeconds(0.5);
    EXPECT_EQ(overlay->color.a, 0.0f);
    EXPECT_TRUE(Reaches());
}

TEST_F(ScreenFaderTest, BlocksTheUiFromTheStartOfAFadeInToTheEndOfTheNextFadeOut) {
    // Lets the opening one-second fade finish first; FadeIn does not stop it, and the two would
    // both drive the alpha.
    world.StepSeconds(1.1);
    int darkened = 0;
    int cleared = 0;
    fader->FadeIn(0.5f, [&] { ++darkened; });
    EXPECT_FALSE(Reaches()) << "blocked at once, while still see-through";
    world.StepSeconds(0.5);
    EXPECT_EQ(overlay->color.a, 1.0f);
    EXPECT_EQ(darkened, 1);
    world.StepSeconds(2);
    // Two seconds after the fade ended the overlay still blocks, since only a FadeOut releases it.
    EXPECT_FALSE(Reaches()) << "black stays blocking";

    fader->FadeOut(0.5f, [&] { ++cleared; });
    world.StepSeconds(0.3);
    // 0.3 of 0.5 seconds have passed; the overlay is partly clear but still catches the click.
    EXPECT_FALSE(Reaches());
    world.StepSeconds(0.3);
    EXPECT_EQ(overlay->color.a, 0.0f);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(darkened, 1);
    EXPECT_TRUE(Reaches());
}

TEST_F(ScreenFaderTest, WithoutAnImageItSaysSoAndStillFinishesItsFades) {
    platform::GameObject* bare = world.Create("Bare");
    auto* lonely = bare->AddComponent<ScreenFader>();
    EXPECT_TRUE(world.log().Contains(platform::LogLevel::Error, "has no Image"));
    bool done = false;
    lonely->FadeIn(1, [&] { done = true; });
    // The callback ran inside FadeIn, with no step of the world, so code waiting on a fade cannot
    // hang.
    EXPECT_TRUE(done);
}

} // namespace
} // namespace Velmora::Brimstall
