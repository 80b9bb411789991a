/*
 * Checks the overlap search on small scenes built in a headless world with an 800 x 600 screen.
 * Each test places named elements, runs the search from a root object or over the whole world, and
 * compares the pairs found by name. Element rectangles are given relative to the parent's
 * lower-left corner, so nested ones have to be added up to get screen positions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/on_screen_stick.h"
#include "platform/ui/overlapping_controls.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_testing.h"

namespace platform {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Members are initialised in the order they are declared: the world comes first, then the screen
// size, then the canvas that is made in that world.
struct OverlappingControlsTest : ::testing::Test {
    GameObject& Element(const std::string& name, GameObject& parent, const Rect& rect) {
        GameObject& go = testing::MakeElement(world, name, parent.transform(), rect).gameObject();
        go.AddComponent<Image>();
        return go;
    }
    GameObject& ButtonAt(const std::string& name, GameObject& parent, const Rect& rect) {
        GameObject& go = Element(name, parent, rect);
        go.AddComponent<Button>();
        return go;
    }
    // Sorts the pairs so that expectations don't depend on the order of the list. The order inside
    // a pair is kept, so the control walked first must be named first.
    static Pairs Names(const std::vector<ControlOverlap>& overlaps) {
        Pairs names;
        for (const ControlOverlap& o : overlaps) names.emplace_back(o.first->name(), o.second->name());
        std::sort(names.begin(), names.end());
        return names;
    }

    testing::HeadlessWorld headless;
    World& world = headless.world();
    testing::ScreenSizeScope screen{{800, 600}};
    Canvas& canvas = testing::MakeCanvas(world);
    GameObject& root = canvas.gameObject();
};

TEST_F(OverlappingControlsTest, PairsControlsThatShareMoreThanAPixel) {
    // Close spans 700 to 780 across and Home 640 to 720, so they share 20 x 60 pixels.
    ButtonAt("Close", root, {700, 500, 80, 80});
    ButtonAt("Home", root, {640, 520, 80, 60});
    ButtonAt("Touching", root, {600, 400, 100, 100}); // shares one pixel's edge with Close
    GameObject& slider = Element("Slider", root, {100, 100, 300, 40});
    slider.AddComponent<Slider>();
    // Slider and stick share 350 to 400 across and 100 to 140 up, which is 50 x 40 pixels.
    GameObject& stick = Element("Stick", root, {350, 60, 120, 120});
    stick.AddComponent<OnScreenStick>();
    // A button inside the slider is the slider's own part, not a neighbour.
    ButtonAt("Knob", slider, {10, 0, 40, 40});
    // Plain images in the way are no controls.
    Element("Picture", root, {0, 0, 800, 300});

    EXPECT_EQ(Names(FindOverlappingControls(root)), (Pairs{{"Close", "Home"}, {"Slider", "Stick"}}));
}

TEST_F(OverlappingControlsTest, LeavesOutControlsThatDoNotShow) {
    ButtonAt("Visible", root, {100, 100, 200, 200});
    // This one and the next two lie wholly inside Visible, so each would be reported if its own
    // reason for not showing were ignored.
    ButtonAt("Inactive", root, {150, 150, 50, 50}).SetActive(false);
    ButtonAt("Switched Off", root, {150, 150, 50, 50}).GetComponent<Button>()->SetEnabled(false);
    ButtonAt("Faded", root, {150, 150, 50, 50}).AddComponent<CanvasGroup>()->alpha = 0;
    ButtonAt("Off Screen", root, {-300, 150, 200, 50});
    // A full-screen catcher that closes a panel when tapped beside it.
    ButtonAt("Backdrop", root, {0, 0, 800, 600});
    GameObject& clipped = Element("Viewport", root, {0, 400, 100, 100});
    clipped.AddComponent<RectMask2D>();
    // Lands at 0 to 300 across and 100 to 350 up, over Visible, but the viewport shows only 400 to
    // 500 up, so nothing of it is left.
    ButtonAt("Scrolled Away", clipped, {0, -300, 300, 250});

    EXPECT_TRUE(FindOverlappingControls(root).empty());

    // The part on screen, 0 to 150 across, meets Visible in 50 x 50 pixels: being partly off
    // screen does not exclude a control.
    ButtonAt("Half On Screen", root, {-50, 150, 200, 50});
    EXPECT_EQ(Names(FindOverlappingControls(root)), (Pairs{{"Visible", "Half On Screen"}}));
}

TEST_F(OverlappingControlsTest, LooksUnderTheRootOrAcrossEveryCanvas) {
    GameObject& panel = Element("Panel", root, {100, 100, 400, 400});
    // Ends up at 450 to 500 both ways, so it shares 50 x 30 pixels with Menu, which lies outside
    // the panel.
    ButtonAt("Panel Close", panel, {350, 350, 50, 50});
    ButtonAt("Panel Buy", panel, {0, 0, 200, 60});
    ButtonAt("Menu", root, {420, 420, 100, 60});
    Canvas& popup = testing::MakeCanvas(world, "Popup");
    popup.sortingOrder = 1;
    ButtonAt("Popup Ok", popup.gameObject(), {120, 110, 100, 40});

    // Both neighbours lie outside the panel, and its own two buttons don't meet.
    EXPECT_TRUE(FindOverlappingControls(panel).empty());
    EXPECT_EQ(Names(FindOverlappingControls(root)), (Pairs{{"Panel Close", "Menu"}}));
    // Only the search over the world brings in the popup, whose button lies over Panel Buy.
    EXPECT_EQ(Names(FindOverlappingControls(world)), (Pairs{{"Panel Buy", "Popup Ok"}, {"Panel Close", "Menu"}}));
}

} // namespace
} // namespace platform
