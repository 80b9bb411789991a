/*
 * Turns requests for ads into calls on the loaders, which scenes and buttons never touch
 * themselves. Awake settles which instance is kept, OnEnable ties the two reward broadcasts to one
 * event, and Start schedules the ads set to show at the start. Each request looks up its loader
 * when it is made, so a missing loader costs a warning and the request. Banner and medium
 * rectangle requests first write the place, and for some the size, into the loader, then have it
 * build a new view from those fields.
 */
#include "launch/ads/ad_helper.h"

#include <array>
#include <utility>

#include "launch/ads/app_open_loader.h"
#include "launch/ads/interstitial_loaders.h"
#include "launch/ads/rewarded_loaders.h"
#include "platform/ads/ad_service.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/ui/persistent_listener_codec.h"

namespace Velmora::Brimstall {

using platform::Debug;

namespace {
// A scene without the loader the facade forwards to is a wiring fault: said once per ask.
template <class Loader>
Loader* LoaderOrWarn(const char* what) {
    // Looked up afresh on each call and null when there is none, so every caller has to test the
    // result before using it.
    Loader* loader = Loader::instance.get();
    if (!loader) Debug::LogWarning(std::string("The ad layer has no ") + what + " loader: the request is dropped");
    return loader;
}

// Every re-show replaces the view, even at an unchanged place.
void Reshow(BannerLoader& banner) {
    // The old view goes and its display mark is cleared before the new show, so callers must have
    // written Position and Size by now: the view made here takes its place from them.
    banner.DestroyAd();
    banner.onDisplay = false;
    banner.ShowBanner();
}

// The same three steps for the medium rectangle; the type of the loader passed in picks the
// overload.
void Reshow(MrecLoader& mrec) {
    mrec.DestroyAd();
    mrec.onDisplay = false;
    mrec.ShowMREC();
}

// Writes the loader's position for a known code. For an unknown one it warns and returns normally,
// so the caller still re-shows: from Bottom, the code "TL" gives a new view at Bottom.
void MoveByCode(BannerAnchor& position, const std::string& code) {
    if (const std::optional<BannerAnchor> anchor = BannerAnchorOfCode(code)) {
        position = *anchor;
        return;
    }
    Debug::LogWarning("Banner position code '" + code + "' is none of t, b, tl, tr, bl, br, c: the position stays as it was");
}

// A missing loader counts as 0, the same as a tier that did not show, so the waterfall goes on to
// the next one.
int ShowTier(InterstitialLoaderBase* tier) { return tier ? tier->ShowInterstitial() : 0; }
} // namespace

std::optional<BannerAnchor> BannerAnchorOfCode(const std::string& code) {
    // Compared by content and by case, so "tl" is found and "TL" is not. The table is built once,
    // on the first call.
    static const std::array<std::pair<const char*, BannerAnchor>, 7> codes{{{"t", BannerAnchor::Top},
                                                                            {"b", BannerAnchor::Bottom},
                                                                            {"tl", BannerAnchor::TopLeft},
                                                                            {"tr", BannerAnchor::TopRight},
                                                                            {"bl", BannerAnchor::BottomLeft},
                                                                            {"br", BannerAnchor::BottomRight},
                                                                            {"c", BannerAnchor::Center}}};
    for (const auto& [name, anchor] : codes) {
        if (code == name) return anchor;
    }
    return std::nullopt;
}

// The first instance to wake claims the handle. A later copy destroys its whole game object and
// returns before it registers as anything.
void AdHelper::Awake() {
    if (instance && instance.get() != this) {
        world().Destroy(&gameObject());
        return;
    }
    // Set before anything else is done, because OnEnable and Start compare themselves with this
    // handle to tell the kept facade from a copy.
    instance = this;
    world().DontDestroyOnLoad(gameObject());
    // A layer a test put in place first keeps its seam.
    if (!IAdRequests::instance()) IAdRequests::Register(*this);
    if (!IAppOpenAds::instance()) IAppOpenAds::Register(*this);
}

void AdHelper::OnEnable() {
    // Only the kept facade relays, whatever order the engine runs a removed copy's steps in.
    if (instance.get() != this || rewardedRelay_ != 0) return;
    // A nonzero token also marks the relay as running, so a second enable adds no second
    // subscription. Both broadcasts end in the same method, so listeners of RewardCompleted are
    // not told which kind paid.
    rewardedRelay_ = RewardedLoader::rewardReceiverBroadcast.Subscribe(*this, [this] { RewardRecivedListner(); });
    rewardedInterstitialRelay_ = RewardedInterstitialLoader::rewardReceiverBroadcast.Subscribe(*this, [this] { RewardRecivedListner(); });
}

// A copy that never subscribed holds two zeros and unsubscribes nothing. Setting the tokens back
// to zero is what lets the next OnEnable listen again.
void AdHelper::OnDisable() {
    if (rewardedRelay_ != 0) RewardedLoader::rewardReceiverBroadcast.Unsubscribe(rewardedRelay_);
    if (rewardedInterstitialRelay_ != 0) RewardedInterstitialLoader::rewardReceiverBroadcast.Unsubscribe(rewardedInterstitialRelay_);
    rewardedRelay_ = 0;
    rewardedInterstitialRelay_ = 0;
}

void AdHelper::Start() {
    if (instance.get() != this) return;
    // The text matches the operation name given in Describe, so a renaming has to change both.
    if (Show_Banner_OnStart) Invoke("ShowBanner", Banner_Delay_OnStart);
    if (Show_MREC_OnStart) Invoke("ShowMREC", MreMREC_Delay_OnStart);
    // The full-screen kinds wait inside their coroutines, on the same delay fields that the
    // WithDelay requests use.
    if (Show_Interstitial_OnStart) StartCoroutine(DelayInterstitial());
    if (Show_Rewarded_OnStart) StartCoroutine(DelayRewarded());
}

void AdHelper::ShowBanner() {
    BannerLoader* banner = LoaderOrWarn<BannerLoader>("banner");
    if (!banner) return;
    // Both values come from the facade's own fields, so this request undoes any place or size an
    // earlier one gave the loader.
    banner->Position = BannerPosition;
    banner->Size = sizeOfBanner;
    Reshow(*banner);
}

// Leaves the loader's Size alone, so the banner keeps the size of the last request that set one.
// BannerPosition is not changed either: a later ShowBanner goes back to it.
void AdHelper::ShowBannerWithNewPosition(BannerAnchor pos) {
    BannerLoader* banner = LoaderOrWarn<BannerLoader>("banner");
    if (!banner) return;
    banner->Position = pos;
    Reshow(*banner);
}

void AdHelper::ShowBannerWithNewPositionAndSize(BannerAnchor pos, BannerLoader::bannerSize size) {
    BannerLoader* banner = LoaderOrWarn<BannerLoader>("banner");
    if (!banner) return;
    banner->Position = pos;
    banner->Size = size;
    Reshow(*banner);
}

void AdHelper::ShowBannerWithNewPosition(const std::string& pos) {
    BannerLoader* banner = LoaderOrWarn<BannerLoader>("banner");
    if (!banner) return;
    MoveByCode(banner->Position, pos);
    Reshow(*banner);
}

// The first two steps of a re-show without the third. Position and Size stay in the loader for the
// next request.
void AdHelper::HideBanner() {
    BannerLoader* banner = LoaderOrWarn<BannerLoader>("banner");
    if (!banner) return;
    banner->DestroyAd();
    banner->onDisplay = false;
}

void AdHelper::ShowMREC() {
    MrecLoader* mrec = LoaderOrWarn<MrecLoader>("medium rectangle");
    if (!mrec) return;
    // The medium rectangle is given a place and no size.
    mrec->Position = MrecPosition;
    Reshow(*mrec);
}

void AdHelper::ShowMrecWithNewPosition(BannerAnchor pos) {
    MrecLoader* mrec = LoaderOrWarn<MrecLoader>("medium rectangle");
    if (!mrec) return;
    mrec->Position = pos;
    Reshow(*mrec);
}

void AdHelper::ShowMrecWithNewPosition(const std::string& pos) {
    MrecLoader* mrec = LoaderOrWarn<MrecLoader>("medium rectangle");
    if (!mrec) return;
    MoveByCode(mrec->Position, pos);
    Reshow(*mrec);
}

void AdHelper::HideMREC() {
    MrecLoader* mrec = LoaderOrWarn<MrecLoader>("medium rectangle");
    if (!mrec) return;
    mrec->DestroyAd();
    mrec->onDisplay = false;
}

void AdHelper::ShowInterstitial() {
    // The result of the show is dropped here, so the caller does not learn whether an ad appeared;
    // InterstitialReady can be asked beforehand.
    if (InterstitialLoader* loader = LoaderOrWarn<InterstitialLoader>("interstitial")) loader->ShowInterstitial();
}

// Reads the handle directly and not through LoaderOrWarn, so asking often logs no warnings. It
// answers for the normal interstitial alone, not for the three waterfall tiers.
bool AdHelper::InterstitialReady() const {
    const InterstitialLoader* loader = InterstitialLoader::instance.get();
    return loader && loader->AdReady();
}

// Each tier is looked up only once the one before it has failed, so warnings come just from the
// tiers reached. With no high loader, a medium one that is not ready and a low one that shows,
// there is one missing-loader warning and the normal loader is never asked.
void AdHelper::ShowInterstitialWaterfall() {
    if (ShowTier(LoaderOrWarn<InterstitialLoaderHigh>("high interstitial")) == 1) {
        Debug::Log("Interstitial High Shown");
    } else if (ShowTier(LoaderOrWarn<InterstitialLoaderMed>("medium interstitial")) == 1) {
        Debug::Log("Interstitial Med Shown");
    } else if (ShowTier(LoaderOrWarn<InterstitialLoaderLow>("low interstitial")) == 1) {
        Debug::Log("Interstitial Low Shown");
    } else if (ShowTier(LoaderOrWarn<InterstitialLoader>("interstitial")) == 1) {
        Debug::Log("Normal MEdiated Interstitial Shown");
    } else {
        Debug::Log("Interstitial Waterfall failed to show any AD");
    }
}

void AdHelper::ShowRewarded() {
    if (RewardedLoader* loader = LoaderOrWarn<RewardedLoader>("rewarded")) loader->ShowRewarded();
}

void AdHelper::ShowRewardedInterstitial() {
    if (auto* loader = LoaderOrWarn<RewardedInterstitialLoader>("rewarded interstitial")) loader->ShowRewardedInterstitialAd();
}

// Each call starts a wait of its own, so two calls within the delay lead to two show requests.
void AdHelper::ShowInterstitialWithDelay() { StartCoroutine(DelayInterstitial()); }

void AdHelper::ShowRewardedWithDelay() { StartCoroutine(DelayRewarded()); }

platform::Routine AdHelper::DelayInterstitial() {
    // The loader is looked up after the wait, so what counts is whether it exists then, not when
    // the delay began.
    co_await platform::WaitForSeconds{InterstitialDelay};
    ShowInterstitial();
}

platform::Routine AdHelper::DelayRewarded() {
    co_await platform::WaitForSeconds{RewardedDelay};
    ShowRewarded();
}

void AdHelper::OpenInspector() {
    // Closing the inspector needs no answer, whatever it reports.
    platform::ads::AdService::Of(world()).OpenAdInspector([](const std::optional<platform::ads::AdError>&) {});
}

void AdHelper::LoadAppOpenAd() {
    if (AppOpenLoader* loader = LoaderOrWarn<AppOpenLoader>("app-open")) loader->LoadAppOpenAd();
}

void AdHelper::ShowAppOpenAd() {
    if (AppOpenLoader* loader = LoaderOrWarn<AppOpenLoader>("app-open")) loader->ShowAppOpenAd();
}

void AdHelper::RewardRecivedListner() { RewardCompleted.Invoke(); }

template <class T>
void AdHelper::Describe(T& type) {
    // These texts are the names by which data and buttons reach the members.
    // ShowBannerWithNewPosition and ShowMrecWithNewPosition are overloaded, so the cast picks the
    // form that takes a position code.
    type.Field("Show_Banner_OnStart", &AdHelper::Show_Banner_OnStart)
        .Field("Show_MREC_OnStart", &AdHelper::Show_MREC_OnStart)
        .Field("Show_Interstitial_OnStart", &AdHelper::Show_Interstitial_OnStart)
        .Field("Show_Rewarded_OnStart", &AdHelper::Show_Rewarded_OnStart)
        .Field("Banner_Delay_OnStart", &AdHelper::Banner_Delay_OnStart)
        .Field("MreMREC_Delay_OnStart", &AdHelper::MreMREC_Delay_OnStart)
        .Field("InterstitialDelay", &AdHelper::InterstitialDelay)
        .Field("RewardedDelay", &AdHelper::RewardedDelay)
        .Field("BannerPosition", &AdHelper::BannerPosition)
        .Field("sizeOfBanner", &AdHelper::sizeOfBanner)
        .Field("MrecPosition", &AdHelper::MrecPosition)
        .Field("RewardCompleted", &AdHelper::RewardCompleted)
        .Operation("ShowBanner", &AdHelper::ShowBanner)
        .Operation("ShowBannerWithNewPosition", static_cast<void (AdHelper::*)(const std::string&)>(&AdHelper::ShowBannerWithNewPosition))
        .Operation("HideBanner", &AdHelper::HideBanner)
        .Operation("ShowMREC", &AdHelper::ShowMREC)
        .Operation("ShowMrecWithNewPosition", static_cast<void (AdHelper::*)(const std::string&)>(&AdHelper::ShowMrecWithNewPosition))
        .Operation("HideMREC", &AdHelper::HideMREC)
        .Operation("ShowInterstitial", &AdHelper::ShowInterstitial)
        .Operation("ShowRewarded", &AdHelper::ShowRewarded)
        .Operation("ShowRewardedInterstitial", &AdHelper::ShowRewardedInterstitial)
        .Operation("ShowInterstitialWithDelay", &AdHelper::ShowInterstitialWithDelay)
        .Operation("ShowRewardedWithDelay", &AdHelper::ShowRewardedWithDelay)
        .Operation("OpenInspector", &AdHelper::OpenInspector);
}

// Stands after Describe, whose template body is defined in this file and must be visible where it
// is used.
BRIM_REGISTER_TYPE(AdHelper);

} // namespace Velmora::Brimstall
