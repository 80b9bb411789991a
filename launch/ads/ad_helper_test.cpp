/*
 * Runs the ad facade against the simulated ad service of a headless world and checks what reaches
 * that service, the log and the reward event. The fixture builds a facade with its loaders; each
 * test then sends requests, steps time forward and looks at the live views, the ad on screen or
 * the logged lines. Time moves only when a test steps it, so the waits decide whether a load, a
 * delay or a reward has happened yet. Many checks clear the log first, so that they count the
 * lines of one request.
 */
#include "launch/ads/ad_helper.h"

#include <functional>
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

struct AdHelperTest : ::testing::Test {
    // Each step advances 0.01 s, so StepSeconds(0.5) is about fifty steps. Declared before the
    // service, which is fetched from this world.
    platform::testing::HeadlessWorld world{0.01f};
    ads::AdService& service = ads::AdService::Of(world.world());

    // The whole ad layer on one object, as the shipped template has it.
    AdHelper& AddLayer(const std::string& name = "Ad Layer") {
        // The facade shares its object with its loaders and is added last. Tests that configure it
        // do so before the first step, because Start reads the settings then.
        platform::GameObject* layer = world.Create(name);
        layer->AddComponent<InterstitialLoader>();
        layer->AddComponent<InterstitialLoaderHigh>();
        layer->AddComponent<InterstitialLoaderMed>();
        layer->AddComponent<InterstitialLoaderLow>();
        layer->AddComponent<RewardedLoader>();
        layer->AddComponent<RewardedInterstitialLoader>();
        layer->AddComponent<AppOpenLoader>();
        layer->AddComponent<BannerLoader>();
        layer->AddComponent<MrecLoader>();
        return *layer->AddComponent<AdHelper>();
    }

    // Every line in logged order, whatever its level, for tests that compare a whole sequence.
    std::vector<std::string> LogTexts() {
        std::vector<std::string> texts;
        for (const auto& entry : world.log().entries()) texts.push_back(entry.text);
        return texts;
    }
    long Count(std::string_view line) {
        long n = 0;
        // Matches the whole text, not a part of it, and adds one for each equal entry of any
        // level.
        for (const auto& entry : world.log().entries()) n += entry.text == line;
        return n;
    }
    // The service's list still holds views that were destroyed, so these are filtered out. A
    // re-show that left its old view alive would give two here.
    std::vector<std::shared_ptr<ads::BannerView>> LiveViews(ads::AdKind kind) const {
        std::vector<std::shared_ptr<ads::BannerView>> live;
        for (const auto& view : service.bannerViews()) {
            if (!view->destroyed() && view->kind() == kind) live.push_back(view);
        }
        return live;
    }
};

TEST_F(AdHelperTest, EveryBannerAskReplacesTheViewAtThePlaceItNames) {
    AdHelper& helper = AddLayer();
    world.Step();
    helper.ShowBannerWithNewPosition(BannerAnchor::TopLeft);
    world.StepSeconds(0.5);
    // Drops the lines of the first request, so the next check sees the second one alone. Its exact
    // order shows that the old view is destroyed before the new one is created.
    world.log().Clear();
    helper.ShowBannerWithNewPosition(BannerAnchor::TopLeft);
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"Destroying banner ad.", "Creating banner view", "Loading banner ad."}));
    ASSERT_EQ(LiveViews(ads::AdKind::Banner).size(), 1u);
    EXPECT_EQ(LiveViews(ads::AdKind::Banner)[0]->position(), ads::AdPosition::TopLeft);

    struct Case {
        const char* code;
        ads::AdPosition expected;
        // False for a code that should warn and leave the position as it was.
        bool known;
    };
    // The order matters, as each case starts where the last one left the banner. "b" puts it at
    // Bottom, so the unknown codes after it expect Bottom too, until "br" moves it again.
    for (const Case& c : {Case{"tl", ads::AdPosition::TopLeft, true}, Case{"c", ads::AdPosition::Center, true},
                          Case{"b", ads::AdPosition::Bottom, true}, Case{"TL", ads::AdPosition::Bottom, false},
                          Case{"x", ads::AdPosition::Bottom, false}, Case{"", ads::AdPosition::Bottom, false},
                          Case{"br", ads::AdPosition::BottomRight, true}}) {
        SCOPED_TRACE(std::string("code '") + c.code + "'");
        world.log().Clear();
        // Counts views ever created, so it goes up by one even when the number of live ones stays
        // at one.
        const int views = service.viewsCreated();
        helper.ShowBannerWithNewPosition(std::string(c.code));
        EXPECT_EQ(service.viewsCreated(), views + 1) << "re-created, even at the same place";
        ASSERT_EQ(LiveViews(ads::AdKind::Banner).size(), 1u);
        EXPECT_EQ(LiveViews(ads::AdKind::Banner)[0]->position(), c.expected);
        // A known code logs no warning and an unknown one exactly one.
        EXPECT_EQ(world.log().Count(LogLevel::Warning), c.known ? 0u : 1u);
    }
}

TEST_F(AdHelperTest, TheFacadesOwnBannerSetsTheSizeAndAMoveKeepsIt) {
    AdHelper& helper = AddLayer();
    helper.BannerPosition = BannerAnchor::BottomRight;
    helper.sizeOfBanner = BannerLoader::bannerSize::AdaptivePortrait;
    world.Step();
    // The loader is read directly to tell the size it was asked for from the size its view ended
    // up with.
    BannerLoader& banner = *BannerLoader::instance;
    helper.ShowBanner();
    EXPECT_EQ(banner.Size, BannerLoader::bannerSize::AdaptivePortrait);
    EXPECT_EQ(banner.view()->position(), ads::AdPosition::BottomRight);
    // Taken from the view itself, so the check after the move needs no fixed measure for an
    // adaptive banner.
    const ads::AdSize portrait = banner.view()->size();
    helper.ShowBannerWithNewPosition(BannerAnchor::Bottom);
    EXPECT_EQ(banner.Size, BannerLoader::bannerSize::AdaptivePortrait);
    EXPECT_EQ(banner.view()->size(), portrait);
    // Names both values outright, so it replaces the adaptive size that the plain move had kept.
    helper.ShowBannerWithNewPositionAndSize(BannerAnchor::TopRight, BannerLoader::bannerSize::Standard);
    EXPECT_EQ(banner.view()->size(), ads::AdSize::Banner());
    EXPECT_EQ(banner.view()->position(), ads::AdPosition::TopRight);
    helper.HideBanner();
    EXPECT_TRUE(LiveViews(ads::AdKind::Banner).empty());
    EXPECT_FALSE(banner.onDisplay);

    // Set after the start and still honoured, because ShowMREC reads the field on each request.
    helper.MrecPosition = BannerAnchor::Center;
    helper.ShowMREC();
    ASSERT_EQ(LiveViews(ads::AdKind::MediumRectangle).size(), 1u);
    EXPECT_EQ(LiveViews(ads::AdKind::MediumRectangle)[0]->position(), ads::AdPosition::Center);
    helper.ShowMrecWithNewPosition(std::string("tr"));
    ASSERT_EQ(LiveViews(ads::AdKind::MediumRectangle).size(), 1u);
    EXPECT_EQ(LiveViews(ads::AdKind::MediumRectangle)[0]->position(), ads::AdPosition::TopRight);
    EXPECT_EQ(LiveViews(ads::AdKind::MediumRectangle)[0]->size(), ads::AdSize::MediumRectangle());
    world.log().Clear();
    // Hiding must destroy without creating, so this count has to stay the same while the list of
    // live views empties.
    const int views = service.viewsCreated();
    helper.HideMREC();
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"Destroying banner ad."});
    EXPECT_EQ(service.viewsCreated(), views);
    EXPECT_TRUE(LiveViews(ads::AdKind::MediumRectangle).empty());
    EXPECT_FALSE(MrecLoader::instance->onDisplay);
}

TEST_F(AdHelperTest, TheWaterfallShowsTheHighestTierWithAnAdReady) {
    using Tier = std::function<InterstitialLoaderBase*()>;
    // Functions and not pointers, since this table is built before AddLayer has made any loader;
    // each is called later, inside the loop.
    const Tier high = [] { return InterstitialLoaderHigh::instance.get(); };
    const Tier med = [] { return InterstitialLoaderMed::instance.get(); };
    const Tier low = [] { return InterstitialLoaderLow::instance.get(); };
    const Tier normal = [] { return InterstitialLoader::instance.get(); };
    struct Case {
        const char* name;
        std::vector<Tier> ready;
        // The tier whose ad goes on screen; none for a waterfall that shows nothing.
        Tier shown;
        // One for each tier tried before the one that shows. With medium and low ready, high fails
        // once and low is never reached, which gives 1; with none ready all four fail.
        long notReadyErrors;
        const char* outcome;
    };
    const std::vector<Case> cases{
        {"only the normal one", {normal}, normal, 3, "Normal MEdiated Interstitial Shown"},
        {"high and normal", {high, normal}, high, 0, "Interstitial High Shown"},
        {"medium and low", {med, low}, med, 1, "Interstitial Med Shown"},
        {"low", {low}, low, 2, "Interstitial Low Shown"},
        {"none", {}, nullptr, 4, "Interstitial Waterfall failed to show any AD"},
    };
    // One layer serves all the cases, so each case has to empty the tiers the previous one filled.
    AddLayer();
    world.StepSeconds(0.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empty every tier, then load only the chosen ones.
        service.behaviour(ads::AdKind::Interstitial).fill = ads::AdFill::NoFill;
        // With the service set to give no ads, these loads leave every tier without one, including
        // an ad left over from the last case.
        for (const Tier& tier : {high, med, low, normal}) tier()->LoadInterstitialAd();
        // Lets the empty answers arrive before the service is set to fill again.
        world.StepSeconds(0.5);
        service.behaviour(ads::AdKind::Interstitial).fill = ads::AdFill::Fill;
        // The service now gives ads, but only the tiers of this case ask for one.
        for (const Tier& tier : c.ready) tier()->LoadInterstitialAd();
        world.StepSeconds(0.5);
        // Loading has logged lines of its own; from here the counts belong to the waterfall.
        world.log().Clear();
        const FullScreenLoader* expected = c.shown ? c.shown() : nullptr;
        // Fetched before the show, so that the ad on screen can be compared with the very one this
        // tier was holding.
        const ads::FullScreenAd* expectedAd = expected ? expected->heldAd().get() : nullptr;

        AdHelper::ShowInterstitialWaterfall();
        world.Step();
        EXPECT_EQ(world.log().Count(LogLevel::Error), static_cast<std::size_t>(c.notReadyErrors));
        // Equal to the count of all errors above, so no error of another kind can hide among them.
        EXPECT_EQ(Count("Interstitial ad is not ready yet."), c.notReadyErrors);
        EXPECT_EQ(Count(c.outcome), 1);
        EXPECT_EQ(Count("Showing interstitial ad."), expected ? 1 : 0);
        // Compares the ads themselves, so a wrong tier fails even though every tier shows the same
        // kind. Both sides are null when nothing was ready.
        EXPECT_EQ(service.adOnScreen(), expectedAd);
        // The next case must begin with no ad on screen, and the wait after it lets the closing
        // finish.
        if (service.adOnScreen()) service.CloseAd();
        world.StepSeconds(0.5);
    }
}

TEST_F(AdHelperTest, ARewardOfEitherRewardedKindIsRelayedOnceThoughALaterCopyCameAndWent) {
    AdHelper& helper = AddLayer();
    int completed = 0;
    helper.RewardCompleted.AddListener([&] { ++completed; });
    world.StepSeconds(0.5);
    // Taken once the kept facade is listening, as the baseline that the copy must not raise.
    const std::size_t rewardedListeners = RewardedLoader::rewardReceiverBroadcast.listenerCount();
    const std::size_t interstitialListeners = RewardedInterstitialLoader::rewardReceiverBroadcast.listenerCount();

    // The copy has an object of its own without loaders, so removing that object leaves the kept
    // layer whole. The step gives the removal time to happen.
    platform::GameObject* copy = world.Create("Later Ad Layer");
    copy->AddComponent<AdHelper>();
    world.Step();
    EXPECT_EQ(AdHelper::instance.get(), &helper);
    EXPECT_EQ(world.world().FindObjectsOfType<AdHelper>(true), std::vector<AdHelper*>{&helper});
    EXPECT_EQ(RewardedLoader::rewardReceiverBroadcast.listenerCount(), rewardedListeners) << "the copy listened to nothing";
    EXPECT_EQ(RewardedInterstitialLoader::rewardReceiverBroadcast.listenerCount(), interstitialListeners);

    helper.ShowRewarded();
    // Long enough for the reward to be earned while the ad is still open.
    world.StepSeconds(1.5);
    EXPECT_EQ(completed, 1);
    service.CloseAd();
    world.StepSeconds(0.5);
    helper.ShowRewardedInterstitial();
    world.StepSeconds(1.5);
    EXPECT_EQ(completed, 2);
    service.CloseAd();
    world.StepSeconds(0.5);
    // Closing the ad after its reward must not raise the event a second time.
    EXPECT_EQ(completed, 2);

    // Closed before the reward was earned: nothing to relay.
    helper.ShowRewarded();
    // Too short for the reward. The longer wait after the close then shows that it does not arrive
    // late either.
    world.StepSeconds(0.3);
    service.CloseAd();
    world.StepSeconds(1.5);
    EXPECT_EQ(completed, 2);
}

TEST_F(AdHelperTest, TheStartStepShowsWhatItIsSetToAfterItsDelays) {
    AdHelper& helper = AddLayer();
    // All of this is set before the first step, in which Start reads it. The three delays end at
    // different times: 0.06 s by default for the interstitial, 0.6 s for the rewarded ad and 1 s
    // for the banner.
    helper.Show_Banner_OnStart = true;
    helper.Banner_Delay_OnStart = 1;
    helper.BannerPosition = BannerAnchor::Bottom;
    helper.sizeOfBanner = BannerLoader::bannerSize::AdaptiveLandscape;
    helper.Show_Interstitial_OnStart = true;
    helper.Show_Rewarded_OnStart = true;
    helper.RewardedDelay = 0.6f;
    world.Step();
    // With the first step this makes about 0.08 s, just past the interstitial's delay.
    world.StepSeconds(0.07);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "Interstitial ad is not ready yet.")) << "asked at 0.06 s, before its first load";
    // Now at about 0.88 s: the rewarded ad's 0.6 s are over and the banner's 1 s are not, so there
    // is an ad on screen and still no view.
    world.StepSeconds(0.8);
    EXPECT_EQ(service.viewsCreated(), 0);
    ASSERT_NE(service.adOnScreen(), nullptr);
    EXPECT_EQ(service.adOnScreen()->kind(), ads::AdKind::Rewarded);
    // About 1.08 s, past the banner's delay.
    world.StepSeconds(0.2);
    ASSERT_EQ(LiveViews(ads::AdKind::Banner).size(), 1u);
    EXPECT_EQ(LiveViews(ads::AdKind::Banner)[0]->position(), ads::AdPosition::Bottom);
    EXPECT_EQ(BannerLoader::instance->Size, BannerLoader::bannerSize::AdaptiveLandscape);
    // Show_MREC_OnStart was left at false, so no medium rectangle was made.
    EXPECT_TRUE(MrecLoader::instance->view() == nullptr);
}

TEST_F(AdHelperTest, WithoutItsLoadersEveryAskIsDroppedWithAWarning) {
    // A facade with no loaders at all, so every lookup comes back empty.
    AdHelper& helper = *world.Create("Lone Facade")->AddComponent<AdHelper>();
    const std::vector<std::function<void()>> asks{
        [&] { helper.ShowBanner(); },
        [&] { helper.ShowBannerWithNewPosition(BannerAnchor::TopLeft); },
        [&] { helper.ShowBannerWithNewPosition(std::string("tl")); },
        [&] { helper.HideBanner(); },
        [&] { helper.ShowMREC(); },
        [&] { helper.HideMREC(); },
        [&] { helper.ShowInterstitial(); },
        [&] { helper.ShowRewarded(); },
        [&] { helper.ShowRewardedInterstitial(); },
        [&] { helper.LoadAppOpenAd(); },
        [&] { helper.ShowAppOpenAd(); },
    };
    for (std::size_t i = 0; i < asks.size(); ++i) {
        SCOPED_TRACE(i);
        world.log().Clear();
        asks[i]();
        // Gives anything the request might have put off time to run, so a late second warning
        // would be counted too.
        world.StepSeconds(0.3);
        // Exactly one, also for the position code: the request ends at the missing loader, before
        // the code is looked at.
        EXPECT_EQ(world.log().Count(LogLevel::Warning), 1u);
    }
    world.log().Clear();
    AdHelper::ShowInterstitialWaterfall();
    // One warning for each of the four tiers, as each missing loader passes the request on to the
    // next.
    EXPECT_EQ(world.log().Count(LogLevel::Warning), 4u);
    EXPECT_TRUE(world.log().Contains("Interstitial Waterfall failed to show any AD"));
    EXPECT_FALSE(helper.InterstitialReady());
    // No request got as far as the ad service: nothing was loaded and no view was made.
    EXPECT_TRUE(service.loads().empty());
    EXPECT_EQ(service.viewsCreated(), 0);
}

TEST_F(AdHelperTest, TheShippedScenesShareOneAdLayerThatServesTheStoreAndTheLaunch) {
    // The scenes come from the shipped data, so this has to come before the first LoadScene.
    world.UseData();
    ASSERT_TRUE(world.LoadScene("Home"));
    world.Step();
    // The plain pointer stays good across the next scene load, because Awake marks the object to
    // survive it.
    AdHelper* kept = AdHelper::instance.get();
    ASSERT_NE(kept, nullptr);
    int completed = 0;
    kept->RewardCompleted.AddListener([&] { ++completed; });
    ASSERT_TRUE(world.LoadScene("Store"));
    world.StepSeconds(1);
    // If the store scene brought a layer of its own, it is gone by now: one facade and one set of
    // loaders are left.
    EXPECT_EQ(world.world().FindObjectsOfType<AdHelper>(true), std::vector<AdHelper*>{kept});
    EXPECT_EQ(world.world().FindObjectsOfType<RewardedLoader>(true).size(), 1u);
    // Store and launch code ask through these two interfaces, and both still lead to the facade
    // that came with the first scene.
    EXPECT_EQ(IAdRequests::instance(), kept);
    EXPECT_EQ(IAppOpenAds::instance(), kept);
    // The menu and the HUD each put the banner top left: one view is left.
    ASSERT_EQ(LiveViews(ads::AdKind::Banner).size(), 1u);
    EXPECT_EQ(LiveViews(ads::AdKind::Banner)[0]->position(), ads::AdPosition::TopLeft);
    EXPECT_TRUE(ads::TestAdUnits::Get().IsTestUnit(LiveViews(ads::AdKind::Banner)[0]->adUnitId()));
    EXPECT_TRUE(kept->InterstitialReady());

    kept->ShowRewarded();
    world.StepSeconds(1.5);
    EXPECT_EQ(completed, 1);
    // The log is never cleared in this test, so this covers both scenes from the first load on: no
    // loader was missing and no ad was asked for before it was ready.
    EXPECT_EQ(world.log().Count(LogLevel::Warning) + world.log().Count(LogLevel::Error), 0u);
}

} // namespace
} // namespace Velmora::Brimstall
