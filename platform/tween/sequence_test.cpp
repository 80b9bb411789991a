/*
 * Plays sequences in a headless world with frames of 0.05 s and compares what happened, and in
 * which frame, with the expected timeline. Part supplies tweens that each drive an element of
 * values and note their start and completion in log; other tests move a Transform. Together they
 * cover placement, both loop types, killing, destroyed targets and refused additions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/headless_world.h"
#include "platform/tween/tweens.h"

namespace platform {
namespace {

struct SequenceTest : ::testing::Test {
    testing::HeadlessWorld world{0.05f};
    std::vector<std::string> log;
    std::vector<float> values;

    void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::frameCount())); }
    // A tween of its own value that notes when it starts and completes.
    Tween Part(const std::string& name, float duration) {
        // The getter and setter keep a pointer into the vector, so it must not reallocate: a test
        // can make at most 16 parts.
        values.reserve(16);
        values.push_back(0);
        float* value = &values.back();
        return Tweens::To([value] { return *value; }, [value](float v) { *value = v; }, 1, duration)
            .OnStart([this, name] { Note(name + "+"); })
            .OnComplete([this, name] { Note(name + "-"); });
    }
};

TEST_F(SequenceTest, AppendJoinInsertPrependAndCallbacksPlayAtTheirTimes) {
    world.Step();
    Sequence s = Tweens::NewSequence();
    // Before the Prepend, A runs from 0 to 0.2, B and C start at 0.2, the interval ends at 0.7, D
    // starts at 0.1 and "mid" is at 0.25. E then moves all of them 0.1 later, which makes the
    // length 0.8.
    s.Append(Part("A", 0.2f))
        .Append(Part("B", 0.3f))
        .Join(Part("C", 0.1f))
        .AppendInterval(0.2f)
        .AppendCallback([this] { Note("end"); })
        .Insert(0.1f, Part("D", 0.1f))
        .InsertCallback(0.25f, [this] { Note("mid"); })
        .Prepend(Part("E", 0.1f));
    s.OnComplete([this] { Note("sequence-"); });
    EXPECT_NEAR(s.Duration(), 0.8f, 1e-6f);
    world.Step(20);
    // Frame 2 is 0.05 s into the sequence, frame f is (f - 1) x 0.05 s.
    EXPECT_EQ(log, (std::vector<std::string>{"E+@2", "E-@3", "A+@3", "D+@5", "A-@7", "D-@7", "B+@7", "C+@7",
                                             "mid@8", "C-@9", "B-@13", "end@17", "sequence-@17"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, TweensInASequenceReadTheirStartWhenReached) {
    Transform& lid = world.Create("Lid")->transform();
    Sequence s = Tweens::NewSequence();
    // The second tween starts from the 1 that the first one reaches, so half way it shows 2; had
    // it read 0 when it was placed, it would show 1.5.
    s.Append(Tweens::LocalMoveX(lid, 1, 0.1f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveX(lid, 3, 0.1f).SetEase(Ease::Linear))
        .SetLoops(2);
    std::vector<float> xs;
    for (int i = 0; i < 8; ++i) {
        world.Step();
        xs.push_back(lid.localPosition().x);
    }
    // The second loop starts over from the first tween's start, not from where the last ended.
    EXPECT_EQ(xs, (std::vector<float>{0.5f, 1, 2, 0, 0.5f, 1, 2, 3}));
}

TEST_F(SequenceTest, YoyoLoopsPlayBackAndCallbacksFireEachPass) {
    int flips = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Part("A", 0.1f).SetEase(Ease::Linear)).InsertCallback(0.05f, [&] { ++flips; }).SetLoops(2, LoopType::Yoyo);
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        world.Step();
        seen.push_back(values[0]);
    }
    // The second frame is the turning point. The callback at 0.05 is crossed in frame 1 going
    // forwards and in frame 3 going back; the last frame starts from 0.05 and does not count it
    // again.
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1, 0.5f, 0}));
    EXPECT_EQ(flips, 2);
}

TEST_F(SequenceTest, KillingCompletesTheRestOrNothingAndDestroyedTargetsDropTheSequence) {
    int calls = 0;
    Sequence finish = Tweens::NewSequence();
    finish.Append(Part("A", 1)).AppendCallback([&] { ++calls; });
    world.Step();
    finish.Kill(true);
    EXPECT_EQ(values[0], 1);
    EXPECT_EQ(calls, 1);

    Transform& box = world.Create("Box")->transform();
    Sequence dropped = Tweens::NewSequence();
    dropped.Append(Tweens::Move(box, {1, 0, 0}, 0.2f)).AppendCallback([&] { ++calls; });
    world.Step();
    // The service skips the nested tween itself and finds the box through the sequence's Moves.
    EXPECT_TRUE(Tweens::IsTweening(box)) << "a tween inside a running sequence moves the box";
    world.world().Destroy(&box.gameObject());
    world.Step(10);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(dropped.IsActive());
}

TEST_F(SequenceTest, RefusesRunningTweensAndAdditionsAfterItStarted) {
    Tween running = Part("A", 1);
    world.Step();
    Sequence s = Tweens::NewSequence();
    s.Append(running);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "only a fresh tween"));
    EXPECT_TRUE(running.IsActive());
    // Even an empty sequence starts on its first update, and from then on it refuses additions.
    world.Step();
    s.AppendCallback([] {});
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "once it has started"));
}

} // namespace
} // namespace platform
