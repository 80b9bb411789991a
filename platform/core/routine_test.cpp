/*
 * Tests coroutines run by components, calls invoked by name, events and the random source.
 * Sequencer holds one small routine per situation and writes what happens, often with the frame
 * number, into a list owned by the fixture. The tests start a routine, step the world by frames of
 * 0.02 s and compare the list. Sequencer also writes "update" every frame, which tests either use
 * to check order within a frame or erase before comparing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/type_builder.h"
#include "platform/testing/headless_world.h"

namespace platform {
namespace {

class Sequencer : public Component {
public:
    // Points at the fixture's list. Make sets it before the first frame, because Update writes
    // through it without a check.
    std::vector<std::string>* out = nullptr;

    // The label is taken by value, so it is kept in the coroutine's own frame and outlives the
    // caller's temporary across the wait.
    Routine WaitThenNote(float seconds, std::string label) {
        co_await WaitForSeconds{seconds};
        out->push_back(label + "@" + std::to_string(Time::frameCount()));
    }
    Routine EveryFrame(std::string label, int frames) {
        for (int i = 0; i < frames; ++i) {
            // Noted before the wait, so entry 0 is written while StartCoroutine is still running.
            out->push_back(label + std::to_string(i));
            co_await NextFrame{};
        }
    }
    Routine Parent() {
        out->push_back("parent-start");
        // Awaiting a routine that was not started yet starts it under the same owner and holds it
        // in the parent's state until it is over.
        co_await Child();
        out->push_back("parent-after-child@" + std::to_string(Time::frameCount()));
    }
    Routine Child() {
        co_await WaitForSeconds{0.1f};
        out->push_back("child-done@" + std::to_string(Time::frameCount()));
    }
    Routine StopsAllFromInside() {
        out->push_back("step1");
        // Stops this routine too, but a running step cannot be cut short: it goes on to the next
        // co_await and is not resumed from there.
        StopAllCoroutines();
        out->push_back("step1-finishes");
        co_await NextFrame{};
        out->push_back("never");
    }
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame{};
        out->push_back("end-of-frame");
    }
    // Conditions that own heap memory, awaited again and again: g++ 12 frees such a temporary
    // of an await twice, which AddressSanitizer reports.
    Routine WaitsOnOwningConditions(int rounds) {
        // Long enough to need heap memory, so each copy of the conditions really owns something.
        const std::string prefix = "a label longer than the small-string buffer ";
        const std::vector<long> periods{2, 3, 5};
        int round = 0;
        // round is captured by reference, so the copy kept during the wait reads the current
        // round. It lives in this coroutine's frame, which outlasts the wait.
        const auto due = [prefix, periods, &round] { return !prefix.empty() && Time::frameCount() % periods[round % 3] == 0; };
        const std::function<bool()> oddFrame = [prefix] { return prefix.size() > 1 && Time::frameCount() % 2 == 1; };
        for (; round < rounds; ++round) {
            co_await WaitUntil{due};
            out->push_back(prefix.substr(0, 1) + std::to_string(Time::frameCount()));
            co_await WaitWhile{oddFrame};
        }
    }
    // Taken by value because the awaitable only points at the handle; the copy in the coroutine's
    // frame stays valid while it waits.
    Routine AwaitsHandle(RoutineHandle running) {
        co_await running;
        out->push_back("handle-done@" + std::to_string(Time::frameCount()));
    }
    void Tick() { out->push_back("tick@" + std::to_string(Time::frameCount())); }
    void Update() override { out->push_back("update"); }

    template <class T>
    static void Describe(T& type) {
        // Invoke and its relatives find the operation by this name.
        type.Operation("Tick", &Sequencer::Tick);
    }
};
BRIM_REGISTER_TYPE(Sequencer);

struct Routines : ::testing::Test {
    Sequencer& Make() {
        auto* s = world.Create("S")->AddComponent<Sequencer>();
        s->out = &out;
        return *s;
    }
    testing::HeadlessWorld world{0.02f};
    std::vector<std::string> out;
};

TEST_F(Routines, TwoSecondWaitAtFiftyFramesPerSecondResumesAfterExactlyOneHundredFrames) {
    Sequencer& s = Make();
    world.Step();
    // Started in frame 1. Two seconds at 0.02 s are 100 frames, so nothing may appear up to frame
    // 100 and the note must come in frame 101.
    s.StartCoroutine(s.WaitThenNote(2.0f, "two"));
    world.Step(99);
    EXPECT_TRUE(out.empty() || out.back() != "two@100");
    std::erase(out, "update");
    EXPECT_TRUE(out.empty());
    world.Step();
    std::erase(out, "update");
    EXPECT_EQ(out, (std::vector<std::string>{"two@101"}));
}

TEST_F(Routines, RunToFirstWaitAtOnceThenResumeInStartOrderAfterUpdates) {
    Sequencer& s = Make();
    world.Step();
    out.clear();
    s.StartCoroutine(s.EveryFrame("a", 2));
    s.StartCoroutine(s.EveryFrame("b", 2));
    // Both first entries are there before any Step. The next frame runs Update first, then resumes
    // a before b, the order they were started in.
    EXPECT_EQ(out, (std::vector<std::string>{"a0", "b0"}));
    world.Step();
    EXPECT_EQ(out, (std::vector<std::string>{"a0", "b0", "update", "a1", "b1"}));
}

TEST_F(Routines, AwaitedChildResumesItsParentInTheSameFrame) {
    Sequencer& s = Make();
    s.StartCoroutine(s.Parent());
    world.Step(10);
    std::erase(out, "update");
    ASSERT_EQ(out.size(), 3u);
    // The prefix is 11 characters long, so the rest is the child's frame number. The parent must
    // report the same one, whichever frame that is.
    EXPECT_EQ(out[1].substr(0, 11), "child-done@");
    EXPECT_EQ(out[2], "parent-after-child@" + out[1].substr(11));
}

TEST_F(Routines, StopAllFromInsideLetsTheStepFinishAndEndsAtTheNextWait) {
    Sequencer& s = Make();
    s.StartCoroutine(s.StopsAllFromInside());
    world.Step(3);
    std::erase(out, "update");
    // The missing "never" shows that three further frames did not bring the routine back.
    EXPECT_EQ(out, (std::vector<std::string>{"step1", "step1-finishes"}));
}

TEST_F(Routines, EndWithTheirOwnerOnDestroyAndOnDeactivate) {
    Sequencer& s = Make();
    s.StartCoroutine(s.EveryFrame("x", 100));
    world.Step();
    // x0 is written at the start and x1 in the first frame. Deactivation ends the routine for
    // good: activating the object again adds no x2.
    s.gameObject().SetActive(false);
    world.Step(2);
    s.gameObject().SetActive(true);
    world.Step(2);
    std::erase(out, "update");
    EXPECT_EQ(out, (std::vector<std::string>{"x0", "x1"}));
    RoutineHandle h = s.StartCoroutine(s.EveryFrame("y", 100));
    world.world().Destroy(&s.gameObject());
    world.Step();
    // The handle shares the routine's state, so it can still be asked after its owner is gone.
    EXPECT_TRUE(h.done());
}

TEST_F(Routines, EndOfFrameWaitResumesAfterLateUpdateInTheSameFrame) {
    Sequencer& s = Make();
    world.Step();
    out.clear();
    s.StartCoroutine(s.EndOfFrame());
    world.Step();
    EXPECT_EQ(out, (std::vector<std::string>{"update", "end-of-frame"}));
    // Started between two frames, so the wait has no frame end to meet until the next Step.
    s.StartCoroutine(s.EndOfFrame());
    EXPECT_EQ(out.size(), 2u) << "waits for the end of the next frame";
    world.Step();
    EXPECT_EQ(out.back(), "end-of-frame");
}

TEST_F(Routines, ConditionsOwningMemoryResumeOnTheirFramesAndEndCleanlyWhenStopped) {
    Sequencer& s = Make();
    world.Step();
    out.clear();
    // Begins in frame 1. Frame 2 divides by 2 and gives a2; the while-wait holds in frame 3 and
    // lets go in 4. The next wait is checked from frame 5 and is met in 6, the first multiple of
    // 3. The last while-wait ends in frame 20, and the routine awaiting the handle resumes in that
    // same frame.
    RoutineHandle waits = s.StartCoroutine(s.WaitsOnOwningConditions(5));
    s.StartCoroutine(s.AwaitsHandle(waits));
    world.Step(40);
    std::erase(out, "update");
    // Periods 2, 3, 5, 2, 3 in turn, each wait checked from the frame after it began; between
    // rounds the while-wait holds through an odd frame.
    EXPECT_EQ(out, (std::vector<std::string>{"a2", "a6", "a10", "a14", "a18", "handle-done@20"}));

    // Destroys the owner while a wait is pending, so the condition copy in the routine's state
    // must be released exactly once. Nothing is asserted; a memory checker would report a mistake.
    Sequencer& stopped = Make();
    stopped.StartCoroutine(stopped.WaitsOnOwningConditions(100));
    world.Step(7);
    world.world().Destroy(&stopped.gameObject());
    world.Step(3);
}

// A condition that owns memory cannot be written as a temporary of the await; one that owns
// nothing is kept by value, so a named awaitable stays valid.
using OwningCondition = decltype([s = std::string()] { return s.empty(); });
using PlainCondition = decltype([] { return true; });
// An owning condition passed as a temporary selects the deleted constructor, so the trait reads
// false. For one that owns nothing that overload drops out, and the temporary binds to the const
// reference constructor.
static_assert(!std::is_constructible_v<WaitUntil<OwningCondition>, OwningCondition&&>);
static_assert(std::is_constructible_v<WaitUntil<OwningCondition>, const OwningCondition&>);
static_assert(std::is_constructible_v<WaitWhile<PlainCondition>, PlainCondition&&>);

TEST_F(Routines, InvokeOnceRepeatingAndCancelByName) {
    Sequencer& s = Make();
    world.Step();
    // Invoked in frame 1: 0.1 s is 5 frames, giving frame 6. The repeating call first comes after
    // 25 frames, in frame 26, and then 25 later in 51.
    s.Invoke("Tick", 0.1f);
    s.InvokeRepeating("Tick", 0.5f, 0.5f);
    EXPECT_TRUE(s.IsInvoking("Tick"));
    world.StepSeconds(1.01);
    std::erase(out, "update");
    EXPECT_EQ(out, (std::vector<std::string>{"tick@6", "tick@26", "tick@51"}));
    // Cancels by name, after which the component has no pending call left and another second adds
    // no tick.
    s.CancelInvoke("Tick");
    EXPECT_FALSE(s.IsInvoking());
    world.StepSeconds(1.0);
    std::erase(out, "update");
    EXPECT_EQ(out.size(), 3u);
    // An unknown name is reported as an error in the log at once, without waiting for a frame.
    s.Invoke("NoSuchOperation", 0);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "NoSuchOperation"));
}

TEST(Events, ListenersRunInOrderOverASnapshotAndOwnedOnesEndWithTheirOwner) {
    testing::HeadlessWorld world;
    Event<int> event;
    std::vector<std::string> calls;
    // Captured by reference because the first listener is subscribed before the token exists; it
    // reads the value when the event is raised.
    EventToken second = 0;
    event.Subscribe([&](int v) {
        calls.push_back("first" + std::to_string(v));
        event.Unsubscribe(second);
        event.Subscribe([&](int) { calls.push_back("added"); });
    });
    second = event.Subscribe([&](int v) { calls.push_back("second" + std::to_string(v)); });
    GameObject* owner = world.Create("Owner");
    event.Subscribe(*owner, [&](int) { calls.push_back("owned"); });

    event.Raise(1);
    // The raise works on the listeners present when it began: second still runs though it was just
    // unsubscribed, and the one just added does not.
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second1", "owned"}));
    calls.clear();
    world.world().Destroy(owner);
    event.Raise(2);
    // Now second is gone and owned ended with its owner. The first raise's added listener runs
    // once; the one added during this raise has to wait.
    EXPECT_EQ(calls, (std::vector<std::string>{"first2", "added"}));
}

TEST(RandomSource, BoundsHoldForIntsAndFloatsInEitherOrder) {
    // A fixed seed makes the run repeatable, so the checks on extremes below cannot pass or fail
    // by chance from run to run.
    RandomSource r(7);
    float lowest = 10, highest = -10;
    bool sawBottomInt = false;
    for (int i = 0; i < 200000; ++i) {
        const int n = r.Range(3, 6);
        ASSERT_GE(n, 3);
        ASSERT_LT(n, 6);
        sawBottomInt |= n == 3;
        // Bounds given high to low on purpose; the result must still lie between 2 and 5.
        const float f = r.Range(5.0f, 2.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 5.0f);
        const float u = r.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        lowest = std::min(lowest, f);
        highest = std::max(highest, f);
    }
    EXPECT_TRUE(sawBottomInt);
    // Values within 0.001 of a bound are one in 3000 over a width of 3, so 200000 draws should
    // give about 67 at each end.
    EXPECT_LT(lowest, 2.001f);
    EXPECT_GT(highest, 4.999f);
    // An empty integer range returns its lower bound.
    EXPECT_EQ(r.Range(4, 4), 4);
    RandomSource a(42), b(42);
    // Two sources with the same seed must produce the same draw.
    EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
}

} // namespace
} // namespace platform
