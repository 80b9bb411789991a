/*
 * Plays scenes in a headless world with a fixed step of 0.02 s and checks when a timeline calls
 * its events and how it stops. The events call a recorder component, which writes each call
 * together with the timeline's clock, so one string proves both the operation and its time. Load
 * has to come first in a test: it finds the player and the recorder, links them and subscribes to
 * the stop signal. From then on time is counted in steps, 30 of them being 0.60 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/timeline_player.h"
#include "platform/core/type_builder.h"
#include "platform/testing/headless_world.h"

namespace platform {
namespace {

// What the intro timeline's events call; notes the timeline's clock at each call.
class CueRecorder : public Component {
public:
    std::vector<std::string> calls;
    Handle<TimelinePlayer> clock;

    void Note(std::string text) { Write("Note:" + text); }
    void Count(int n) { Write("Count:" + std::to_string(n)); }
    // Comparing addresses shows that the object argument was resolved to the very player of the
    // scene, not just to some player.
    void Point(TimelinePlayer* player) { Write(std::string("Point:") + (player == clock.get() ? "clock" : "other")); }

    template <class T>
    static void Describe(T& type) {
        type.Operation("Note", &CueRecorder::Note).Operation("Count", &CueRecorder::Count).Operation("Point", &CueRecorder::Point);
    }

private:
    void Write(const std::string& what) {
        char at[16];
        // A call that comes while no clock is linked, as before Load has set it, is marked -1.00.
        std::snprintf(at, sizeof at, "%.2f", clock ? clock->time() : -1.0);
        calls.push_back(what + "@" + at);
    }
};
BRIM_REGISTER_TYPE(CueRecorder);

struct TimelineTest : ::testing::Test {
    void Load(const std::string& scene) {
        world.UseData(std::filesystem::path(BRIM_SOURCE_DIR) / "platform/animation/testdata");
        ASSERT_TRUE(world.LoadScene(scene));
        player = world.world().Find("CutScene")->GetComponent<TimelinePlayer>();
        recorder = world.world().Find("Helper")->GetComponent<CueRecorder>();
        recorder->clock = player;
        // Subscribed once the scene is loaded, so only later stops are noted, each with the time
        // the player reports during the signal.
        player->stopped.Subscribe([this](TimelinePlayer& p) { stops.push_back(p.time()); });
    }
    testing::HeadlessWorld world{0.02f};
    TimelinePlayer* player = nullptr;
    CueRecorder* recorder = nullptr;
    std::vector<double> stops;
};

TEST_F(TimelineTest, EventsCallTheirBoundOperationsAtOrAfterTheirTimeAndTheEndStops) {
    Load("Intro");
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
    EXPECT_TRUE(player->isPlaying()) << "plays on awake";
    // 29 steps end at 0.58 s, just short of the events at 0.6 s; the next step reaches them and
    // calls both, in order.
    world.Step(29);
    EXPECT_TRUE(recorder->calls.empty());
    world.Step();
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Note:greet@0.60", "Point:clock@0.60"}));
    // 95 steps in all make 1.90 s; four more give 1.98 s, still playing, and the hundredth reaches
    // the end at 2.00 s.
    world.Step(65);
    EXPECT_EQ(recorder->calls.back(), "Count:3@1.90");
    world.Step(4);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(stops.empty());
    world.Step();
    EXPECT_EQ(player->state(), TimelineState::Stopped) << "wrap mode None stops at the end";
    EXPECT_EQ(player->time(), 0);
    // The clock is already back at 0 when the signal goes out, so the subscriber sees 0 and not 2.
    EXPECT_EQ(stops, std::vector<double>{0});
    EXPECT_EQ(recorder->calls.size(), 3u);
}

TEST_F(TimelineTest, SetTimeSkipsEventsPauseHoldsLoopRepeatsAndDisablingStops) {
    Load("Intro");
    player->SetTime(1.0);
    world.Step(45);
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"Count:3@1.90"}) << "the events at 0.6 s were jumped over";
    player->Pause();
    world.Step(50);
    EXPECT_NEAR(player->time(), 1.9, 1e-6);
    EXPECT_EQ(player->state(), TimelineState::Paused);

    recorder->calls.clear();
    player->wrapMode = TimelineWrapMode::Loop;
    player->Play();
    // 100 steps are one whole length of 2 s. The event at 1.9 s comes once, at the end of the lap,
    // because resuming from 1.9 s does not call it again.
    world.Step(100);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Note:greet@0.60", "Point:clock@0.60", "Count:3@1.90"}))
        << "from 1.9 s round the end to 1.9 s again";
    EXPECT_TRUE(stops.empty());

    player->gameObject().SetActive(false);
    EXPECT_EQ(player->state(), TimelineState::Stopped);
    EXPECT_EQ(player->time(), 0);
    EXPECT_EQ(stops.size(), 1u);
    player->gameObject().SetActive(true);
    EXPECT_TRUE(player->isPlaying());
    world.Step(10);
    EXPECT_NEAR(player->time(), 0.2, 1e-6) << "started again from 0 when enabled";
}

TEST_F(TimelineTest, BadBindingsAreReportedWithTheFileAndObject) {
    Load("BrokenCall");
    const auto& log = world.log();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "scenes/BrokenCall.json, object 'CutScene', field 'TimelinePlayer.events[0].call': 'CueRecorder' has no bindable operation 'Dance'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CueRecorder.Count takes another kind of argument"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no object at path 'Nobody'"));
    // Load has asserted that the scene loads in spite of these errors; the events with bad
    // bindings then stay silent.
    world.Step(30);
    EXPECT_TRUE(recorder->calls.empty());
}

} // namespace
} // namespace platform
