/*
 * Drives the ad service inside a headless world whose time moves only when a test steps it, and
 * checks what full-screen ads report and when. Tests first set how an ad kind behaves, then load,
 * show, click or close, and step the world so that queued events arrive. Ads from the fixture's
 * loader write their events as text into one shared list, so the order across different events can
 * be compared. The last tests cover the app state notifier, the ad inspector and the table of test
 * ad units, which use the same world.
 */
#include "platform/ads/full_screen_ad.h"

#include <gtest/gtest.h>

#include "platform/ads/ad_service.h"
#include "platform/ads/app_state.h"
#include "platform/ads/test_ad_units.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_testing.h"

namespace platform::ads {
namespace {

// The world must stay the first member: the service reference is looked up in it during
// construction.
struct FullScreenAdTest : ::testing::Test {
    testing::HeadlessWorld world{0.05f};
    AdService& service = AdService::Of(world.world());
    std::vector<std::string> heard;

    // The type decides what is loaded, while the kind only picks whose latency to wait for, so the
    // two must match for anything but an interstitial. An unfilled load returns null, with nothing
    // subscribed.
    template <class Ad>
    std::shared_ptr<Ad> Loaded(AdKind kind = AdKind::Interstitial) {
        std::shared_ptr<Ad> held;
        // The completion writes to a local by reference, so the load has to finish before this
        // function returns; the 0.1 s beyond the latency sees to that.
        Ad::Load("unit", {}, [&](std::shared_ptr<Ad> ad, const std::optional<AdError>&) { held = ad; });
        world.StepSeconds(service.behaviour(kind).latencySeconds + 0.1);
        if (held) Listen(*held);
        return held;
    }

    // The handlers capture the fixture and append to one list. Tests that add their own handler
    // afterwards rely on these having been subscribed first.
    void Listen(FullScreenAd& ad) {
        ad.OnAdFullScreenContentOpened.Subscribe([this] { heard.push_back("opened"); });
        ad.OnAdImpressionRecorded.Subscribe([this] { heard.push_back("impression"); });
        ad.OnAdPaid.Subscribe([this](AdValue v) { heard.push_back("paid " + std::to_string(v.value) + " " + v.currencyCode); });
        ad.OnAdClicked.Subscribe([this] { heard.push_back("clicked"); });
        ad.OnAdFullScreenContentClosed.Subscribe([this] { heard.push_back("closed"); });
        ad.OnAdFullScreenContentFailed.Subscribe([this](AdError e) { heard.push_back("failed: " + e.message); });
    }
};

TEST_F(FullScreenAdTest, EachKindLoadsAsItsBehaviourSaysAfterItsLatencyAndNeverInsideTheCall) {
    struct Case {
        const char* name;
        AdFill fill;
        std::string unit;
        bool filled;
        // Empty means the completion must receive no error at all, which differs from an error
        // with code 0.
        std::optional<int> code;
        std::string message;
    };
    // The fourth row matters to callers: a completion can bring a null ad and no error, so testing
    // only the error doesn't prove that there is an ad.
    const std::vector<Case> cases{
        {"fill", AdFill::Fill, "unit", true, std::nullopt, ""},
        {"no fill", AdFill::NoFill, "unit", false, kNoFill, "No fill."},
        {"failure", AdFill::Failure, "unit", false, 7, "offline"},
        {"neither ad nor error", AdFill::Nothing, "unit", false, std::nullopt, ""},
        {"no unit", AdFill::Fill, "", false, kInvalidRequest, "The ad unit id is empty."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The behaviour lives in the service and outlasts a pass of this loop, so each row sets
        // all three fields again.
        AdBehaviour& b = service.behaviour(AdKind::Rewarded);
        b.fill = c.fill;
        b.failure = {7, "offline"};
        b.latencySeconds = 0.5f;
        bool completed = false;
        RewardedAd::Load(c.unit, {{"shop"}}, [&](std::shared_ptr<RewardedAd> ad, const std::optional<AdError>& error) {
            completed = true;
            EXPECT_EQ(static_cast<bool>(ad), c.filled);
            // A failed assert leaves only this lambda, but that is enough to protect the read of
            // the expected code below: past this line, an error implies a code.
            ASSERT_EQ(error.has_value(), c.code.has_value());
            if (error) {
                EXPECT_EQ(error->GetCode(), *c.code);
                EXPECT_EQ(error->GetMessage(), c.message);
            }
            if (ad) {
                EXPECT_NE(ad->GetResponseInfo().find("unit: unit"), std::string::npos);
            }
        });
        EXPECT_FALSE(completed);
        world.StepSeconds(0.4);
        EXPECT_FALSE(completed);
        // 0.4 + 0.15 = 0.55 s, just past the 0.5 s latency, while the check before it was still
        // short of it.
        world.StepSeconds(0.15);
        EXPECT_TRUE(completed);
        EXPECT_EQ(service.loads().back().keywords, std::vector<std::string>{"shop"});
    }
    // One load per row: the request with the empty unit id is counted too, although it is refused.
    EXPECT_EQ(service.loadCount(AdKind::Rewarded), 5);
    EXPECT_EQ(service.loadCount(AdKind::Interstitial), 0);
}

TEST_F(FullScreenAdTest, AShownAdCoversTheScreenUntilItsCloseButtonIsPressed) {
    auto ad = Loaded<InterstitialAd>();
    ASSERT_TRUE(ad);
    EXPECT_TRUE(ad->CanShowAd());
    ad->Show();
    EXPECT_TRUE(heard.empty()) << "events wait for the main loop";
    // The ad counts as shown as soon as Show is called, before its opened event arrives, so a
    // second call in the same frame can't slip through.
    EXPECT_FALSE(ad->CanShowAd()) << "an ad shows once";
    world.Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"opened", "impression", "paid 1500 USD"}));

    Button* close = service.overlay().closeButton();
    ASSERT_TRUE(close);
    EXPECT_EQ(testing::FindAt<Button>(world.world(), "Ad Overlay/Full Screen Ad/Close"), close);
    // Ten idle seconds show that an interstitial with default behaviour has no timed close.
    world.StepSeconds(10);
    EXPECT_EQ(service.adOnScreen(), ad.get()) << "it waits for the player";
    ASSERT_TRUE(testing::Click(*close));
    world.Step();
    EXPECT_EQ(heard.back(), "closed");
    EXPECT_EQ(service.adOnScreen(), nullptr);
    EXPECT_EQ(testing::FindPath(world.world(), "Ad Overlay/Full Screen Ad"), nullptr);
}

// The reward falls due after 1 s on screen. The first ad closes at 0.5 s and earns nothing, the
// second stays for 1.1 s and pays exactly once.
TEST_F(FullScreenAdTest, ARewardIsEarnedOnlyByStayingOnScreenLongEnough) {
    service.behaviour(AdKind::Rewarded).rewardAfterSeconds = 1;
    service.behaviour(AdKind::Rewarded).reward = {"cash", 25};
    std::vector<Reward> rewards;
    auto early = Loaded<RewardedAd>(AdKind::Rewarded);
    early->Show([&](const Reward& r) { rewards.push_back(r); });
    world.StepSeconds(0.5);
    service.CloseAd();
    // Runs well past the moment the reward would have been due, so a timer left over from the
    // closed ad would show up here.
    world.StepSeconds(2);
    EXPECT_TRUE(rewards.empty()) << "closed early";

    auto full = Loaded<RewardedAd>(AdKind::Rewarded);
    full->Show([&](const Reward& r) { rewards.push_back(r); });
    world.StepSeconds(1.1);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].type, "cash");
    EXPECT_EQ(rewards[0].amount, 25);
    // Closing after the reward was paid must not pay it a second time.
    service.CloseAd();
    world.Step();
    EXPECT_EQ(rewards.size(), 1u);
}

TEST_F(FullScreenAdTest, AShowThatCannotOpenSaysWhy) {
    auto first = Loaded<InterstitialAd>();
    auto second = Loaded<InterstitialAd>();
    first->Show();
    world.Step();
    heard.clear();
    second->Show();
    // The first ad is both on screen and already shown; the expected message shows that the second
    // reason is the one reported.
    first->Show();
    world.Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"failed: Another ad is already on screen.", "failed: The ad has already been shown."}));

    service.CloseAd();
    world.Step();
    service.behaviour(AdKind::Interstitial).showFailure = AdError{2, "renderer lost"};
    heard.clear();
    // This ad was refused earlier because the screen was taken. It now fails with the renderer's
    // message instead of "already been shown", so that refusal did not use it up.
    second->Show();
    world.Step();
    EXPECT_EQ(heard, std::vector<std::string>{"failed: renderer lost"});
    EXPECT_EQ(service.adOnScreen(), nullptr);
}

TEST_F(FullScreenAdTest, AnAdDestroyedInsideItsOwnCloseHearsNothingMore) {
    service.behaviour(AdKind::AppOpen).closeAfterSeconds = 0.5f;
    auto ad = Loaded<AppOpenAd>(AdKind::AppOpen);
    // Subscribed after the fixture's own handlers, so "closed" is already in the list when this
    // one destroys the ad and drops the test's pointer to it.
    ad->OnAdFullScreenContentClosed.Subscribe([&] {
        ad->Destroy();
        ad.reset();
    });
    ad->Show();
    // Clicked before any step, yet the click is heard after the opening events, because all of
    // them wait in line for the main loop.
    service.ClickAd();
    world.StepSeconds(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"opened", "impression", "paid 1500 USD", "clicked", "closed"}));
    EXPECT_FALSE(ad);
    EXPECT_TRUE(service.liveAds().empty());
}

// Both pause changes are made within one frame and must arrive as two events in order, not merged
// into the final state. Once the owning object is destroyed, a further pause adds nothing.
TEST_F(FullScreenAdTest, TheAppStateFollowsThePauseAndEndsWithItsListener) {
    GameObject* owner = world.Create("Listener");
    std::vector<std::string> states;
    AppStateEventNotifier::Subscribe(*owner, [&](AppState s) { states.push_back(NameOf(s)); });
    EXPECT_EQ(AppStateEventNotifier::subscriberCount(), 1u);
    world.world().NotifyApplicationPause(true);
    world.world().NotifyApplicationPause(false);
    EXPECT_TRUE(states.empty());
    world.Step();
    EXPECT_EQ(states, (std::vector<std::string>{"Background", "Foreground"}));
    world.world().Destroy(owner);
    world.Step();
    world.world().NotifyApplicationPause(true);
    world.Step(2);
    EXPECT_EQ(states.size(), 2u);
}

// The inspector takes the screen like an ad. The second request is therefore refused through its
// own callback, while the first callback stays silent until the inspector closes.
TEST_F(FullScreenAdTest, TheInspectorCoversTheScreenAndReportsItsClosing) {
    std::vector<std::string> closings;
    const auto note = [&](const std::optional<AdError>& e) { closings.push_back(e ? e->message : "closed"); };
    service.OpenAdInspector(note);
    service.OpenAdInspector(note);
    world.Step();
    EXPECT_TRUE(service.inspectorOpen());
    EXPECT_EQ(closings, std::vector<std::string>{"Another ad is already on screen."});
    ASSERT_TRUE(testing::Click(*service.overlay().closeButton()));
    world.Step();
    EXPECT_FALSE(service.inspectorOpen());
    EXPECT_EQ(closings.back(), "closed");
}

TEST_F(FullScreenAdTest, MissingTestUnitsFallBackToBuiltInOnesWithoutAnErrorOnEveryLoad) {
    const TestAdUnits& first = TestAdUnits::Get();
    // Counted after the first call, not before it: the message is given once per process, so an
    // earlier test may already have caused it.
    const std::size_t errors = world.log().Count(LogLevel::Error);
    EXPECT_EQ(first.interstitial, "local-test/interstitial");
    for (int load = 0; load < 3; ++load) TestAdUnits::Get();
    EXPECT_EQ(world.log().Count(LogLevel::Error), errors) << "the missing data is told once, not on every load";
}

TEST_F(FullScreenAdTest, TheShippedDataPublishesATestUnitPerFormat) {
    world.UseData();
    const TestAdUnits& units = TestAdUnits::Get();
    EXPECT_FALSE(world.log().Contains(LogLevel::Error, "test ad units"));
    EXPECT_EQ(units.For(AdKind::MediumRectangle), units.For(AdKind::Banner));
    std::vector<std::string> seen;
    // The medium rectangle is left out because it shares the banner's unit and would fail the
    // uniqueness check.
    for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded, AdKind::RewardedInterstitial, AdKind::AppOpen,
                        AdKind::Native}) {
        EXPECT_FALSE(units.For(kind).empty());
        EXPECT_EQ(std::count(seen.begin(), seen.end(), units.For(kind)), 0) << NameOf(kind);
        seen.push_back(units.For(kind));
    }
    std::shared_ptr<InterstitialAd> ad;
    InterstitialAd::Load(units.interstitial, {}, [&](std::shared_ptr<InterstitialAd> a, const std::optional<AdError>&) { ad = a; });
    // One second is enough only while the default interstitial latency stays below it.
    world.StepSeconds(1);
    ASSERT_TRUE(ad);
    EXPECT_NE(ad->GetResponseInfo().find("test ad"), std::string::npos);
}

} // namespace
} // namespace platform::ads
