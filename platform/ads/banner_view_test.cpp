/*
 * Checks banner views from creation to destruction: where the strip sits on screen, which events
 * are heard and what the service still lists afterwards. The tests step the world to let a load
 * complete, then look the strip up in the overlay by the view's id.
 */
#include "platform/ads/banner_view.h"

#include <gtest/gtest.h>

#include "platform/ads/ad_service.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_testing.h"

namespace platform::ads {
namespace {

struct BannerViewTest : ::testing::Test {
    testing::HeadlessWorld world{0.05f};
    AdService& service = AdService::Of(world.world());
    // Adaptive sizes and the expected corners are worked out from this screen size, so it must be
    // in place before a size is made.
    testing::ScreenSizeScope screen{{1280, 720}};
};

TEST_F(BannerViewTest, ALoadedViewIsAStripOfItsSizeAtItsPlaceUntilDestroyed) {
    struct Case {
        AdSize size;
        AdPosition position;
        int width, height;
        Vector2 corner;  // the strip's lower-left corner on screen
    };
    // The origin is the lower-left corner, so the top strip starts at 720 - 50 = 670 and the right
    // one at 1280 - 300 = 980. Full width counts as landscape: 1280 / 16 = 80 high. Portrait gives
    // 360 / 6.4 = 56.25, rounded to 56, centred at (1280 - 360) / 2 = 460 and (720 - 56) / 2 =
    // 332.
    const std::vector<Case> cases{
        {AdSize::Banner(), AdPosition::TopLeft, 320, 50, {0, 670}},
        {AdSize::MediumRectangle(), AdPosition::BottomRight, 300, 250, {980, 0}},
        {AdSize::AnchoredAdaptive(AdOrientation::Current, AdSize::FullWidth), AdPosition::Bottom, 1280, 80, {0, 0}},
        {AdSize::AnchoredAdaptive(AdOrientation::Portrait, 360), AdPosition::Center, 360, 56, {460, 332}},
    };
    for (const Case& c : cases) {
        auto view = BannerView::Create("unit", c.size, c.position);
        int loaded = 0;
        view->OnBannerAdLoaded.Subscribe([&] { ++loaded; });
        view->LoadAd({});
        EXPECT_EQ(testing::FindPath(world.world(), "Ad Overlay/Banner " + std::to_string(view->id())), nullptr);
        world.StepSeconds(0.2);
        EXPECT_EQ(loaded, 1);
        EXPECT_EQ(view->size().width, c.width);
        EXPECT_EQ(view->size().height, c.height);
        auto* strip = testing::FindAt<RectTransform>(world.world(), "Ad Overlay/Banner " + std::to_string(view->id()));
        ASSERT_TRUE(strip);
        UiLayout::Update(world.world());
        EXPECT_NEAR(strip->screenRect().min().x, c.corner.x, 0.5f);
        EXPECT_NEAR(strip->screenRect().min().y, c.corner.y, 0.5f);
        EXPECT_NEAR(strip->screenRect().size().x, c.width, 0.5f);
        view->Destroy();
        world.Step();
        EXPECT_EQ(testing::FindPath(world.world(), "Ad Overlay/Banner " + std::to_string(view->id())), nullptr);
    }
    EXPECT_EQ(service.viewsCreated(), 4);
    // The service holds views weakly, and each pass of the loop drops its own, so the list is
    // empty once no queued callback holds one either.
    EXPECT_TRUE(service.bannerViews().empty()) << "a view nobody holds any more is not kept";
    EXPECT_EQ(service.loadCount(AdKind::MediumRectangle), 1);
}

TEST_F(BannerViewTest, AFailedLoadShowsNothingAndADestroyedViewHearsNothing) {
    service.behaviour(AdKind::Banner).fill = AdFill::Failure;
    service.behaviour(AdKind::Banner).failure = {9, "offline"};
    auto view = BannerView::Create("unit", AdSize::Banner(), AdPosition::Top);
    std::vector<std::string> heard;
    view->OnBannerAdLoadFailed.Subscribe([&](AdError e) { heard.push_back(e.message); });
    view->OnBannerAdLoaded.Subscribe([&] { heard.push_back("loaded"); });
    view->LoadAd({});
    world.StepSeconds(0.2);
    EXPECT_EQ(heard, std::vector<std::string>{"offline"});
    EXPECT_FALSE(view->loaded());

    service.behaviour(AdKind::Banner).fill = AdFill::Fill;
    view->LoadAd({});
    // Destroyed between request and completion: the load still completes, but the view returns
    // before raising anything, so the count stays at one.
    view->Destroy();
    world.StepSeconds(0.2);
    EXPECT_EQ(heard.size(), 1u);
    // The local pointer still holds the view, which is why the service can list it after its
    // destruction.
    EXPECT_TRUE(service.bannerViews()[0]->destroyed());
}

} // namespace
} // namespace platform::ads
