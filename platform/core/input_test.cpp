/*
 * Steps a headless world to check the input edges, the pause and quit notifications and the game
 * clocks. What a test sets on the world's input reaches the static Input functions at the next
 * Step, so each expectation follows one.
 */
#include <gtest/gtest.h>

#include "platform/testing/headless_world.h"

namespace platform {
namespace {

TEST(InputFacade, ButtonsReportHeldDownAndUpEdgesPerFrame) {
    testing::HeadlessWorld world;
    world.input().SetButton("Interact", true);
    world.input().SetAxis("Horizontal", 0.5f);
    world.Step();
    EXPECT_TRUE(Input::GetButtonDown("Interact"));
    EXPECT_TRUE(Input::GetButton("Interact"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
    // Nothing is set again: the hold carries over, while the down edge lasts a single frame.
    world.Step();
    EXPECT_FALSE(Input::GetButtonDown("Interact"));
    EXPECT_TRUE(Input::GetButton("Interact"));
    world.input().SetButton("Interact", false);
    world.Step();
    EXPECT_TRUE(Input::GetButtonUp("Interact"));
    EXPECT_FALSE(Input::GetButton("Interact"));
}

TEST(InputFacade, ATapBetweenTwoFramesIsStillOnePress) {
    testing::HeadlessWorld world;
    world.input().TapButton("Debug Money");
    world.Step();
    EXPECT_TRUE(Input::GetButtonDown("Debug Money"));
    // No release is sent; the first step used the tap up, so this one finds the button let go.
    world.Step();
    EXPECT_TRUE(Input::GetButtonUp("Debug Money"));
    world.input().SetPointer({10, 20}, true);
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 20));
    world.input().SetPointer({10, 20}, false);
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

// Keeps each pause value in turn, so that the test can check their order as well as their number.
class PauseListener : public Component {
public:
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void OnApplicationQuit() override { ++quits; }
    std::vector<bool> pauses;
    int quits = 0;
};

TEST(ApplicationNotifications, ReachActiveComponentsOnly) {
    testing::HeadlessWorld world;
    auto* awake = world.Create("Awake")->AddComponent<PauseListener>();
    GameObject* asleep = world.Create("Asleep");
    // Switched off before the component is added, so that Attach does not wake it.
    asleep->SetActive(false);
    auto* sleeping = asleep->AddComponent<PauseListener>();
    world.world().NotifyApplicationPause(true);
    world.world().NotifyApplicationPause(false);
    world.world().NotifyApplicationQuit();
    EXPECT_EQ(awake->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(awake->quits, 1);
    EXPECT_TRUE(sleeping->pauses.empty());
}

TEST(Time, ScaledAndUnscaledClocksAndFixedSteps) {
    testing::HeadlessWorld world(0.05f);
    struct Counter : Component {
        void FixedUpdate() override { ++fixed; }
        int fixed = 0;
    };
    auto* counter = world.Create("C")->AddComponent<Counter>();
    world.Step(20);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-5f);
    // 20 frames of 0.05 s make 1 s, or 50 steps of 0.02 s. Within a frame the fixed steps run
    // before the starts, so the first frame's 2 steps pass before the counter has started.
    EXPECT_EQ(counter->fixed, 50 - 2) << "0.05 s frames run 2.5 fixed steps each, from the frame after Start";
    Time::setTimeScale(0.5f);
    world.Step(10);
    // 10 more frames add 0.5 s of unscaled time, halved to 0.25 s of game time.
    EXPECT_NEAR(Time::time(), 1.25f, 1e-5f);
    EXPECT_NEAR(Time::unscaledTime(), 1.5f, 1e-5f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.025f);
    EXPECT_EQ(Time::frameCount(), 30);
}

} // namespace
} // namespace platform
