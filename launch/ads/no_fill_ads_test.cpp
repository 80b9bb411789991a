/*
 * Checks that the no-fill layer stays single across scenes, respects a seam already held, and
 * answers requests with a record and a log line but no reward. Each test gets its own headless
 * world from the fixture and reads the outcome from that world's log, its objects and the requests
 * its ad service recorded. Some tests load the shipped scenes, so they depend on the Home scene
 * asking for a banner at TopLeft.
 */
#include "launch/ads/no_fill_ads.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ads/ad_service.h"
#include "platform/core/game_object.h"
#include "platform/testing/headless_world.h"

namespace Velmora::Brimstall {
namespace {

using platform::LogLevel;

// Stands where a real ad layer would register first, and notes the banners it is asked for.
class BannerNotes : public platform::Component, public IAdRequests {
public:
    // The calls the tests do not look at do nothing; only banner requests are kept, in the order
    // they came.
    void ShowRewarded() override {}
    void ShowInterstitial() override {}
    bool InterstitialReady() const override { return true; }
    void ShowBannerWithNewPosition(BannerAnchor anchor) override { banners.push_back(anchor); }
    std::vector<BannerAnchor> banners;
};

struct NoFillAdsTest : ::testing::Test {
    platform::testing::HeadlessWorld world;
    // Declared after the world because it is looked up from it, and members are initialised in the
    // order they are declared.
    platform::ads::AdService& service = platform::ads::AdService::Of(world.world());

    long LogCount(std::string_view line) {
        long n = 0;
        // Counts whole lines that match exactly, so a longer line containing the text adds
        // nothing.
        for (const auto& entry : world.log().entries()) n += entry.text == line;
        return n;
    }
};

TEST_F(NoFillAdsTest, OneLayerServesTheWholeRunAndACopyInALaterSceneRemovesItself) {
    world.UseData();
    ASSERT_TRUE(world.LoadScene("Launch"));
    world.Step();
    NoFillAds* first = NoFillAds::instance.get();
    ASSERT_TRUE(first);
    // Home comes twice, so going back to a scene already visited is covered as well as going on to
    // a new one.
    for (const char* scene : {"Home", "Store", "Home"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(world.LoadScene(scene));
        world.Step();
        // The list must hold the first object and nothing else, which rules out both a surviving
        // copy and a replaced original.
        EXPECT_EQ(world.world().FindObjectsOfType<NoFillAds>(true), std::vector<NoFillAds*>{first});
        EXPECT_EQ(IAdRequests::instance(), first);
        EXPECT_EQ(IAppOpenAds::instance(), first);
    }
    EXPECT_EQ(world.log().Count(LogLevel::Warning) + world.log().Count(LogLevel::Error), 0u);
}

TEST_F(NoFillAdsTest, ALayerRegisteredBeforeItKeepsItsSeam) {
    world.UseData();
    platform::GameObject* launch = world.Create("Launch");
    // The notes must outlive the change to Home, or the seam's holder would go with its scene.
    world.world().DontDestroyOnLoad(*launch);
    BannerNotes* notes = launch->AddComponent<BannerNotes>();
    // Has to come before Home is loaded, since a layer takes a seam only while it is empty.
    IAdRequests::Register(*notes);
    ASSERT_TRUE(world.LoadScene("Home"));
    world.Step();
    EXPECT_EQ(IAdRequests::instance(), notes);
    EXPECT_EQ(IAppOpenAds::instance(), NoFillAds::instance.get()) << "the seam nobody held";
    // The scene's own banner request lands here, which shows that callers reach the earlier layer
    // and not merely that the pointer is unchanged.
    EXPECT_EQ(notes->banners, std::vector<BannerAnchor>{BannerAnchor::TopLeft});
    EXPECT_FALSE(world.log().Contains("No banner ad"));
}

TEST_F(NoFillAdsTest, EveryRequestAsksTheServiceLogsOnceAndShowsNothing) {
    NoFillAds& ads = *world.Create("Ads")->AddComponent<NoFillAds>();
    int rewards = 0;
    IAdRequests::rewardReceiverBroadcast.Subscribe(ads, [&] { ++rewards; });
    struct Case {
        const char* name;
        std::function<void()> request;
        const char* asked;
        const char* logged;
    };
    // Each row pairs a request with the text the service should record and the line the log should
    // show. The 9 lies beyond the seven named anchors and tests the numbered fallback.
    const std::vector<Case> cases{
        {"rewarded", [&] { ads.ShowRewarded(); }, "rewarded ad", "No rewarded ad is ready"},
        {"interstitial", [&] { ads.ShowInterstitial(); }, "interstitial ad", "No interstitial ad is ready"},
        {"banner", [&] { ads.ShowBannerWithNewPosition(BannerAnchor::BottomRight); }, "banner ad at BottomRight",
         "No banner ad to show at BottomRight: no fill"},
        {"banner out of range", [&] { ads.ShowBannerWithNewPosition(static_cast<BannerAnchor>(9)); },
         "banner ad at position 9", "No banner ad to show at position 9: no fill"},
        {"app-open load", [&] { ads.LoadAppOpenAd(); }, "app-open ad load", "App-open ad requested: no fill"},
        {"app-open show", [&] { ads.ShowAppOpenAd(); }, "app-open ad show", "No app-open ad to show"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.log().Clear();
        // The service keeps its requests from case to case, so each case compares against what was
        // there before it.
        const std::vector<std::string> askedBefore = service.requests();
        const std::size_t objects = world.world().allObjects().size();
        c.request();
        // Lets a second pass, so that a late log line, reward or new object would be caught too.
        world.StepSeconds(1);
        // Stops the test here on a wrong count, because the next lines read the first entry.
        ASSERT_EQ(world.log().entries().size(), 1u);
        EXPECT_EQ(world.log().entries()[0].level, LogLevel::Info);
        EXPECT_EQ(world.log().entries()[0].text, c.logged);
        std::vector<std::string> asked = askedBefore;
        asked.push_back(c.asked);
        EXPECT_EQ(service.requests(), asked);
        EXPECT_EQ(world.world().allObjects().size(), objects);
        EXPECT_FALSE(ads.InterstitialReady());
    }
    // Checked after the loop, so one reward from any of the cases is enough to fail.
    EXPECT_EQ(rewards, 0);
}

TEST_F(NoFillAdsTest, TheShippedHomeSceneAsksForItsBannerAndLogsTheNoFill) {
    world.UseData();
    ASSERT_TRUE(world.LoadScene("Home"));
    world.Step();
    EXPECT_EQ(LogCount("No banner ad to show at TopLeft: no fill"), 1);
    EXPECT_EQ(service.requests(), std::vector<std::string>{"banner ad at TopLeft"});
    EXPECT_EQ(world.log().Count(LogLevel::Warning) + world.log().Count(LogLevel::Error), 0u);
}

} // namespace
} // namespace Velmora::Brimstall
