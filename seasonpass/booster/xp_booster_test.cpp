/*
 * Runs the booster through whole frames against a local time server and a device clock that
 * disagrees with it, so a stored end shows which clock it was counted from. BoostRig prepares the
 * world and Make then builds the pass, so a test can slow the server, cut the network or plant
 * stored values in between. The tests then buy tokens, let frames pass and compare the stored end,
 * the label, the wallet and the experience gained.
 */
#include "seasonpass/booster/xp_booster.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/game_object.h"
#include "platform/data/data_library.h"
#include "platform/net/network_reachability.h"
#include "platform/services/preferences.h"
#include "platform/testing/headless_world.h"
#include "platform/testing/local_time_server.h"
#include "platform/ui/text.h"
#include "seasonpass/booster/boost_countdown.h"
#include "seasonpass/booster/xp_booster_token.h"
#include "seasonpass/gems/simple_currency_system.h"
#include "seasonpass/pass/battle_pass_manager.h"
#include "seasonpass/season/device_clock.h"
#include "seasonpass/season/season_store.h"
#include "seasonpass/season/time_services.h"
#include "seasonpass/testing/gems.h"

namespace Orrindale {
namespace {

using testing::Gems;

// 2025-03-01 08:00:00 UTC.
constexpr std::int64_t kServerSeconds = 1740816000;
const DateTime kServerTime = DateTime::FromUnixSeconds(kServerSeconds);

// A pass with a wallet and the booster beside it, the shipped tokens, network time from a
// local server and a device clock three days ahead of it.
struct BoostRig {
    platform::testing::HeadlessWorld world;
    platform::testing::LocalTimeServer server;
    // Three days apart from the server, so an end counted from the wrong clock misses by days and
    // cannot pass for a rounding difference.
    DateTime device = kServerTime + TimeSpan::FromDays(3);
    platform::GameObject* root = nullptr;
    SimpleCurrencySystem* wallet = nullptr;
    BattlePassManager* pass = nullptr;
    XPBooster* booster = nullptr;
    platform::Text* label = nullptr;

    BoostRig() {
        world.UseData();
        if (TimeServices* services = TimeServices::Instance()) {
            // The booster's own KestruneURL stays empty, which sends its requests to this address.
            services->boosterAddress = server.Url("/api/ip");
            services->timeoutSeconds = 5;
        }
        // The lambda holds this, so a rig must stay where it was built; the field is read anew at
        // each call.
        DeviceClock::Of(world.world()).source = [this] { return device; };
        server.AnswerTime(kServerSeconds, 60);
    }

    // The object stays inactive until the wallet, the pass and the label are wired, then is
    // switched on and given one frame. Whatever the booster should find when it starts, such as a
    // stored end, has to be in place before this call.
    void Make(int gems) {
        root = world.Create("Pass");
        root->SetActive(false);
        wallet = root->AddComponent<SimpleCurrencySystem>();
        wallet->currencies = {Gems(gems)};
        pass = root->AddComponent<BattlePassManager>();
        pass->currencySystem = wallet;
        // Far above the 150 points a test reaches at most, so xp can be compared as a plain sum.
        pass->xpToNextLevel = {100000, 100000};
        pass->maxLevelFree = 1;
        pass->maxLevelPaid = 1;
        booster = root->AddComponent<XPBooster>();
        booster->battlePassManager = pass;
        label = world.Create("Boost Time", &root->transform())->AddComponent<platform::Text>();
        booster->xpBoostTimeText = label;
        root->SetActive(true);
        world.Step();
    }

    static XPBoosterToken* Token(const char* name) {
        return platform::Resources::Load<XPBoosterToken>(std::string("XPBoosterTokens/") + name);
    }

    // Frames paced in real time, so that the local server's answers come in between.
    void StepPaced(double seconds) {
        for (double done = 0; done < seconds; done += world.step()) {
            world.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // The limit is wall time, since the server's answers take real time whatever the frame step.
    // The condition is tested once more at the end, so success in the last frame counts.
    bool StepPacedUntil(const std::function<bool()>& condition, double wallSeconds = 5) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (!condition() && std::chrono::steady_clock::now() < end) StepPaced(world.step());
        return condition();
    }

    // Reads under the booster's default key. A missing entry gives nullopt, which equals no
    // DateTime, so a comparison fails instead of reading an absent value.
    std::optional<DateTime> StoredEnd() const {
        const auto text = SeasonStore::LoadText("XpBoostTime");
        return text ? ParseIsoDateTime(*text) : std::nullopt;
    }
};

TEST(XPBooster, ATokenBoostsFromNetworkTimeAndEndsWhenItRunsOut) {
    BoostRig rig;
    rig.Make(10);
    rig.booster->ActivateXpBoostWithToken(BoostRig::Token("DoubleHour"));
    EXPECT_EQ(rig.wallet->GetCurrency("Gems"), 0);
    rig.StepPaced(1.2);
    // Counted from the server's 08:00:00 this is 09:00:02: an activation is expected to add two
    // seconds to the token's hour.
    EXPECT_EQ(rig.StoredEnd(), kServerTime + TimeSpan::FromHours(1) + TimeSpan::FromSeconds(2));
    EXPECT_EQ(SeasonStore::LoadInt("XpBoostMultiplier", 0), 2);
    EXPECT_EQ(rig.label->text, "Xp x 2 ends in 1h 0m");
    rig.pass->AddXP(50);
    // The 50 points are doubled in xp, while totalXp counts them unboosted.
    EXPECT_EQ(rig.pass->xp, 100);
    EXPECT_EQ(rig.pass->totalXp, 50);

    // One second past the stored end, which lies 3602 seconds after the first answer.
    rig.server.AnswerTime(kServerSeconds + 3600 + 3);
    rig.booster->CheckXpTime();
    ASSERT_TRUE(rig.StepPacedUntil([&] { return !rig.booster->xpBoosted; }));
    EXPECT_FALSE(SeasonStore::HasKey("XpBoostTime"));
    EXPECT_EQ(SeasonStore::LoadInt("XpBoostMultiplier", 0), 1);
    EXPECT_FALSE(rig.pass->xpBooster);
    rig.world.Step();
    EXPECT_EQ(rig.label->text, "");
    rig.pass->AddXP(50);
    EXPECT_EQ(rig.pass->xp, 150);
}

TEST(XPBooster, TokensOfTheRunningMultiplierAddTimeAndOthersAreRefusedUnpaid) {
    BoostRig rig;
    rig.Make(10 + 10 + 25);
    rig.booster->ActivateXpBoostWithToken(BoostRig::Token("DoubleHour"));
    rig.StepPaced(1.2);
    rig.booster->ActivateXpBoostWithToken(BoostRig::Token("DoubleHour"));
    rig.StepPaced(1.2);
    // The second token moves the stored end from 09:00:02 to 10:00:04 rather than starting over
    // from now.
    EXPECT_EQ(rig.StoredEnd(), kServerTime + TimeSpan::FromHours(2) + TimeSpan::FromSeconds(4));
    rig.booster->ActivateXpBoostWithToken(BoostRig::Token("TripleHour"));
    EXPECT_TRUE(rig.world.log().Contains("Cannot activate a different multiplier token while another is active."));
    EXPECT_EQ(rig.wallet->GetCurrency("Gems"), 25) << "a refused token costs nothing";
    EXPECT_EQ(rig.booster->currentTokenMultiplier, 2);
    rig.wallet->SetCurrency("Gems", 0);
    rig.booster->ActivateXpBoostWithToken(BoostRig::Token("DoubleHour"));
    EXPECT_TRUE(rig.world.log().Contains("Not enough currency to activate the token."));
    // Frames pass before the check, so a late write by the unpaid activation would show.
    rig.StepPaced(1.2);
    EXPECT_EQ(rig.StoredEnd(), kServerTime + TimeSpan::FromHours(2) + TimeSpan::FromSeconds(4));
}

TEST(XPBooster, AFirstBoostWhoseTimeIsSlowStartsFromTheDeviceClock) {
    BoostRig rig;
    // Set before Make, so requests made while the booster starts are held back too.
    rig.server.AnswerAfter(3);
    rig.Make(10);
    rig.booster->ActivateXpBoostWithToken(BoostRig::Token("DoubleHour"));
    rig.world.StepSeconds(1.1);
    EXPECT_EQ(rig.StoredEnd(), rig.device + TimeSpan::FromHours(1) + TimeSpan::FromSeconds(2)) << "never from year 1";
}

TEST(XPBooster, ABoostStackedOnOneThatEndedUncheckedStartsFromNow) {
    BoostRig rig;
    SeasonStore::SaveText("XpBoostTime", FormatRoundTrip(kServerTime + TimeSpan::FromHours(-1)));
    SeasonStore::SaveInt("XpBoostMultiplier", 2);
    // Offline, nothing ends the old boost.
    platform::net::NetworkReachability::Of(rig.world.world()).reachable = false;
    rig.Make(10);
    ASSERT_TRUE(rig.StepPacedUntil([&] { return rig.booster->timeNow == kServerTime; }));
    rig.booster->ActivateXpBoostWithToken(BoostRig::Token("DoubleHour"));
    rig.StepPaced(1.2);
    // Added to the old end of 07:00:00, the boost would be over at 08:00:02; counted from now it
    // lasts until 09:00:02.
    EXPECT_EQ(rig.StoredEnd(), kServerTime + TimeSpan::FromHours(1) + TimeSpan::FromSeconds(2));
    EXPECT_EQ(rig.label->text, "") << "offline the countdown is not shown";
}

TEST(XPBooster, AnUnreadableMultiplierCountsAsOne) {
    BoostRig rig;
    SeasonStore::SaveText("XpBoostTime", FormatRoundTrip(kServerTime + TimeSpan::FromHours(5)));
    platform::Preferences::SetString("XpBoostMultiplier", "not a stored number");
    rig.Make(0);
    ASSERT_TRUE(rig.StepPacedUntil([&] { return rig.pass->xpBooster; }));
    EXPECT_EQ(rig.pass->xpBoostMultiplier, 1);
    rig.pass->AddXP(50);
    EXPECT_EQ(rig.pass->xp, 50) << "not lost to a multiplier of 0";
    EXPECT_EQ(rig.label->text, "Xp x 1 ends in 5h 0m");
}

TEST(XPBooster, TheCountdownShowsDaysPastADay) {
    // Two units are shown at a time: 59m 59s still has seconds, one hour drops them, and 25 hours
    // become a day and an hour.
    const std::pair<TimeSpan, const char*> cases[] = {
        {TimeSpan::FromMinutes(59) + TimeSpan::FromSeconds(59), "Xp x 2 ends in 59m 59s"},
        {TimeSpan::FromHours(1), "Xp x 2 ends in 1h 0m"},
        {TimeSpan::FromHours(1) + TimeSpan::FromMinutes(30), "Xp x 2 ends in 1h 30m"},
        {TimeSpan::FromHours(25), "Xp x 2 ends in 1d 1h"},
        {TimeSpan::FromDays(2) + TimeSpan::FromHours(5), "Xp x 2 ends in 2d 5h"},
    };
    for (const auto& [left, text] : cases) EXPECT_EQ(BoostCountdownText(2, left), text);
}

} // namespace
} // namespace Orrindale
