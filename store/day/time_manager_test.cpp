/*
 * Plays the clock inside the loaded store scene, frame by frame, and checks the minute, the
 * events, the sky, the fade and the save. A test resumes from a chosen day and minute, sets the
 * frame length and steps the world, so the expected minutes follow from simple sums: at the normal
 * scale a step of 0.25 adds a quarter of a game minute. The fixture notes the clock's minute at
 * each event, which lets tests check when something was announced as well as that it was.
 */
#include "store/day/time_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/data/data_library.h"
#include "platform/render/material.h"
#include "platform/render/render_settings.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_testing.h"
#include "store/day/screen_fader.h"
#include "store/day/testing/saved_day.h"
#include "store/state/data_manager.h"
#include "store/state/save_system.h"

namespace Velmora::Brimstall {

// Reaches the two look operations that the clock itself never calls.
struct TimeManagerProbe {
    static void TurnSun(TimeManager& clock) { clock.UpdateSunRotation(); }
    static void TintFog(TimeManager& clock, bool isNight) { clock.UpdateFogColor(isNight); }
};

namespace {

using platform::LogLevel;

// The shipped store (night 20:00-06:00) resumed from a save at the given day and minute; its
// clock's events are recorded from the first frame on.
struct ClockTest : ::testing::Test {
    // Subscribes after the load but before any Step the test makes, so the announcement of the
    // first frame is recorded too. The world must not have been stepped in between.
    TimeManager& Resume(int day, int minute) {
        EXPECT_TRUE(testing::LoadStoreAt(world, day, minute));
        testing::LeaveTheNightToTheClock();
        TimeManager& clock = *TimeManager::Instance;
        clock.OnNightTimeChanged.Subscribe([this, &clock](bool night) {
            nights.push_back({clock.TotalMinutes(), night});
        });
        clock.OnMinutePassed.Subscribe([this, &clock] { minutes.push_back(clock.TotalMinutes()); });
        return clock;
    }
    int Days() const { return DataManager::Instance->Data().TotalDays; }
    // Tests compare the result with the current sky by pointer, so they rely on a load by name
    // giving the same material the scene uses.
    static platform::Material* Sky(const char* name) {
        return platform::Resources::Load<platform::Material>(std::string("Materials/") + name);
    }
    platform::Material* CurrentSky() { return platform::RenderSettings::Of(world.world()).skybox; }
    platform::Image& Overlay() {
        return *platform::testing::FindAt<platform::Image>(world.world(), "Day Cycle/Screen Fader/Overlay");
    }

    // The clock's minute at the moment the event was raised, and the state it announced.
    struct NightChange {
        int minute;
        bool night;
        bool operator==(const NightChange&) const = default;
    };

    platform::testing::HeadlessWorld world;
    std::vector<NightChange> nights;
    std::vector<int> minutes;
};

// Two steps of 0.3 from 1439 give 1439.6; the third gives 1439.9 and the fourth 1440.2, which
// wraps to exactly 0.
TEST_F(ClockTest, RunsFromTheSavedMinuteAcrossMidnightDroppingTheFractionAndCountingTheDay) {
    TimeManager& clock = Resume(3, 1439);
    world.SetStep(0.3f);
    world.Step(2);
    EXPECT_FLOAT_EQ(clock.totalMinutes, 1439.6f);
    EXPECT_EQ(Days(), 3);
    EXPECT_FALSE(world.log().Contains("NextDay"));

    world.Step(2);
    EXPECT_EQ(clock.totalMinutes, 0.0f) << "the 0.2 past midnight is dropped";
    EXPECT_EQ(Days(), 4);
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "NextDay"));
    EXPECT_EQ(nights, (std::vector<NightChange>{{1439, true}}))
        << "only the first frame's announcement: midnight stays night";
    // Minute 59 differs from the initial 0, so the first frame raises the event at 1439; the wrap
    // to 0 raises the second.
    EXPECT_EQ(minutes, (std::vector<int>{1439, 0}));

    world.SetStep(0.25f);
    // Six quarters make 1.5, so the clock shows 00:01 and half a minute is left for the save to
    // drop.
    world.Step(6);
    EXPECT_FLOAT_EQ(clock.totalMinutes, 1.5f);
    EXPECT_EQ(clock.Hour(), 0);
    EXPECT_EQ(clock.Minute(), 1);
    // The pause notice makes the game save, and the load below reads that save back.
    world.world().NotifyApplicationPause(true);
    const LoadResult saved = SaveSystem::LoadData("GameData");
    ASSERT_EQ(saved.status, LoadResult::Status::Loaded) << saved.error;
    EXPECT_EQ(saved.data.TotalMinutes, 1) << "the save keeps the whole minute";
    EXPECT_EQ(saved.data.TotalDays, 4);
}

// 1198 is 19:58, two minutes before the night. The clock starts with the opposite state noted,
// which is why a day event comes first.
TEST_F(ClockTest, TheFirstFrameAnnouncesTheStateAndTheNightBeginsAtItsHour) {
    TimeManager& clock = Resume(1, 1198);
    world.SetStep(0.25f);
    world.Step();
    EXPECT_EQ(nights, (std::vector<NightChange>{{1198, false}}))
        << "nothing changed, yet the first frame announces the day";
    // The first step reached 1198.25, so 1201 is 11 steps away; the limit of 100 just ends a clock
    // that does not move.
    world.StepUntil([&] { return clock.TotalMinutes() == 1201; }, 100);
    EXPECT_EQ(nights, (std::vector<NightChange>{{1198, false}, {1200, true}}));
    EXPECT_TRUE(clock.IsNightTime());
}

TEST_F(ClockTest, RaisesTheMinuteEventOncePerGameMinute) {
    TimeManager& clock = Resume(1, 480);
    world.SetStep(0.25f);
    world.Step();
    EXPECT_TRUE(minutes.empty()) << "08:00 matches the minute the clock starts from";
    // Four steps make a minute, so ten minutes take 40 steps, one of which has already run.
    world.Step(4 * 10 - 1);
    EXPECT_EQ(clock.TotalMinutes(), 490);
    EXPECT_EQ(minutes, (std::vector<int>{481, 482, 483, 484, 485, 486, 487, 488, 489, 490}));
}

// 510 is 08:30, and 30 differs from the 0 the clock compares with first.
TEST_F(ClockTest, AStartAtHalfPastRaisesTheMinuteEventOnTheFirstFrame) {
    Resume(1, 510);
    world.Step();
    EXPECT_EQ(minutes, (std::vector<int>{510}));
}

TEST_F(ClockTest, AStoppedClockStandsStillAndStaysQuiet) {
    TimeManager& clock = Resume(1, 600);
    // Stopped before the first frame, so even the opening announcement has to wait.
    clock.AllowTimeUpdate = false;
    world.SetStep(0.5f);
    world.StepSeconds(10);
    EXPECT_EQ(clock.totalMinutes, 600.0f);
    EXPECT_TRUE(nights.empty());
    EXPECT_TRUE(minutes.empty());

    clock.AllowTimeUpdate = true;
    // At scale 0 Update still runs in full, unlike with AllowTimeUpdate off, so the held back day
    // announcement arrives although the minute stays at 600.
    clock.SetTimeScale(-2);
    world.StepSeconds(10);
    EXPECT_EQ(clock.totalMinutes, 600.0f) << "a negative scale stands for 0";
    EXPECT_EQ(nights, (std::vector<NightChange>{{600, false}}));
    clock.SetTimeScale(30);
    world.SetStep(0.2f);
    // 0.2 seconds at 30 minutes a second add 6 minutes.
    world.Step();
    EXPECT_FLOAT_EQ(clock.totalMinutes, 606.0f);
}

TEST_F(ClockTest, SetsAndWritesTheTimeOfDay) {
    TimeManager& clock = Resume(1, 480);
    struct Case {
        int hour, minute;
        int total;
        const char* shown;
    };
    // Covers both ends of the clamping and the two twelves: 00:00 is written as 12 AM and 12:00 as
    // 12 PM. 13:05 is 13 * 60 + 5 = 785.
    const Case cases[] = {{0, 0, 0, "12:00 AM"},
                          {13, 5, 785, "01:05 PM"},
                          {25, 75, 1439, "11:59 PM"},
                          {-3, -1, 0, "12:00 AM"},
                          {12, 0, 720, "12:00 PM"}};
    // No frame runs between the cases, so the time must be right as soon as SetTime returns.
    for (const Case& c : cases) {
        clock.SetTime(c.hour, c.minute);
        EXPECT_EQ(clock.TotalMinutes(), c.total) << c.hour << ":" << c.minute;
        EXPECT_EQ(clock.GetFormattedTime(), c.shown) << c.hour << ":" << c.minute;
    }
}

// 5000 lies beyond 1439, so the clock takes the opening time, 08:00 or 480. The saved day count is
// sound and must survive.
TEST_F(ClockTest, ADamagedSavedMinuteStartsTheDayAtOpeningTime) {
    TimeManager& clock = Resume(2, 5000);
    world.Step();
    EXPECT_EQ(clock.TotalMinutes(), 480);
    EXPECT_EQ(Days(), 2);
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "5000"));
}

TEST_F(ClockTest, ANightLoadSwitchesToTheNightSkyWithoutAFade) {
    Resume(1, 1320);
    ASSERT_EQ(CurrentSky(), Sky("DaySky")) << "the scene opens with the day sky";
    world.Step();
    EXPECT_EQ(CurrentSky(), Sky("NightSky"));
    // Long enough for the scene's opening fade to end, so that darkness left on the overlay would
    // have to come from the sky change.
    world.StepSeconds(1.1);
    EXPECT_EQ(Overlay().color.a, 0.0f) << "only the scene's own opening fade ran";
    EXPECT_FALSE(Overlay().raycastTarget);
}

TEST_F(ClockTest, TheMorningSwapsTheSkyBehindAFadeToBlackAndBack) {
    TimeManager& clock = Resume(1, 358);
    world.SetStep(0.1f);
    // Brings the clock from 358 to about 359.5: still night, with the opening fade over and half a
    // second left before the morning.
    world.StepSeconds(1.5);
    ASSERT_EQ(CurrentSky(), Sky("NightSky"));
    ASSERT_EQ(Overlay().color.a, 0.0f);

    world.StepUntil([&] { return clock.TotalMinutes() == 360; }, 100);
    EXPECT_EQ(CurrentSky(), Sky("DaySky")) << "swapped in the frame the fade starts";
    EXPECT_TRUE(Overlay().raycastTarget);
    EXPECT_LT(Overlay().color.a, 0.5f);
    // The fade takes one second to black and one second back. The overlay takes raycasts
    // throughout and lets them through again once it is clear.
    world.StepSeconds(1);
    EXPECT_EQ(Overlay().color.a, 1.0f);
    EXPECT_TRUE(Overlay().raycastTarget);
    world.StepSeconds(1);
    EXPECT_EQ(Overlay().color.a, 0.0f);
    EXPECT_FALSE(Overlay().raycastTarget);
    EXPECT_EQ(CurrentSky(), Sky("DaySky"));
}

// Loading at 10:00 under the night sky looks to the clock like a morning, so it swaps and fades at
// once. A sky that is not the night's must be kept without a fade.
TEST_F(ClockTest, ADayLoadUnderTheNightSkyFadesOnItsFirstFrameAndAnOtherSkyIsLeftAlone) {
    Resume(1, 600);
    platform::RenderSettings::Of(world.world()).skybox = Sky("NightSky");
    world.Step();
    EXPECT_EQ(CurrentSky(), Sky("DaySky"));
    EXPECT_TRUE(Overlay().raycastTarget);
    // Covers the two seconds of the whole fade with a little to spare.
    world.StepSeconds(2.1);
    EXPECT_EQ(Overlay().color.a, 0.0f);

    platform::Material other;
    platform::RenderSettings::Of(world.world()).skybox = &other;
    world.StepSeconds(1);
    EXPECT_EQ(CurrentSky(), &other);
    EXPECT_FALSE(Overlay().raycastTarget);
}

TEST_F(ClockTest, TurnsTheSunAndTintsTheFogWhenAsked) {
    TimeManager& clock = Resume(1, 360);
    world.Step();
    platform::GameObject* sun = world.Create("Sun");
    clock.sun = sun;
    // The step above moved the clock on a little, so the minute is set back to exactly 360 for the
    // angle.
    clock.totalMinutes = 360;
    TimeManagerProbe::TurnSun(clock);
    const platform::Vector3 angles = platform::EulerAngles(sun->transform().rotation());
    EXPECT_NEAR(angles.x, 0, 1e-3) << "-90 at midnight, a quarter turn by six";
    // The direction offset of -90 reads back as 270.
    EXPECT_NEAR(angles.y, 270, 1e-3);

    platform::RenderSettings& look = platform::RenderSettings::Of(world.world());
    look.fogColor = {1, 1, 1, 1};
    TimeManagerProbe::TintFog(clock, true);
    world.SetStep(0.25f);
    // Six steps of 0.25 are 1.5 of the tween's 3 seconds: from 1 towards 0.5 that is 0.75. Six
    // more finish it.
    world.Step(6);
    EXPECT_NEAR(look.fogColor.r, 0.75f, 1e-4) << "halfway, linearly";
    world.Step(6);
    EXPECT_EQ(look.fogColor, clock.nightFogColor);
}

} // namespace
} // namespace Velmora::Brimstall
