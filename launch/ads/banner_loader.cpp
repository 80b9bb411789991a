/*
 * Puts a banner or a medium rectangle on screen through the platform's banner view, with two
 * components built alike. The start step picks the ad unit, so a show has to come after it. A show
 * drops the old view, creates a new one at the chosen place, attaches the log handlers and then
 * asks for an ad. The helpers in the unnamed namespace serve both components, while each keeps its
 * own view and its own onDisplay flag. That flag gates the shows: a second show does nothing until
 * a hide clears it.
 */
#include "launch/ads/banner_loader.h"

#include "launch/ads/full_screen_loader.h"
#include "launch/ads/single_loader.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/test_ad_units.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/text/format.h"

namespace Velmora::Brimstall {

namespace ads = platform::ads;
using platform::Debug;

namespace {
ads::AdSize SizeOf(BannerLoader::bannerSize size) {
    switch (size) {
        case BannerLoader::bannerSize::Standard: return ads::AdSize::Banner();
        case BannerLoader::bannerSize::AdaptiveLandscape:
            return ads::AdSize::AnchoredAdaptive(ads::AdOrientation::Landscape, ads::AdSize::FullWidth);
        case BannerLoader::bannerSize::AdaptivePortrait:
            return ads::AdSize::AnchoredAdaptive(ads::AdOrientation::Portrait, ads::AdSize::FullWidth);
        case BannerLoader::bannerSize::AdaptiveDynamic:
            return ads::AdSize::AnchoredAdaptive(ads::AdOrientation::Current, ads::AdSize::FullWidth);
    }
    // A number outside the enum matches no case, so a size of 7 ends here as the standard banner.
    return ads::AdSize::Banner();
}

ads::AdPosition PositionOf(BannerAnchor anchor) {
    const int n = static_cast<int>(anchor);
    // Center is taken as the highest position number. A value of -1 fails the first test, is named
    // in the warning and becomes Top.
    if (n < 0 || n > static_cast<int>(ads::AdPosition::Center)) {
        Debug::LogWarning("Banner position " + std::to_string(n) + " is not a screen position: the top is used");
        return ads::AdPosition::Top;
    }
    // The number is carried over unchanged, so both enums must number the places alike; reordering
    // one of them would move banners without a compile error.
    return static_cast<ads::AdPosition>(n);
}

// The banner and the medium rectangle write the same lines.
void ListenToAdEvents(platform::Component& owner, ads::BannerView& view) {
    // The handler refers to the view without owning it, so the subscription does not keep a view
    // alive once its loader has let go of it.
    view.OnBannerAdLoaded.Subscribe(owner, [&view] { Debug::Log("Banner view loaded an ad with response : " + view.GetResponseInfo()); });
    view.OnBannerAdLoadFailed.Subscribe(owner, [](ads::AdError error) {
        Debug::LogError("Banner view failed to load an ad with error : " + error.GetMessage());
    });
    view.OnAdPaid.Subscribe(owner, [](ads::AdValue value) { Debug::Log(platform::Format("Banner view paid {0} {1}.", value.value, value.currencyCode)); });
    view.OnAdImpressionRecorded.Subscribe(owner, [] { Debug::Log("Banner view recorded an impression."); });
    view.OnAdClicked.Subscribe(owner, [] { Debug::Log("Banner view was clicked."); });
    view.OnAdFullScreenContentOpened.Subscribe(owner, [] { Debug::Log("Banner view full screen content opened."); });
    view.OnAdFullScreenContentClosed.Subscribe(owner, [] { Debug::Log("Banner view full screen content closed."); });
}

// Takes the caller's own pointer, so the member is empty afterwards. An empty pointer is left
// alone without a log line, which lets a hide come before any show.
void Destroy(std::shared_ptr<ads::BannerView>& view) {
    if (!view) return;
    Debug::Log("Destroying banner ad.");
    // The view is told to go before the pointer is dropped: view() hands out the shared pointer,
    // so a copy held elsewhere could keep the object alive past the reset.
    view->Destroy();
    view.reset();
}

void Load(ads::BannerView& view) {
    ads::AdRequest request;
    request.keywords.push_back(kAdContentKeyword);
    Debug::Log("Loading banner ad.");
    view.LoadAd(request);
}
} // namespace

void BannerLoader::Awake() { MakeSingleLoader(*this); }

void BannerLoader::Start() {
    // testAds is read only here, so switching it later does not change the unit. A copy that is
    // not the kept instance leaves its unit empty.
    if (instance.get() == this) _adUnitId = testAds ? ads::TestAdUnits::Get().banner : bannerAdUnitId_Android;
}

void BannerLoader::ShowBanner() {
    if (onDisplay) return;
    CreateBannerView();
    LoadAd();
    // Set as soon as the ad is asked for, not when it arrives, so a banner still loading already
    // blocks a second show.
    onDisplay = true;
}

// Size and Position are read at this moment; a change to either shows up only when the next view
// is created.
void BannerLoader::CreateBannerView() {
    Debug::Log("Creating banner view");
    DestroyAd();
    _bannerView = ads::BannerView::Create(_adUnitId, SizeOf(Size), PositionOf(Position));
    // The handlers go on before LoadAd runs, so the outcome of the first load is logged too.
    ListenToAdEvents(*this, *_bannerView);
}

// Can be called without a show: it creates the view if there is none. It leaves onDisplay as it
// was, so a ShowBanner after it still replaces that view.
void BannerLoader::LoadAd() {
    if (!_bannerView) CreateBannerView();
    Load(*_bannerView);
}

void BannerLoader::DestroyAd() { Destroy(_bannerView); }

void BannerLoader::HideBanner() {
    DestroyAd();
    onDisplay = false;
}

// The body stands in this source file, so the template can be instantiated implicitly only here.
// The strings are written by hand and do not follow when a member is renamed.
template <class T>
void BannerLoader::Describe(T& type) {
    type.Field("bannerAdUnitId_Android", &BannerLoader::bannerAdUnitId_Android)
        .Field("bannerAdUnitId_iOS", &BannerLoader::bannerAdUnitId_iOS)
        .Field("Position", &BannerLoader::Position)
        .Field("Size", &BannerLoader::Size)
        .Field("testAds", &BannerLoader::testAds)
        .Operation("ShowBanner", &BannerLoader::ShowBanner)
        .Operation("HideBanner", &BannerLoader::HideBanner);
}

void MrecLoader::Awake() { MakeSingleLoader(*this); }

void MrecLoader::Start() {
    // The medium rectangle shares the banner's test unit.
    if (instance.get() == this) _adUnitId = testAds ? ads::TestAdUnits::Get().banner : mrecAdUnitId_Androiid;
}

void MrecLoader::ShowMREC() {
    if (onDisplay) return;
    CreateBannerView();
    LoadAd();
    onDisplay = true;
}

void MrecLoader::HideMREC() {
    DestroyAd();
    onDisplay = false;
}

void MrecLoader::CreateBannerView() {
    Debug::Log("Creating banner view");
    DestroyAd();
    // The size is fixed here, so this component has no size setting; an odd position is turned
    // into the top just as for the banner.
    _mrecView = ads::BannerView::Create(_adUnitId, ads::AdSize::MediumRectangle(), PositionOf(Position));
    ListenToAdEvents(*this, *_mrecView);
}

void MrecLoader::LoadAd() {
    if (!_mrecView) CreateBannerView();
    Load(*_mrecView);
}

void MrecLoader::DestroyAd() { Destroy(_mrecView); }

template <class T>
void MrecLoader::Describe(T& type) {
    type.Field("mrecAdUnitId_Androiid", &MrecLoader::mrecAdUnitId_Androiid)
        .Field("mrecAdUnitId_iOS", &MrecLoader::mrecAdUnitId_iOS)
        .Field("Position", &MrecLoader::Position)
        .Field("testAds", &MrecLoader::testAds)
        .Operation("ShowMREC", &MrecLoader::ShowMREC)
        .Operation("HideMREC", &MrecLoader::HideMREC);
}

BRIM_REGISTER_TYPE(BannerLoader);
BRIM_REGISTER_TYPE(MrecLoader);
BRIM_REGISTER_TYPE(NativeLoader);

} // namespace Velmora::Brimstall
