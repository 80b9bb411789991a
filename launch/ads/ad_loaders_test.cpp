/*
 * Drives the full-screen and banner loaders against the ad service of a headless world and checks
 * load counts, log lines and the ad on screen. Behaviour that the full-screen loaders share is
 * tested by walking one table, whose rows give the timing, reload cap and log texts each loader
 * must keep. The loaders' instance handles are static and so shared by every world in the process,
 * which is why they are cleared before a new world gets its loader. Waits are sized around the
 * delays in the table, so changing a loader's timing means changing its row too.
 */
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "launch/ads/app_open_loader.h"
#include "launch/ads/banner_loader.h"
#include "launch/ads/interstitial_loaders.h"
#include "launch/ads/rewarded_loaders.h"
#include "platform/ads/ad_service.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/full_screen_ad.h"
#include "platform/ads/test_ad_units.h"
#include "platform/core/game_object.h"
#include "platform/testing/headless_world.h"

namespace Velmora::Brimstall {
namespace {

using platform::LogLevel;
namespace ads = platform::ads;

// What one full-screen loader is expected to do. The table tests read these values instead of
// asking the loader, so a changed profile shows up as a failure.
struct LoaderCase {
    const char* name;
    ads::AdKind kind;
    std::function<FullScreenLoader*(platform::GameObject&)> add;
    // Casts down without a check, so a row must pair it with an add that creates the same loader
    // type.
    std::function<void(FullScreenLoader&)> show;
    // Seconds until the loader requests its first ad unasked; empty when it waits for a caller.
    std::optional<float> firstLoad;
    // Seconds between two resets of reloadcount. The cap test subtracts the 4 seconds it has
    // already used, so the value has to be larger than that.
    float period;
    // Highest reloadcount at which a failed show still reloads, so cap + 1 reloads fit in one
    // period: a cap of 2 allows three.
    int cap;
    const char* limiterLog;
    // Matched against whole log entries together with closedLog, so punctuation and the final full
    // stop count.
    const char* loadingLog;
    const char* closedLog;
    // True when closing the ad logs the new load ahead of the closed line, false when the closed
    // line comes first.
    bool reloadBeforeCloseLog;
};

template <class L>
std::function<FullScreenLoader*(platform::GameObject&)> Add() {
    // Captures nothing, so one table entry can add the loader to an object of whichever world a
    // test builds.
    return [](platform::GameObject& go) -> FullScreenLoader* { return go.AddComponent<L>(); };
}

template <class L>
std::function<void(FullScreenLoader&)> ShowInterstitialOf() {
    return [](FullScreenLoader& l) { static_cast<L&>(l).ShowInterstitial(); };
}

const std::vector<LoaderCase>& Loaders() {
    // Built on the first call and kept for later ones. A cap above 5 would need more than the
    // seven shows of the cap test to prove that reloading stops.
    static const std::vector<LoaderCase> cases{
        {"interstitial", ads::AdKind::Interstitial, Add<InterstitialLoader>(), ShowInterstitialOf<InterstitialLoader>(), 0.05f, 50,
         5, "Interstitial Reload count reset", "Loading the interstitial ad.", "Interstitial ad full screen content closed.", false},
        {"interstitial high", ads::AdKind::Interstitial, Add<InterstitialLoaderHigh>(), ShowInterstitialOf<InterstitialLoaderHigh>(),
         0.05f, 53, 2, "Interstitial High Reload count reset", "Loading the interstitial ad.",
         "Interstitial ad full screen content closed.", false},
        {"interstitial medium", ads::AdKind::Interstitial, Add<InterstitialLoaderMed>(), ShowInterstitialOf<InterstitialLoaderMed>(),
         0.05f, 54, 2, "Interstitial Medium Reload count reset", "Loading the interstitial ad.",
         "Interstitial ad full screen content closed.", false},
        {"interstitial low", ads::AdKind::Interstitial, Add<InterstitialLoaderLow>(), ShowInterstitialOf<InterstitialLoaderLow>(),
         0.05f, 51, 4, "Interstitial Low Reload count reset", "Loading the interstitial ad.",
         "Interstitial ad full screen content closed.", false},
        {"rewarded", ads::AdKind::Rewarded, Add<RewardedLoader>(), [](FullScreenLoader& l) { static_cast<RewardedLoader&>(l).ShowRewarded(); },
         0.04f, 58, 5, "RewardedVideo Reload count reset", "Loading the rewarded ad.", "Rewarded ad full screen content closed.", false},
        {"rewarded interstitial", ads::AdKind::RewardedInterstitial, Add<RewardedInterstitialLoader>(),
         [](FullScreenLoader& l) { static_cast<RewardedInterstitialLoader&>(l).ShowRewardedInterstitialAd(); }, 0.06f, 57, 5,
         "RewardedVideo Reload count reset", "Loading the rewarded interstitial ad.",
         "Rewarded interstitial ad full screen content closed.", true},
        {"app open", ads::AdKind::AppOpen, Add<AppOpenLoader>(), [](FullScreenLoader& l) { static_cast<AppOpenLoader&>(l).ShowAppOpenAd(); },
         std::nullopt, 65, 2, "AppOpenAd Reload count reset", "Loading the app open ad.", "App open ad full screen content closed.", true},
    };
    return cases;
}

struct AdLoadersTest : ::testing::Test {
    // Clears on both sides of a test. The destructor body runs before the members are destroyed,
    // so the handles are let go while the fixture's world still exists.
    AdLoadersTest() { ResetInstances(); }
    ~AdLoadersTest() override { ResetInstances(); }

    // Needs a line for each loader with a static instance; one left out would carry its handle
    // from one test or table row into the next.
    static void ResetInstances() {
        InterstitialLoader::instance.reset();
        InterstitialLoaderHigh::instance.reset();
        InterstitialLoaderMed::instance.reset();
        InterstitialLoaderLow::instance.reset();
        RewardedLoader::instance.reset();
        RewardedInterstitialLoader::instance.reset();
        AppOpenLoader::instance.reset();
        BannerLoader::instance.reset();
        MrecLoader::instance.reset();
    }

    // Declared before service, which is initialised from it; members are built in declaration
    // order.
    platform::testing::HeadlessWorld world{0.01f};
    ads::AdService& service = ads::AdService::Of(world.world());

    // Counts entries of any level whose whole text equals the line, so a longer message containing
    // it is not counted. Static, so that tests with a world of their own can pass that one in.
    static long Count(platform::testing::HeadlessWorld& in, std::string_view line) {
        long n = 0;
        for (const auto& entry : in.log().entries()) n += entry.text == line;
        return n;
    }
    long Count(std::string_view line) { return Count(world, line); }
};

// The load each loader offers its callers.
void LoadAgain(FullScreenLoader& loader) {
    // The shared base covers all the interstitial loaders of the table. A loader type that matches
    // none of these casts would silently load nothing.
    if (auto* i = dynamic_cast<InterstitialLoaderBase*>(&loader)) i->LoadInterstitialAd();
    if (auto* r = dynamic_cast<RewardedLoader*>(&loader)) r->LoadRewardedAd();
    if (auto* ri = dynamic_cast<RewardedInterstitialLoader*>(&loader)) ri->LoadRewardedInterstitialAd();
    if (auto* a = dynamic_cast<AppOpenLoader*>(&loader)) a->LoadAppOpenAd();
}

// A world of its own for one loader of the table, its first ad loaded (the app-open loader's
// asked for, since it waits for its caller).
struct LoadedCase {
    // Handles are cleared before the loader is added, so it does not meet the loader of the
    // previous row. The first step comes before the explicit load because the app-open loader
    // picks its ad unit in Start.
    explicit LoadedCase(const LoaderCase& c) {
        AdLoadersTest::ResetInstances();
        loader = c.add(*world.Create(c.name));
        world.Step();
        if (!c.firstLoad) LoadAgain(*loader);
        world.StepSeconds(0.5);
    }
    platform::testing::HeadlessWorld world{0.05f};
    // Refers into world, so it has to stay declared after it.
    ads::AdService& service = ads::AdService::Of(world.world());
    FullScreenLoader* loader = nullptr;
};

// Runs the plain interstitial loader with testAds left alone, expecting its own unit id, then
// every row with testAds on, expecting the test unit of its kind.
TEST_F(AdLoadersTest, AShowBeforeTheFirstLoadFindsNoAdAndTheFirstLoadUsesTheChosenUnit) {
    world.UseData();
    auto& loader = *world.Create("Interstitial")->AddComponent<InterstitialLoader>();
    world.Step();
    EXPECT_EQ(loader.ShowInterstitial(), 0);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "Interstitial ad is not ready yet."));
    EXPECT_EQ(service.loadCount(ads::AdKind::Interstitial), 0);
    world.StepSeconds(0.06);
    EXPECT_EQ(Count("Loading the interstitial ad."), 1);
    EXPECT_EQ(service.loads().at(0).adUnitId, "YOUR_ INTERSTITIAL_AD_UNIT_ID_FOR_ANDORID");

    for (const LoaderCase& c : Loaders()) {
        SCOPED_TRACE(c.name);
        platform::testing::HeadlessWorld caseWorld{0.01f};
        caseWorld.UseData();
        ResetInstances();
        ads::AdService& caseService = ads::AdService::Of(caseWorld.world());
        FullScreenLoader& l = *c.add(*caseWorld.Create(c.name));
        // Set before the first step, since the app-open loader, for one, chooses its unit in Start
        // and a later change would come too late.
        l.testAds = true;
        caseWorld.Step();
        const float first = c.firstLoad.value_or(1.0f);
        // Brackets the first load from both sides. For a delay of 0.05 s the world has run about
        // 0.04 s here and must show no load, then about 0.07 s after the next wait and must show
        // one. A loader without a first load gets a full second to prove it stays idle.
        caseWorld.StepSeconds(first - 0.02);
        EXPECT_EQ(caseService.loadCount(c.kind), 0);
        caseWorld.StepSeconds(0.03);
        ASSERT_EQ(caseService.loadCount(c.kind), c.firstLoad ? 1 : 0) << "the app-open loader waits for its caller";
        if (c.firstLoad) {
            EXPECT_EQ(caseService.loads()[0].adUnitId, ads::TestAdUnits::Get().For(c.kind));
        }
    }
}

// Failed shows count towards the cap and a closed ad does not. The steps build on each other: use
// up the cap, wait for the limiter, fail once more, then show and close properly.
TEST_F(AdLoadersTest, FailedShowsReloadUpToTheCapEachPeriodAndACloseReloadsUncounted) {
    for (const LoaderCase& c : Loaders()) {
        SCOPED_TRACE(c.name);
        LoadedCase loaded(c);
        platform::testing::HeadlessWorld& caseWorld = loaded.world;
        ads::AdService& caseService = loaded.service;
        FullScreenLoader& loader = *loaded.loader;
        ASSERT_TRUE(loader.AdReady());

        caseService.behaviour(c.kind).showFailure = ads::AdError{4, "cannot open"};
        // Seven shows are one more than the largest cap + 1 in the table, so every loader gets at
        // least one failed show that must not reload.
        for (int show = 0; show < 7; ++show) {
            c.show(loader);
            caseWorld.StepSeconds(0.5);
        }
        // The first load plus cap + 1 reloads. With a cap of 2 that is four loads, and reloadcount
        // stops at 3.
        EXPECT_EQ(caseService.loadCount(c.kind), 1 + c.cap + 1);
        EXPECT_EQ(loader.reloadcount, c.cap + 1);
        caseWorld.log().Clear();
        // About 4 s have gone by, 0.5 for loading and 3.5 for the shows, so this ends just past
        // one period. With a period of 50 s it waits 46.1 s more.
        caseWorld.StepSeconds(c.period - 3.5 - 0.5 + 0.1);
        EXPECT_TRUE(caseWorld.log().Contains(LogLevel::Info, c.limiterLog));
        EXPECT_EQ(loader.reloadcount, 0);
        c.show(loader);
        caseWorld.StepSeconds(0.5);
        EXPECT_EQ(caseService.loadCount(c.kind), 1 + c.cap + 2) << "the next failed show reloads again";

        // From here shows succeed, so the load that follows can only come from closing the ad.
        caseService.behaviour(c.kind).showFailure.reset();
        const int loadsBefore = caseService.loadCount(c.kind);
        const int countBefore = loader.reloadcount;
        caseWorld.log().Clear();
        c.show(loader);
        caseWorld.Step();
        caseService.CloseAd();
        caseWorld.Step();
        std::vector<std::string> lines;
        for (const auto& e : caseWorld.log().entries()) {
            if (e.text == c.closedLog || e.text == c.loadingLog) lines.push_back(e.text);
        }
        // The order matters here, not just the presence of both lines, because the loaders differ
        // in whether they reload before or after logging the close.
        const std::vector<std::string> expected = c.reloadBeforeCloseLog ? std::vector<std::string>{c.loadingLog, c.closedLog}
                                                                         : std::vector<std::string>{c.closedLog, c.loadingLog};
        EXPECT_EQ(lines, expected);
        EXPECT_EQ(caseService.loadCount(c.kind), loadsBefore + 1);
        // Still the value left by the last failed show: a reload after a close must not use up the
        // allowance for failures.
        EXPECT_EQ(loader.reloadcount, countBefore);
    }
}

// Covers a load that reports an error and one that comes back with nothing; the second logs the
// same prefix with no error text after it.
TEST_F(AdLoadersTest, AFailedFirstLoadIsLoggedAndNeverRetried) {
    struct Case {
        ads::AdFill fill;
        const char* logged;
    };
    for (const Case& c : {Case{ads::AdFill::Failure, "interstitial ad failed to load an ad with error : E"},
                          Case{ads::AdFill::Nothing, "interstitial ad failed to load an ad with error : "}}) {
        platform::testing::HeadlessWorld caseWorld{0.05f};
        ResetInstances();
        ads::AdService& caseService = ads::AdService::Of(caseWorld.world());
        caseService.behaviour(ads::AdKind::Interstitial).fill = c.fill;
        caseService.behaviour(ads::AdKind::Interstitial).failure = {1, "E"};
        auto& loader = *caseWorld.Create("Interstitial")->AddComponent<InterstitialLoader>();
        caseWorld.StepSeconds(1);
        EXPECT_TRUE(caseWorld.log().Contains(LogLevel::Error, c.logged));
        // Loads would succeed from now on, so a retry could not go unnoticed: it would raise the
        // load count above 1.
        caseService.behaviour(ads::AdKind::Interstitial).fill = ads::AdFill::Fill;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(loader.ShowInterstitial(), 0);
            // Longer than the loader's 50 s limiter period, so the reset is shown not to trigger a
            // load either.
            caseWorld.StepSeconds(60);
        }
        EXPECT_EQ(caseService.loadCount(ads::AdKind::Interstitial), 1);
    }
}

// Starts from a loaded ad and asks for three more in quick succession. Whatever order they finish
// in, one live ad must remain and it must be the one the loader holds.
TEST_F(AdLoadersTest, TwoLoadsInFlightLeaveOnlyTheNewerAdAndItsHandlers) {
    auto& loader = *world.Create("Interstitial")->AddComponent<InterstitialLoader>();
    world.StepSeconds(0.5);
    loader.LoadInterstitialAd();
    loader.LoadInterstitialAd();
    world.StepSeconds(0.05);
    loader.LoadInterstitialAd();
    world.StepSeconds(1);
    ASSERT_EQ(service.liveAds().size(), 1u);
    EXPECT_EQ(service.liveAds()[0], loader.heldAd());
    world.log().Clear();
    EXPECT_EQ(loader.ShowInterstitial(), 1);
    world.Step();
    service.CloseAd();
    world.Step();
    // Each line appears once only if the replaced ads left no handlers behind; a leftover handler
    // would log the same event again.
    EXPECT_EQ(Count("Interstitial ad full screen content opened."), 1);
    EXPECT_EQ(Count("Interstitial ad full screen content closed."), 1);
    EXPECT_EQ(Count("Interstitial ad paid 1500 USD."), 1);
}

// A load normally replaces the held ad, but while that ad is on screen the request must not reach
// the service at all.
TEST_F(AdLoadersTest, ALoadWhileTheHeldAdIsOnScreenLeavesItThereAndItsCloseLoadsTheNext) {
    for (const LoaderCase& c : Loaders()) {
        SCOPED_TRACE(c.name);
        LoadedCase loaded(c);
        platform::testing::HeadlessWorld& caseWorld = loaded.world;
        ads::AdService& caseService = loaded.service;
        FullScreenLoader& loader = *loaded.loader;
        ASSERT_TRUE(loader.AdReady());
        // A shared pointer of the test's own, so the ad can still be asked whether it was
        // destroyed after the loader has moved on to the next one.
        const std::shared_ptr<ads::FullScreenAd> shown = loader.heldAd();
        c.show(loader);
        caseWorld.Step();
        ASSERT_EQ(caseService.adOnScreen(), shown.get());
        const int loads = caseService.loadCount(c.kind);

        LoadAgain(loader);
        caseWorld.StepSeconds(0.5);
        EXPECT_EQ(caseService.adOnScreen(), shown.get());
        EXPECT_FALSE(shown->destroyed());
        EXPECT_EQ(loader.heldAd(), shown);
        EXPECT_EQ(caseService.loadCount(c.kind), loads);
        EXPECT_NE(caseService.overlay().closeButton(), nullptr) << "the overlay stays up";

        caseService.CloseAd();
        caseWorld.StepSeconds(0.5);
        EXPECT_EQ(Count(caseWorld, c.closedLog), 1);
        EXPECT_TRUE(shown->destroyed());
        // Exactly one more load, from the close; the request made while the ad was showing is not
        // caught up on.
        EXPECT_EQ(caseService.loadCount(c.kind), loads + 1);
        EXPECT_TRUE(loader.AdReady());
    }
}

// The load is asked for after the ad opens but before the reward is paid, so an ad replaced at
// that moment would lose the player the reward.
TEST_F(AdLoadersTest, ARewardedAdOnScreenStillPaysWhenALoadIsAskedForMeanwhile) {
    auto& loader = *world.Create("Rewarded")->AddComponent<RewardedLoader>();
    int paid = 0;
    platform::GameObject* hud = world.Create("HUD");
    RewardedLoader::rewardReceiverBroadcast.Subscribe(*hud, [&paid] { ++paid; });
    world.StepSeconds(0.5);
    loader.ShowRewarded();
    world.StepSeconds(0.2);
    loader.LoadRewardedAd();
    world.StepSeconds(1.5);
    EXPECT_EQ(paid, 1);
    // The broadcast is static and its handler refers to the local counter, so it must be emptied
    // before the test returns. The checks above are EXPECTs, which do not leave the test early.
    RewardedLoader::rewardReceiverBroadcast.Clear();
}

// Returning to the app starts another delayed load and show. With an ad already up, both halves of
// that must come to nothing.
TEST_F(AdLoadersTest, LeavingAndReturningWhileTheAppOpenAdIsOnScreenKeepsThatAdUp) {
    world.UseData();
    ASSERT_TRUE(world.LoadScene("Store"));
    AppOpenLoader& loader = *AppOpenLoader::instance;
    world.Step();
    // A resume outside the launch scene loads an ad and shows it 2 s later, hence the wait of 2.2
    // s.
    world.world().NotifyApplicationPause(false);
    world.StepSeconds(2.2);
    ASSERT_NE(service.adOnScreen(), nullptr);
    const std::shared_ptr<ads::FullScreenAd> shown = loader.heldAd();
    ASSERT_EQ(service.adOnScreen(), shown.get());
    const int loads = service.loadCount(ads::AdKind::AppOpen);
    world.log().Clear();

    world.world().NotifyApplicationPause(true);
    world.Step();
    world.world().NotifyApplicationPause(false);
    // Runs past the 2 s delay of the second return, so its show attempt has taken place by the
    // time the checks run.
    world.StepSeconds(2.5);
    EXPECT_EQ(service.adOnScreen(), shown.get()) << "the same ad stays up, no fresh one pops up";
    EXPECT_FALSE(world.log().Contains("App open ad full screen content closed."));
    EXPECT_FALSE(world.log().Contains("Showing app open ad."));
    EXPECT_EQ(service.loadCount(ads::AdKind::AppOpen), loads);

    service.CloseAd();
    world.StepSeconds(0.5);
    EXPECT_EQ(Count("App open ad full screen content closed."), 1);
    EXPECT_EQ(service.loadCount(ads::AdKind::AppOpen), loads + 1);
}

// First a show with no ad, which must pay nobody, then a filled one with one of the three owners
// destroyed before the show.
TEST_F(AdLoadersTest, ARewardReachesEveryLiveHandlerOnceAndNoneWithoutAnAd) {
    service.behaviour(ads::AdKind::Rewarded).fill = ads::AdFill::NoFill;
    auto& loader = *world.Create("Rewarded")->AddComponent<RewardedLoader>();
    std::vector<std::string> paid;
    platform::GameObject* owners[3] = {world.Create("HUD"), world.Create("Skip dialog"), world.Create("Gone")};
    for (platform::GameObject* owner : owners) {
        // The name is copied into the handler, so it does not reach back into an owner that may be
        // destroyed later.
        RewardedLoader::rewardReceiverBroadcast.Subscribe(*owner, [&paid, name = owner->name()] { paid.push_back(name); });
        world.StepSeconds(0.2);
    }
    // Drops what the unfilled first load may have logged, so that the empty log below speaks for
    // the show alone.
    world.log().Clear();
    loader.ShowRewarded();
    world.StepSeconds(2);
    EXPECT_TRUE(paid.empty());
    EXPECT_TRUE(world.log().entries().empty()) << "a rewarded show without an ad is silent";

    service.behaviour(ads::AdKind::Rewarded).fill = ads::AdFill::Fill;
    loader.LoadRewardedAd();
    world.StepSeconds(0.5);
    world.world().Destroy(owners[2]);
    service.behaviour(ads::AdKind::Rewarded).reward = {"coins", 10};
    loader.ShowRewarded();
    world.StepSeconds(1.5);
    EXPECT_EQ(Count("Rewarded ad rewarded the user. Type: coins, amount: 10."), 1);
    // Handlers run in the order they subscribed, and the one owned by the destroyed object is
    // skipped.
    EXPECT_EQ(paid, (std::vector<std::string>{"HUD", "Skip dialog"}));
    service.CloseAd();
    world.StepSeconds(1);
    // The reward was paid while the ad was open; closing it must not pay a second time.
    EXPECT_EQ(paid.size(), 2u);
    RewardedLoader::rewardReceiverBroadcast.Clear();
}

// The first part tries scene and pause state together: only a resume outside the launch scene
// loads and shows. The second part makes the ad arrive too late, then destroys the loader.
TEST_F(AdLoadersTest, ReturningToTheAppShowsTheAppOpenAdOutsideTheLaunchScene) {
    world.UseData();
    struct Case {
        const char* scene;
        bool paused;
        bool loads;
    };
    for (const Case& c : {Case{"Launch", false, false}, Case{"Home", true, false}, Case{"Home", false, true}}) {
        SCOPED_TRACE(std::string(c.scene) + (c.paused ? " paused" : " resumed"));
        platform::testing::HeadlessWorld caseWorld{0.05f};
        caseWorld.UseData();
        ResetInstances();
        ads::AdService& caseService = ads::AdService::Of(caseWorld.world());
        // The shipped scenes hold the ad layer, app-open loader and all.
        ASSERT_TRUE(caseWorld.LoadScene(c.scene));
        ASSERT_NE(AppOpenLoader::instance.get(), nullptr);
        caseWorld.Step();
        caseWorld.log().Clear();
        caseWorld.world().NotifyApplicationPause(c.paused);
        caseWorld.StepSeconds(2.2);
        EXPECT_EQ(Count(caseWorld, std::string("App State changed to : ") + (c.paused ? "Background" : "Foreground")), 1);
        EXPECT_EQ(caseService.loadCount(ads::AdKind::AppOpen), c.loads ? 1 : 0);
        EXPECT_EQ(Count(caseWorld, "Showing app open ad."), c.loads ? 1 : 0);
    }

    // The last case left its loader in the static handle; the fixture's world needs a loader of
    // its own from the Store scene.
    ResetInstances();
    // Longer than the 2 s between load and show, so the delayed show finds no ad and logs the
    // error.
    service.behaviour(ads::AdKind::AppOpen).latencySeconds = 3;
    ASSERT_TRUE(world.LoadScene("Store"));
    platform::GameObject* holder = &AppOpenLoader::instance->gameObject();
    world.Step();
    world.world().NotifyApplicationPause(false);
    world.StepSeconds(2.2);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "App open ad is not ready yet."));
    // The 3 s load is still in flight here. Afterwards a resume must log nothing, which shows that
    // the state subscription ended with its owner.
    world.world().Destroy(holder);
    world.Step();
    world.log().Clear();
    world.world().NotifyApplicationPause(false);
    world.StepSeconds(1);
    EXPECT_FALSE(world.log().Contains("App State changed"));
}

// Follows the number of views created through show, hide and failure: one for the double show, a
// second after hiding, a third for the MREC and a fourth for the banner that fails.
TEST_F(AdLoadersTest, BannerViewsAreCreatedOncePerShow) {
    auto& banner = *world.Create("Banner")->AddComponent<BannerLoader>();
    banner.Position = BannerAnchor::BottomLeft;
    world.Step();
    banner.ShowBanner();
    banner.ShowBanner();
    world.StepSeconds(0.3);
    EXPECT_EQ(Count("Creating banner view"), 1);
    ASSERT_EQ(service.bannerViews().size(), 1u);
    EXPECT_EQ(service.bannerViews()[0]->size(), ads::AdSize::Banner());
    EXPECT_EQ(service.bannerViews()[0]->position(), ads::AdPosition::BottomLeft);
    EXPECT_EQ(service.bannerViews()[0]->loadCount(), 1);
    EXPECT_EQ(Count("Banner view recorded an impression."), 1);
    banner.HideBanner();
    EXPECT_EQ(Count("Destroying banner ad."), 1);
    EXPECT_FALSE(banner.onDisplay);
    // Hiding destroyed the first view, so this show has to create a new one instead of reusing it.
    banner.ShowBanner();
    EXPECT_EQ(service.viewsCreated(), 2);
    ASSERT_EQ(service.bannerViews().size(), 1u) << "the destroyed view is let go";
    EXPECT_FALSE(service.bannerViews()[0]->destroyed());

    auto& mrec = *world.Create("Mrec")->AddComponent<MrecLoader>();
    world.Step();
    mrec.ShowMREC();
    EXPECT_EQ(mrec.view()->size(), ads::AdSize::MediumRectangle());

    service.behaviour(ads::AdKind::Banner).fill = ads::AdFill::Failure;
    service.behaviour(ads::AdKind::Banner).failure = {1, "E"};
    banner.HideBanner();
    banner.ShowBanner();
    world.StepSeconds(0.3);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "Banner view failed to load an ad with error : E"));
    // The failed banner still counts as displayed, so this call creates nothing; only hiding it
    // first would lead to a new view.
    banner.ShowBanner();
    EXPECT_EQ(service.viewsCreated(), 4) << "a failed banner stays on display and is not retried";
}

} // namespace
} // namespace Velmora::Brimstall
