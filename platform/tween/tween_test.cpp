/*
 * Runs single tweens in a headless world with frames of 0.25 s, so that a tween of one second
 * takes four steps after the frame it was made in. Dial gives the tests a plain float to drive,
 * Waiter a coroutine that logs the frame in which its wait ended, and Transforms stand in where a
 * target or a rotation matters. The tests cover timing, easing, delays, loops, kills, waits and
 * the ready-made movement, rotation, scale and colour tweens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/headless_world.h"
#include "platform/tween/tween_service.h"
#include "platform/tween/tweens.h"

namespace platform {
namespace {

// A float that tweens read and write, with a target for kills.
struct Dial {
    float value = 0;
    // The lambdas hold this dial's address, so it must stay in place for as long as the tween may
    // run.
    Tween To(float end, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
};

class Waiter : public Component {
public:
    std::vector<std::string>* log = nullptr;
    // The tween is taken by value: the coroutine's state then holds the handle that the awaitable
    // points at while it is suspended.
    Routine AwaitTween(Tween tween, std::string label) {
        co_await tween.WaitForCompletion();
        log->push_back(label + "@" + std::to_string(Time::frameCount()));
    }
};

struct TweenTest : ::testing::Test {
    testing::HeadlessWorld world{0.25f};
    Dial dial;
    std::vector<std::string> log;
    Transform& Thing(const std::string& name = "Thing") { return world.Create(name)->transform(); }
};

TEST_F(TweenTest, ValuesFollowTheEaseAndStartAdvancingTheFrameAfterCreation) {
    struct Case {
        Ease ease;
        float afterFrames[4];
    };
    // After one of four frames the progress is 0.25: OutQuad gives 1 - 0.75 x 0.75 = 0.4375 and so
    // 4.375, InCubic gives 0.015625 and so 0.15625.
    const Case cases[] = {
        {Ease::Linear, {2.5f, 5.0f, 7.5f, 10.0f}},
        {Ease::OutQuad, {4.375f, 7.5f, 9.375f, 10.0f}},
        {Ease::InOutQuad, {1.25f, 5.0f, 8.75f, 10.0f}},
        {Ease::InCubic, {0.15625f, 1.25f, 4.21875f, 10.0f}},
    };
    for (const Case& c : cases) {
        dial.value = 0;
        // Gives each case a frame of its own to be created in; the first expected value then
        // belongs to the frame after it.
        world.Step();
        dial.To(10, 1).SetEase(c.ease);
        for (float expected : c.afterFrames) {
            world.Step();
            EXPECT_NEAR(dial.value, expected, 1e-4f) << EnumNames<Ease>::names[static_cast<int>(c.ease)];
        }
    }
}

TEST_F(TweenTest, TheDefaultEaseIsOutQuadAndTheEndValueIsExact) {
    world.SetStep(0.1f);
    dial.value = 0.1f;
    int completions = 0;
    Tween t = dial.To(0.7f, 0.3f).OnComplete([&] { ++completions; });
    // Two frames of 0.1 s are two thirds of the duration.
    world.Step(2);
    EXPECT_NEAR(dial.value, 0.1f + 0.6f * Evaluate(Ease::OutQuad, 2.0f / 3.0f), 1e-5f);
    world.Step(2);
    // Compared exactly, so even a small rounding error left at the end would fail.
    EXPECT_EQ(dial.value, 0.7f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(t.IsComplete()) << "the handle outlives the tween";
    world.Step(3);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DelayedTweenReadsItsStartValueWhenTheDelayEnds) {
    dial.value = 1;
    std::vector<float> startsSeen;
    dial.To(0, 0.5f).SetDelay(0.5f).OnStart([&] { startsSeen.push_back(dial.value); });
    world.Step();
    EXPECT_TRUE(startsSeen.empty()) << "still inside its delay";
    // Changed during the delay, so a start value read at creation would be 1 and not 4.
    dial.value = 4;
    // The first of these frames ends the delay at 0.5 s and starts the tween; the second is 0.25 s
    // into its 0.5 s, which is half way.
    world.Step(2);
    EXPECT_EQ(startsSeen, std::vector<float>{4});
    EXPECT_NEAR(dial.value, 4 * (1 - Evaluate(Ease::OutQuad, 0.5f)), 1e-5f);
}

TEST_F(TweenTest, KillWithoutCompletingSkipsTheCompletionAndCatchesDelayedTweens) {
    GameObject* group = world.Create("Group");
    int completions = 0;
    int starts = 0;
    Tween running = dial.To(1, 1).SetTarget(*group).OnComplete([&] { ++completions; });
    // Its delay of 3 s is far from over at the kill, yet it counts as running and is among the two
    // killed.
    Tween delayed = dial.To(0, 1).SetDelay(3).SetTarget(*group).OnStart([&] { ++starts; }).OnComplete([&] { ++completions; });
    Tween other = dial.To(5, 10);
    world.Step(2);
    const float reached = dial.value;
    EXPECT_TRUE(Tweens::IsTweening(*group));
    EXPECT_EQ(Tweens::KillTweensOf(*group), 2);
    EXPECT_FALSE(Tweens::IsTweening(*group));
    EXPECT_FALSE(running.IsActive());
    EXPECT_FALSE(delayed.IsActive());
    EXPECT_TRUE(other.IsActive());
    // This one has no target and survived, so it is stopped by hand; otherwise it would go on
    // changing the dial.
    other.Kill();
    // Five seconds, long enough for the delayed tween to have started if it were still alive.
    world.Step(20);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(dial.value, reached);
}

TEST_F(TweenTest, KillCompletingJumpsToTheEndAndRunsTheCompletionOnce) {
    int completions = 0;
    Tween t = dial.To(8, 2).SetDelay(1).OnComplete([&] { ++completions; });
    world.Step();
    // Only 0.25 s have passed, which is inside the delay. Finishing goes to 1 + 2 = 3 s, so the
    // tween starts and ends within this one call.
    t.Kill(true);
    EXPECT_EQ(dial.value, 8);
    EXPECT_EQ(completions, 1);
    // A tween that has ended is no longer active, so a second kill returns at once.
    t.Kill(true);
    world.Step(10);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndCompleteAfterTheLast) {
    int completions = 0;
    dial.To(4, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Restart).OnComplete([&] { ++completions; });
    std::vector<float> seen;
    for (int i = 0; i < 8; ++i) {
        world.Step();
        seen.push_back(dial.value);
    }
    // The end of the first loop is also the start of the second, so the fourth frame shows 0; only
    // the last loop shows its end value of 4.
    EXPECT_EQ(seen, (std::vector<float>{1, 2, 3, 0, 1, 2, 3, 4}));
    EXPECT_EQ(completions, 1);

    // The next tween reads its start when it begins, and the dial was left at 4.
    dial.value = 0;
    Tween yoyo = dial.To(4, 1).SetEase(Ease::Linear).SetLoops(3, LoopType::Yoyo);
    seen.clear();
    for (int i = 0; i < 12; ++i) {
        world.Step();
        seen.push_back(dial.value);
    }
    // A yoyo has no jump between loops: the fourth frame is the turn at 4 and the eighth the turn
    // at 0. The third loop runs forwards again, so it ends at 4.
    EXPECT_EQ(seen, (std::vector<float>{1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4}));
    EXPECT_FALSE(yoyo.IsActive());

    Tween endless = dial.To(1, 0.5f).SetLoops(-1);
    // Ten seconds, or 20 loops of half a second.
    world.Step(40);
    EXPECT_TRUE(endless.IsActive());
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedEndsSilently) {
    Transform& box = Thing("Box");
    int updates = 0;
    int completions = 0;
    Tween t = Tweens::Move(box, {0, 0, 10}, 1).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; });
    world.Step(2);
    const int updatesBefore = updates;
    world.world().Destroy(&box.gameObject());
    // Longer than the whole tween, so a completion would have shown up by now.
    world.Step(10);
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(TweenService::Of(world.world()).activeCount(), 0);
}

TEST_F(TweenTest, WaitersOnTweensEndingInOneFrameResumeThatFrameInTheOrderTheyStarted) {
    auto* waiter = world.Create("Waiter")->AddComponent<Waiter>();
    waiter->log = &log;
    world.Step();
    // The second waiter's tween is made first, so tween order and start order differ.
    Tween forSecond = dial.To(1, 0.5f);
    Tween forFirst = dial.To(2, 0.5f).OnComplete([&] { log.push_back("first completes"); });
    forSecond.OnComplete([&] { log.push_back("second completes"); });
    waiter->StartCoroutine(waiter->AwaitTween(forFirst, "first"));
    waiter->StartCoroutine(waiter->AwaitTween(forSecond, "second"));
    world.Step(2);
    // Both completions come first, in the order the tweens were made, because the service resumes
    // routines only after all tweens have advanced. The waiters then follow in the order they were
    // started.
    ASSERT_EQ(log, (std::vector<std::string>{"second completes", "first completes", "first@3", "second@3"}));
}

TEST_F(TweenTest, WaitingForAKilledTweenEndsTheWait) {
    auto* waiter = world.Create("Waiter")->AddComponent<Waiter>();
    waiter->log = &log;
    Tween t = dial.To(1, 5);
    waiter->StartCoroutine(waiter->AwaitTween(t, "after kill"));
    world.Step();
    // A kill resumes nobody by itself; the wait ends in the next update, which is frame 2.
    t.Kill();
    world.Step();
    EXPECT_EQ(log, std::vector<std::string>{"after kill@2"});
    waiter->StartCoroutine(waiter->AwaitTween(Tween(), "no tween"));
    // With no tween the awaitable is ready at once, so the line is logged before StartCoroutine
    // returns.
    EXPECT_EQ(log.back(), "no tween@2") << "an empty handle does not wait";
}

TEST_F(TweenTest, SpeedBasedDurationIsDistanceOverSpeed) {
    Transform& car = Thing("Car");
    // The 2 is a speed here: a distance of 4 at 2 units per second takes 2 s, so after 0.5 s the
    // car is at 1.
    Tween t = Tweens::LocalMoveZ(car, 4, 2).SetSpeedBased().SetEase(Ease::Linear);
    EXPECT_EQ(t.Duration(), 0) << "unknown until it starts";
    world.Step(2);
    EXPECT_EQ(t.Duration(), 2);
    EXPECT_NEAR(car.localPosition().z, 1, 1e-5f);
    world.Step(7);
    EXPECT_EQ(car.localPosition(), Vector3(0, 0, 4));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    // Scaled time now stands still while real time goes on, so only the second tween can advance.
    world.world().time().timeScale = 0;
    Tween scaled = dial.To(1, 0.5f);
    Dial other;
    Tween unscaled = other.To(1, 0.5f).SetUnscaledTime();
    world.Step(3);
    EXPECT_EQ(dial.value, 0);
    EXPECT_EQ(other.value, 1);
    EXPECT_TRUE(scaled.IsActive());
}

TEST_F(TweenTest, JumpsRiseAboveTheLineAndLandExactly) {
    Transform& item = Thing("Item");
    Tweens::Jump(item, {4, 0, 0}, 0.5f, 1, 1).SetEase(Ease::Linear);
    world.Step(2);
    EXPECT_NEAR(item.position().x, 2, 1e-5f);
    // A single jump of height 0.5 peaks in the middle of its second.
    EXPECT_NEAR(item.position().y, 0.5f, 1e-5f) << "the top of the arc at half way";
    world.Step(2);
    EXPECT_EQ(item.position(), Vector3(4, 0, 0));

    // Two jumps share one second, so each arc takes 0.5 s: the item is down at 0.5 s and at the
    // top of the second arc at 0.75 s. It already stands at the end point, so only the height
    // changes.
    Tweens::LocalJump(item, {4, 0, 0}, 1, 2, 1).SetEase(Ease::Linear);
    world.Step(2);
    EXPECT_NEAR(item.localPosition().y, 0, 1e-5f) << "between the two arcs";
    world.Step();
    EXPECT_NEAR(item.localPosition().y, 1, 1e-5f);
}

TEST_F(TweenTest, RotationsTurnShortestUnwrappedOrByAddedAngles) {
    Transform& lid = Thing("Lid");
    lid.SetLocalEulerAngles({-90, 0, 0});
    Tweens::LocalRotate(lid, {250, 0, 0}, 1, RotateMode::AddLocalAxes).SetEase(Ease::Linear);
    world.Step(2);
    // Half of the added turn is 125 degrees, and -90 + 125 = 35. The full turn gives 160.
    EXPECT_NEAR(Angle(lid.localRotation(), EulerRotation({35, 0, 0})), 0, 0.01f) << "half of 250 added";
    world.Step(2);
    EXPECT_NEAR(Angle(lid.localRotation(), EulerRotation({160, 0, 0})), 0, 0.01f);

    Transform& wheel = Thing("Wheel");
    // A quarter of 540 is 135 and half is 270. The shortest way to the same end would be 180
    // degrees and would show only 45 after the first frame. The end compares equal to 180 because
    // a full turn changes nothing.
    Tweens::LocalRotate(wheel, {0, 540, 0}, 1, RotateMode::EulerUnwrapped).SetEase(Ease::Linear);
    world.Step();
    EXPECT_NEAR(Angle(wheel.localRotation(), EulerRotation({0, 135, 0})), 0, 0.01f);
    world.Step();
    EXPECT_NEAR(Angle(wheel.localRotation(), EulerRotation({0, 270, 0})), 0, 0.01f) << "past a half turn";
    world.Step(2);
    EXPECT_NEAR(Angle(wheel.localRotation(), EulerRotation({0, 180, 0})), 0, 0.01f);

    Transform& sign = Thing("Sign");
    sign.SetEulerAngles({0, 350, 0});
    // From 350 to 10 the short way is 20 degrees, so half way lies at 0.
    Tweens::Rotate(sign, {0, 10, 0}, 1).SetEase(Ease::Linear);
    world.Step(2);
    EXPECT_NEAR(Angle(sign.rotation(), EulerRotation({0, 0, 0})), 0, 0.01f) << "through 0, not back through 180";
    world.Step(2);
    EXPECT_NEAR(Angle(sign.rotation(), EulerRotation({0, 10, 0})), 0, 1e-3f);
}

TEST_F(TweenTest, ScaleAndColourAlphaTweens) {
    Transform& crate = Thing("Crate");
    crate.SetLocalScale({0, 0, 0});
    Tweens::Scale(crate, 1, 0.5f);
    Color tint{1, 0, 0, 1};
    Tweens::ToAlpha([&] { return tint; }, [&](Color c) { tint = c; }, 0, 1).SetEase(Ease::Linear);
    world.Step(2);
    // Changed while the alpha tween runs: writing back a whole colour captured at the start would
    // return green to 0.
    tint.g = 0.5f;
    world.Step(2);
    EXPECT_EQ(crate.localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(tint, (Color{1, 0.5f, 0, 0})) << "only alpha is tweened";
}

} // namespace
} // namespace platform
