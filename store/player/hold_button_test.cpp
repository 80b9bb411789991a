/*
 * Drives a HoldButton on a canvas in a headless world, at 0.02 s a frame, and checks its clicks
 * and repeats. The fixture's two listeners write to events, and each repeat is stamped with the
 * frames since the press, so one comparison covers what was raised, in what order and when. Press
 * has to come before Hold, because it sets pressFrame.
 */
#include "store/player/hold_button.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/testing/headless_world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_testing.h"

namespace Velmora::Brimstall {
namespace {

constexpr float kFrame = 0.02f;

struct HoldButtonTest : ::testing::Test {
    HoldButtonTest() {
        platform::GameObject& go =
            platform::testing::MakeElement(world.world(), "Place", canvas.transform(), {100, 100, 80, 40}).gameObject();
        go.AddComponent<platform::Image>();
        button = go.AddComponent<HoldButton>();
        button->onHold.AddListener([this] { events.push_back("hold@" + Frames()); });
        button->onClick.AddListener([this] { events.push_back("click"); });
        world.Step();
    }
    std::string Frames() { return std::to_string(world.world().time().frameCount - pressFrame); }
    void Press() {
        platform::testing::MovePointer(world.world(), over, true, kFrame);
        pressFrame = world.world().time().frameCount;
    }
    void Hold(float seconds) {
        // The small slack keeps rounding in the summed time from adding a frame: 1.0 s is 50
        // frames.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) platform::testing::MovePointer(world.world(), over, true, kFrame);
    }
    void ReleaseAt(platform::Vector2 point) { platform::testing::MovePointer(world.world(), point, false, kFrame); }

    platform::testing::HeadlessWorld world{kFrame};
    platform::testing::ScreenSizeScope screen{{800, 600}};
    platform::Canvas& canvas = platform::testing::MakeCanvas(world.world());
    HoldButton* button = nullptr;
    std::vector<std::string> events;
    long pressFrame = 0;
    // The middle of the button, which spans 100 to 180 across and 100 to 140 down the other axis.
    const platform::Vector2 over{140, 120};
    const platform::Vector2 away{600, 500};
};

TEST_F(HoldButtonTest, ATapIsAClickOnly) {
    Press();
    Hold(0.3f);
    ReleaseAt(over);
    EXPECT_EQ(events, (std::vector<std::string>{"click"}));
}

TEST_F(HoldButtonTest, HeldForASecondItRepeatsTwiceThenClicksOnRelease) {
    Press();
    Hold(1.0f);
    ReleaseAt(over);
    // 0.5 s and a further 0.45 s, in whole frames counted from the press.
    EXPECT_EQ(events, (std::vector<std::string>{"hold@24", "hold@47", "click"}));
}

TEST_F(HoldButtonTest, RepeatsComeSoonerEachTimeDownToTheShortestInterval) {
    std::vector<long> at;
    button->onHold.AddListener([&] { at.push_back(world.world().time().frameCount - pressFrame); });
    Press();
    // The eleven intervals add up to 2.9 s, and up to a frame late each makes 3.12 s.
    Hold(3.2f);
    ASSERT_GE(at.size(), 11u);
    const float expected[] = {0.5f, 0.45f, 0.4f, 0.35f, 0.3f, 0.25f, 0.2f, 0.15f, 0.1f, 0.1f, 0.1f};
    long previous = -1;  // the press frame's own time counts towards the first
    for (std::size_t i = 0; i < 11; ++i) {
        const float gap = static_cast<float>(at[i] - previous) * kFrame;
        EXPECT_GE(gap, expected[i] - 1e-4f) << "repeat " << i;
        EXPECT_LE(gap, expected[i] + kFrame + 1e-4f) << "repeat " << i << ": at most a frame late";
        previous = at[i];
    }
}

TEST_F(HoldButtonTest, SlidingOffStopsTheRepeatsAndGivesNoClick) {
    Press();
    Hold(0.7f);
    for (int i = 0; i < 50; ++i) platform::testing::MovePointer(world.world(), away, true, kFrame);
    ReleaseAt(away);
    EXPECT_EQ(events, (std::vector<std::string>{"hold@24"}));
}

TEST_F(HoldButtonTest, HiddenWhileHeldItStopsAndWaitsForANewPress) {
    Press();
    Hold(0.7f);
    button->gameObject().SetActive(false);
    world.StepSeconds(0.5);
    button->gameObject().SetActive(true);
    world.StepSeconds(1.0);
    EXPECT_EQ(events, (std::vector<std::string>{"hold@24"}));

    ReleaseAt(over);
    // Leaves only what the new press raises.
    events.clear();
    Press();
    Hold(0.6f);
    // Had the interval stayed at the shortened 0.45 s, this would read hold@22.
    EXPECT_EQ(events, (std::vector<std::string>{"hold@24"})) << "a new press starts again at the first interval";
}

} // namespace
} // namespace Velmora::Brimstall
