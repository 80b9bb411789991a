/*
 * Checks the toggle twice over: on a small canvas built by hand, where positions and timing are
 * known, and in the shipped store scene, where the real HUD's wiring is on trial. The hand-built
 * fixture leaves the toggle inactive until Start picks the starting side, then taps it and waits
 * for the slide to end. The shipped test takes its positions from the scene, so it holds for
 * whatever offset the HUD is given.
 */
#include "store/settings/panel_toggle.h"

#include <gtest/gtest.h>

#include "platform/data/data_library.h"
#include "platform/render/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_layout.h"
#include "store/storefront/testing/store_scene.h"

namespace Velmora::Brimstall {
namespace {

using platform::Vector2;

// A panel designed at (0, 0) and its toggle, on a canvas of one pixel per unit.
struct PanelToggleTest : ::testing::Test {
    PanelToggleTest() {
        platform::Canvas& canvas = platform::testing::MakeCanvas(world.world());
        panel = &platform::testing::MakeElement(world.world(), "Panel", canvas.transform(), {0, 0, 200, 100});
        panel->anchoredPosition = {0, 0};
        platform::RectTransform& button = platform::testing::MakeElement(world.world(), "Toggle", canvas.transform(), {400, 0, 50, 50});
        // Kept inactive while the component is added and wired, so that Awake runs in Start, after
        // startVisible is chosen.
        button.gameObject().SetActive(false);
        icon = button.gameObject().AddComponent<platform::Image>();
        toggle = button.gameObject().AddComponent<PanelToggle>();
        shownIcon.setName("Shown");
        hiddenIcon.setName("Hidden");
        toggle->panel = panel;
        toggle->slideOffset = {300, 0};
        toggle->toggleImage = icon;
        toggle->visibleIcon = &shownIcon;
        toggle->hiddenIcon = &hiddenIcon;
    }
    void Start(bool visible) {
        toggle->startVisible = visible;
        toggle->gameObject().SetActive(true);
    }
    // The button is 50 by 50 from (400, 0), so this point is its centre.
    void Tap() { platform::testing::TapAt(world.world(), {425, 25}); }
    // Waits on the flag that the slide's completion clears, and fails instead of hanging if that
    // does not come.
    void Settle() { ASSERT_TRUE(world.StepUntil([&] { return !toggle->isAnimating; }, 100)); }

    platform::testing::HeadlessWorld world;
    platform::RectTransform* panel = nullptr;
    platform::Image* icon = nullptr;
    PanelToggle* toggle = nullptr;
    platform::Sprite shownIcon;
    platform::Sprite hiddenIcon;
};

TEST_F(PanelToggleTest, APanelThatStartsHiddenSlidesBackExactlyToItsDesignedPlace) {
    Start(false);
    // Awake has taken the offset off the designed place without a slide: 0 - 300 = -300.
    EXPECT_EQ(panel->anchoredPosition, Vector2(-300, 0));
    EXPECT_EQ(icon->sprite, &hiddenIcon);
    EXPECT_FALSE(toggle->isPanelVisible);

    Tap();
    EXPECT_TRUE(toggle->isPanelVisible);
    EXPECT_EQ(icon->sprite, &shownIcon) << "the icon turns at once";
    EXPECT_TRUE(toggle->isAnimating);
    Settle();
    EXPECT_EQ(panel->anchoredPosition, Vector2(0, 0));

    Tap();
    Settle();
    EXPECT_EQ(panel->anchoredPosition, Vector2(-300, 0));
    EXPECT_EQ(icon->sprite, &hiddenIcon);
}

TEST_F(PanelToggleTest, ATapMidSlideStopsItThereAndSlidesOnFromWhereThePanelIs) {
    Start(true);
    EXPECT_EQ(icon->sprite, &shownIcon);
    Tap();
    // The slide lasts 0.5 seconds by default, so 0.2 leaves it under way.
    world.StepSeconds(0.2);
    const Vector2 midway = panel->anchoredPosition;
    ASSERT_LT(midway.x, 0);
    ASSERT_GT(midway.x, -300);

    // Called directly, so that nothing advances the slide between reading midway and stopping it.
    toggle->OnPointerClick({});
    EXPECT_TRUE(toggle->isPanelVisible);
    EXPECT_TRUE(toggle->isAnimating) << "the stopped slide does not complete";
    Settle();
    EXPECT_EQ(panel->anchoredPosition, midway + Vector2(300, 0)) << "the new slide takes its target from where it stopped";
}

TEST_F(PanelToggleTest, ASlideEasesInAndOut) {
    // At 0.05 seconds a step the slide takes about ten steps, fine enough to compare one with
    // another.
    world.SetStep(0.05f);
    Start(true);
    toggle->OnPointerClick({});
    world.Step();
    // Hiding moves the panel towards negative x; the minus sign turns that into distance covered.
    const float first = -panel->anchoredPosition.x;
    world.StepSeconds(0.2);
    const float middle = -panel->anchoredPosition.x;
    world.Step();
    const float next = -panel->anchoredPosition.x - middle;
    // On the usual quadratic curve the first tenth of the time covers 2 × 0.1² × 300 = 6 units,
    // and the tenth after the middle covers 54.
    EXPECT_GT(next, first * 2) << "slow at the start, fastest in the middle";
    Settle();
    EXPECT_EQ(panel->anchoredPosition, Vector2(-300, 0));
}

using ShippedHud = testing::StoreScene;

// The shipped HUD's mission tracker goes off the screen's left edge and comes back with a click each way.
TEST_F(ShippedHud, TheMissionTrackerSlidesOutOfViewAndBackFromItsHudToggle) {
    auto& toggle = At<PanelToggle>("HUD/Mission Tracker Toggle");
    auto& tracker = At<platform::RectTransform>("HUD/Mission Tracker");
    const Vector2 designed = tracker.anchoredPosition;
    // The layout is brought up to date before a screen rectangle is read from it, here and after
    // the slide.
    platform::UiLayout::Update(world.world());
    const Vector2 center = toggle.GetComponent<platform::RectTransform>()->screenRect().center();

    platform::testing::TapAt(world.world(), center);
    EXPECT_EQ(Played("Click"), 1);
    EXPECT_EQ(toggle.toggleImage->sprite, toggle.hiddenIcon);
    ASSERT_TRUE(world.StepUntil([&] { return !toggle.isAnimating; }, 100));
    platform::UiLayout::Update(world.world());
    EXPECT_LE(tracker.screenRect().max().x, 0.0f) << "wholly off the screen";

    platform::testing::TapAt(world.world(), center);
    ASSERT_TRUE(world.StepUntil([&] { return !toggle.isAnimating; }, 100));
    // Taking off and adding back the same offset must leave no drift.
    EXPECT_EQ(tracker.anchoredPosition, designed);
    EXPECT_EQ(toggle.toggleImage->sprite, toggle.visibleIcon);
    EXPECT_EQ(Played("Click"), 2);
}

} // namespace
} // namespace Velmora::Brimstall
