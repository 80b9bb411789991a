/*
 * Drives the stick, look area and button with a simulated pointer and reads the results back
 * through Input. Each Frame first writes idle keyboard values and then moves the pointer, so the
 * tests show that on-screen controls survive the keyboard's zeros. The order of frames matters, as
 * drags depend on the previous pointer position and button edges on the previous frame.
 */
#include <gtest/gtest.h>

#include "platform/core/input.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/on_screen_button.h"
#include "platform/ui/on_screen_look_area.h"
#include "platform/ui/on_screen_stick.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_testing.h"

namespace platform {
namespace {

struct OnScreenControlsTest : ::testing::Test {
    template <class Control>
    Control& Make(const std::string& name, const Rect& rect) {
        GameObject& go = testing::MakeElement(world, name, canvas.transform(), rect).gameObject();
        go.AddComponent<Image>();
        return *go.AddComponent<Control>();
    }
    // What the keyboard says each frame: nothing held.
    void Frame(Vector2 pointer, bool held) {
        world.input().SetAxis("Horizontal", 0);
        world.input().SetAxis("Vertical", 0);
        world.input().SetButton("Interact", false);
        testing::MovePointer(world, pointer, held);
    }

    testing::HeadlessWorld headless;
    World& world = headless.world();
    testing::ScreenSizeScope screen{{800, 600}};
    Canvas& canvas = testing::MakeCanvas(world);
};

TEST_F(OnScreenControlsTest, TheStickSetsItsAxesByTheDragAndSpringsBack) {
    auto& stick = Make<OnScreenStick>("Stick", {0, 0, 200, 200});
    RectTransform& knob = testing::MakeElement(world, "Knob", stick.transform(), {90, 90, 20, 20});
    // Centred anchors and pivot make an anchored position of zero the middle of the stick.
    knob.anchorMin = knob.anchorMax = knob.pivot = {0.5f, 0.5f};
    knob.anchoredPosition = {0, 0};
    stick.knob = &knob;

    // The stick's centre is (100, 100) and its reach 100, so 50 to the right reads 0.5.
    Frame({150, 100}, true);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f) << "the keyboard's zero does not undo it";
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
    // An offset of 3 is scaled back to length 1, which puts the knob 100 from the centre.
    Frame({100, 400}, true);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f) << "held at the edge";
    EXPECT_EQ(knob.anchoredPosition, Vector2(0, 100));
    Frame({100, 400}, false);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(knob.anchoredPosition, Vector2(0, 0));
}

TEST_F(OnScreenControlsTest, TheLookAreaGivesTheMovementOfOneFrame) {
    auto& look = Make<OnScreenLookArea>("Look", {300, 0, 500, 600});
    look.sensitivity = 0.5f;
    Frame({400, 300}, true);
    Frame({420, 290}, true);
    // The pointer moved by (20, -10), halved by the sensitivity.
    EXPECT_FLOAT_EQ(Input::GetAxis("Look X"), 10.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Look Y"), -5.0f);
    Frame({420, 290}, true);
    EXPECT_FLOAT_EQ(Input::GetAxis("Look X"), 0.0f) << "no movement, no look";
}

TEST_F(OnScreenControlsTest, TheButtonHoldsItsInputButtonWhilePressed) {
    Make<OnScreenButton>("Interact", {0, 500, 100, 100});
    Frame({50, 550}, true);
    // The button set by the first press shows as down one frame later, so the same pointer state
    // is repeated; the release below needs the same.
    Frame({50, 550}, true);
    EXPECT_TRUE(Input::GetButtonDown("Interact")) << "pressed, from the next frame on";
    Frame({50, 550}, true);
    EXPECT_TRUE(Input::GetButton("Interact"));
    EXPECT_FALSE(Input::GetButtonDown("Interact"));
    Frame({50, 550}, false);
    Frame({50, 550}, false);
    EXPECT_TRUE(Input::GetButtonUp("Interact"));
}

} // namespace
} // namespace platform
