#include "seasonpass/season/season_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/net/network_reachability.h"
#include "platform/services/preferences.h"
#include "platform/testing/headless_world.h"
#include "platform/testing/local_time_server.h"
#include "platform/ui/text.h"
#include "seasonpass/season/device_clock.h"
#include "seasonpass/season/season_store.h"
#include "seasonpass/season/time_services.h"

namespace Orrindale {
namespace {

using Clock = std::chrono::steady_clock;
using platform::Preferences;

// The pass and the booster are not part of this library: these keep what the clock asked of them.
class PassRecord : public SeasonPassControl {
public:
    bool offline = false;
    int resets = 0, ends = 0, offlines = 0, onlines = 0;
    bool SeasonOffline() const override { return offline; }
    void SetSeasonOffline(bool value) override { offline = value; }
    void PassOffline() override { ++offlines; }
    void PassOnline() override { ++onlines; }
    void EndPass() override { ++ends; }
    void ResetPass() override { ++resets; }
};

class BoostRecord : public SeasonBoostControl {
public:
    int ends = 0;
    void EndXpBoost() override { ++ends; }
};

// 2025-03-01 08:00:00 UTC.
constexpr std::int64_t kServerSeconds = 1740816000;

// The shipped data with its time settings pointed at a local server, and a device clock of
// the test's own.
struct SeasonRig {
    platform::testing::HeadlessWorld world;
    platform::testing::LocalTimeServer server;
    DateTime device = DateTime::FromUnixSeconds(kServerSeconds) + TimeSpan::FromDays(3);
    SeasonManager* clock = nullptr;
    PassRecord* pass = nullptr;
    BoostRecord* boost = nullptr;
    platform::Text* timeText = nullptr;
    platform::Text* nameText = nullptr;
    double longestFrameSeconds = 0;

    SeasonRig() {
        world.UseData();
        TimeServices* services = TimeServices::Instance();
        if (!services) {
            ADD_FAILURE() << "the shipped data has no TimeServices";
            return;
        }
        EXPECT_TRUE(services->seasonClockAddress.starts_with("https://")) << "network time goes over HTTPS";
        EXPECT_TRUE(services->boosterAddress.starts_with("https://"));
        services->seasonClockAddress = server.Url();
        services->timeoutSeconds = 2;
        DeviceClock::Of(world.world()).source = [this] { return device; };
        server.AnswerTime(kServerSeconds, 120);
    }

    // Made inactive, so the test's settings are in place before its creation step.
    void MakeClock(const std::function<void(SeasonManager&)>& setUp = {}) {
        platform::GameObject* screen = world.Create("Pass Screen");
        screen->SetActive(false);
        pass = screen->AddComponent<PassRecord>();
        boost = screen->AddComponent<BoostRecord>();
        timeText = world.Create("Season Time", &screen->transform())->AddComponent<platform::Text>();
        nameText = world.Create("Season Name", &screen->transform())->AddComponent<platform::Text>();
        clock = screen->AddComponent<SeasonManager>();
        clock->useSetTime = true;
        clock->seasonTimeText = timeText;
        clock->seasonNameText = nameText;
        clock->battlePassManager = pass;
        clock->xpBoosterManager = boost;
        if (setUp) setUp(*clock);
        screen->SetActive(true);
    }

    // Frames of 20 ms, each taking 20 ms of real time as in the game, since HTTP answers come in
    // real time.
    bool StepUntil(const std::function<bool()>& condition, double wallSeconds = 10) {
        const auto end = Clock::now() + std::chrono::duration<double>(wallSeconds);
        while (!condition() && Clock::now() < end) {
            const auto before = Clock::now();
            world.Step();
            longestFrameSeconds = std::max(longestFrameSeconds, std::chrono::duration<double>(Clock::now() - before).count());
            std::this_thread::sleep_until(before + std::chrono::milliseconds(20));
        }
        return condition();
    }

    static void StoreEnd(const std::string& text) { SeasonStore::SaveText("Season1EndTime", text); }
    static std::string StoredEnd() { return SeasonStore::LoadText("Season1EndTime").value_or("nothing stored"); }
};

TEST(SeasonClock, FirstRunStartsASeasonFromNetworkTime) {
    SeasonRig r;
    SeasonStore::SaveInt("SeasonEnded", 1);
    Preferences::SetString("Nothing", "an old season's end");
    r.MakeClock([](SeasonManager& c) { c.currentSeason = 3; });
    r.world.Step();
    EXPECT_EQ(r.nameText->text, "Season 3");
    EXPECT_FALSE(Preferences::HasKey("SeasonEnded")) << "a device whose season ended starts the next one";
    EXPECT_TRUE(r.clock->newSeason);
    ASSERT_TRUE(r.StepUntil([&] { return !r.clock->newSeason; }));
    EXPECT_EQ(SeasonRig::StoredEnd(), "2025-03-31T08:00:02.0000000Z");
    EXPECT_FALSE(Preferences::HasKey("Nothing"));
    EXPECT_EQ(r.pass->resets, 1);
    EXPECT_EQ(r.timeText->text, "");
    r.world.Step();
    EXPECT_EQ(r.timeText->text, "Season ends in 30d 0h");
    EXPECT_EQ(r.server.requestCount(), 1u);
}

TEST(SeasonClock, SeasonEndsAgainstTheServersClockInTheStoreScene) {
    SeasonRig r;
    ASSERT_TRUE(r.world.LoadScene("Store"));
    r.StoreEnd(FormatRoundTrip(DateTime::FromUnixSeconds(kServerSeconds) + TimeSpan::FromMinutes(30)));
    r.MakeClock();
    ASSERT_TRUE(r.StepUntil([&] { return r.timeText->text == "Season ends in 30m 0s"; })) << r.timeText->text;
    EXPECT_EQ(r.clock->worldTimeNow, DateTime::FromUnixSeconds(kServerSeconds));
    // In the last hour the clock asks every second.
    const std::size_t before = r.server.requestCount();
    ASSERT_TRUE(r.StepUntil([&] { return r.server.requestCount() >= before + 2; }));
    r.server.AnswerTime(kServerSeconds + 29 * 60 + 50, -300);
    ASSERT_TRUE(r.StepUntil([&] { return r.timeText->text == "Season ends in 0m 10s"; })) << r.timeText->text;
    r.server.AnswerTime(kServerSeconds + 31 * 60);
    ASSERT_TRUE(r.StepUntil([&] { return r.clock->seasonEnded; }));
    EXPECT_EQ(r.timeText->text, "Season has ended");
    EXPECT_EQ(SeasonStore::LoadInt("SeasonEnded", 0), 1);
    EXPECT_EQ(SeasonRig::StoredEnd(), FormatRoundTrip(r.device));
    EXPECT_EQ(r.pass->ends, 1);
    EXPECT_EQ(r.boost->ends, 1);
    EXPECT_TRUE(r.world.log().Contains("Season has ended."));
    // No request after the wait that was running.
    r.StepUntil([] { return false; }, 0.5);
    const std::size_t atEnd = r.server.requestCount();
    r.StepUntil([] { return false; }, 0.5);
    EXPECT_EQ(r.server.requestCount(), atEnd);

    // After the end, a lost and found network shows the end again.
    platform::net::NetworkReachability::Of(r.world.world()).reachable = false;
    r.world.Step();
    EXPECT_EQ(r.timeText->text, "Offline");
    EXPECT_TRUE(r.pass->offline);
    platform::net::NetworkReachability::Of(r.world.world()).reachable = true;
    r.world.Step();
    EXPECT_EQ(r.timeText->text, "Season has ended");
    EXPECT_FALSE(r.pass->offline);
    EXPECT_EQ(r.pass->onlines, 1);
}

TEST(SeasonClock, EndedSeasonStaysEndedWithoutAsking) {
    SeasonRig r;
    r.StoreEnd(FormatRoundTrip(r.device));
    SeasonStore::SaveInt("SeasonEnded", 1);
    r.MakeClock();
    r.StepUntil([] { return false; }, 0.5);
    EXPECT_TRUE(r.clock->seasonEnded);
    EXPECT_EQ(r.timeText->text, "Season has ended");
    EXPECT_EQ(r.pass->ends, 1);
    EXPECT_EQ(r.pass->resets, 0);
    EXPECT_EQ(r.server.requestCount(), 0u);
}

// A server that answers wrongly is a fault worth a warning; none reached is what a device
// without network meets every time, and only information. Either way it is logged once.
TEST(SeasonClock, DeviceClockStandsInWhenNetworkTimeFails) {
    using platform::LogLevel;
    const struct {
        const char* name;
        std::function<void(platform::testing::LocalTimeServer&)> arrange;
        LogLevel level;
        const char* problem;
    } cases[] = {
        {"error status", [](auto& s) { s.AnswerStatus(500); }, LogLevel::Warning, "the server answered with status 500"},
        {"bad JSON", [](auto& s) { s.AnswerBody("{\"datetime\": 2025-03-01"); }, LogLevel::Warning, "no readable datetime"},
        {"no datetime", [](auto& s) { s.AnswerBody("{}"); }, LogLevel::Warning, "no readable datetime"},
        {"slow past the timeout", [](auto& s) { s.AnswerAfter(3); }, LogLevel::Info, "no answer within 0.3 s"},
        {"no answer", [](auto& s) { s.AnswerNothing(); }, LogLevel::Info, "no answer within 0.3 s"},
        {"not there", [](auto& s) { s.Close(); }, LogLevel::Info, "(Failed to connect"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SeasonRig r;
        TimeServices::Instance()->timeoutSeconds = 0.3;
        c.arrange(r.server);
        r.StoreEnd(FormatRoundTrip(r.device + TimeSpan::FromHours(2)));
        r.MakeClock();
        ASSERT_TRUE(r.StepUntil([&] { return r.clock->worldTimeNow.known(); }));
        EXPECT_EQ(r.clock->worldTimeNow, r.device);
        r.world.Step();
        EXPECT_EQ(r.timeText->text, "Season ends in 2h 0m");
        r.device = r.device + TimeSpan::FromMinutes(30);
        r.clock->CheckSeasonTime();
        ASSERT_TRUE(r.StepUntil([&] { return r.timeText->text == "Season ends in 1h 30m"; })) << r.timeText->text;
        EXPECT_LT(r.longestFrameSeconds, 0.1) << "a frame never waits on the time service";

        const std::string said = "The season clock's time service at " + r.server.Url() + " gave no time";
        std::size_t lines = 0;
        for (const platform::LogEntry& entry : r.world.log().entries()) {
            if (!entry.text.starts_with(said)) continue;
            ++lines;
            EXPECT_EQ(entry.level, c.level) << entry.text;
            EXPECT_NE(entry.text.find(c.problem), std::string::npos) << entry.text;
            EXPECT_TRUE(entry.text.ends_with("; the device's clock stands in")) << entry.text;
        }
        EXPECT_EQ(lines, 1u) << "the same problem again is not logged again";
        if (c.level == LogLevel::Info) {
            EXPECT_EQ(r.world.log().Count(LogLevel::Warning), 0u);
        }
    }
}

TEST(SeasonClock, StoredEndTimesOfEveryFormAndState) {
    {
        SCOPED_TRACE("the old culture form is read and rewritten");
        SeasonRig r;
        r.StoreEnd("3/31/2025 8:00:02 AM");
        r.MakeClock();
        r.world.Step();
        EXPECT_EQ(r.clock->seasonEndTime, *ParseIsoDateTime("2025-03-31T08:00:02Z"));
        EXPECT_EQ(SeasonRig::StoredEnd(), "2025-03-31T08:00:02.0000000Z");
        ASSERT_TRUE(r.StepUntil([&] { return r.timeText->text == "Season ends in 30d 0h"; })) << r.timeText->text;
        EXPECT_EQ(r.pass->resets, 0);
    }
    {
        SCOPED_TRACE("an unreadable end runs the set length from now, keeping the pass");
        SeasonRig r;
        r.StoreEnd("garbage");
        r.MakeClock([](SeasonManager& c) { c.seasonDurationInDays = 2; });
        r.world.Step();
        EXPECT_TRUE(r.world.log().Contains(platform::LogLevel::Error, "the stored end time under 'Season1EndTime' cannot be read"));
        EXPECT_EQ(SeasonRig::StoredEnd(), FormatRoundTrip(r.device + TimeSpan::FromDays(2) + TimeSpan::FromSeconds(2)));
        EXPECT_EQ(r.pass->resets, 0);
    }
    {
        SCOPED_TRACE("a pause before the first answer stores no end");
        SeasonRig r;
        r.server.AnswerNothing();
        r.MakeClock();
        r.world.Step(5);
        r.world.world().NotifyApplicationPause(true);
        EXPECT_FALSE(Preferences::HasKey("Season1EndTime"));
        r.world.StepSeconds(1.2);
        EXPECT_EQ(SeasonRig::StoredEnd(), FormatRoundTrip(r.device + TimeSpan::FromDays(30) + TimeSpan::FromSeconds(2)))
            << "the device clock stands in for the answer that has not come";
    }
    {
        SCOPED_TRACE("pause stores the end, resume takes the stored one");
        SeasonRig r;
        r.StoreEnd(FormatRoundTrip(r.device + TimeSpan::FromDays(5)));
        r.MakeClock();
        r.world.Step();
        Preferences::DeleteKey("Season1EndTime");
        r.world.world().NotifyApplicationPause(true);
        EXPECT_EQ(SeasonRig::StoredEnd(), FormatRoundTrip(r.device + TimeSpan::FromDays(5)));
        r.StoreEnd(FormatRoundTrip(r.device + TimeSpan::FromDays(1)));
        r.world.world().NotifyApplicationPause(false);
        EXPECT_EQ(r.clock->seasonEndTime, r.device + TimeSpan::FromDays(1));
    }
}

TEST(SeasonClock, FixedEndDateIsCheckedAtLoad) {
    {
        SeasonRig r;
        r.MakeClock([](SeasonManager& c) {
            c.useEndDate = true;
            c.seasonEndYear = 2025;
            c.seasonEndMonth = 6;
            c.seasonEndDay = 1;
        });
        r.world.Step();
        ASSERT_TRUE(r.StepUntil([&] { return !r.clock->newSeason; }));
        EXPECT_EQ(SeasonRig::StoredEnd(), "2025-06-01T00:00:00.0000000Z");
    }
    {
        SeasonRig r;
        r.MakeClock([](SeasonManager& c) {
            c.useSetTime = false;
            c.useEndDate = true;
            c.seasonEndYear = 2025;
            c.seasonEndMonth = 2;
            c.seasonEndDay = 30;
            c.seasonDurationInDays = 7;
        });
        EXPECT_TRUE(r.world.log().Contains(platform::LogLevel::Error, "the end date 2025-2-30 is not a day of the calendar"));
        r.world.Step();
        ASSERT_TRUE(r.StepUntil([&] { return !r.clock->newSeason; }));
        EXPECT_EQ(SeasonRig::StoredEnd(),
                  FormatRoundTrip(DateTime::FromUnixSeconds(kServerSeconds) + TimeSpan::FromDays(7) + TimeSpan::FromSeconds(2)));
        EXPECT_EQ(r.pass->resets, 1);
        r.world.Step();
        EXPECT_EQ(r.timeText->text, "Season ends in 7d 0h");
    }
}

} // namespace
} // namespace Orrindale
