/*
 * Fits the shared full-screen loader to interstitial ads by giving it log lines, a request and a
 * show. The creation step settles which object of a class is kept, and the start step of that
 * object chooses the unit, then starts the first load and the limiter. A finished load returns
 * through the completion to the shared loader, which holds the ad until ShowInterstitial finds it
 * ready. The four concrete classes run the same code and differ in the profile they return.
 */
#include "launch/ads/interstitial_loaders.h"

#include "launch/ads/single_loader.h"
#include "platform/ads/full_screen_ad.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"

namespace Velmora::Brimstall {

namespace ads = platform::ads;

namespace {
// The values are matched to the profile's fields by order alone, and swapped flags would still
// compile. The three false values mean no request keyword, and a log line before the reload both
// on close and on a failed show.
FullScreenLoaderProfile InterstitialProfile(float period, int cap, const char* limiterReset) {
    return {ads::AdKind::Interstitial,
            0.05f,
            period,
            cap,
            false,
            false,
            false,
            limiterReset,
            "Loading the interstitial ad.",
            "interstitial ad failed to load an ad with error : ",
            "Interstitial ad loaded with response : ",
            "Interstitial ad paid {0} {1}.",
            "Interstitial ad recorded an impression.",
            "Interstitial ad was clicked.",
            "Interstitial ad full screen content opened.",
            "Interstitial ad full screen content closed.",
            "Interstitial ad failed to open full screen content with error : "};
}
} // namespace

void InterstitialLoaderBase::Start() {
    // A copy removed in its creation step loads nothing.
    if (!IsKept()) return;
    // The unit comes first because Request reads it when the first load runs, 0.05 seconds later.
    ChooseUnit();
    StartFirstLoad();
    StartLimiter();
}

int InterstitialLoaderBase::ShowInterstitial() {
    if (!AdReady()) {
        platform::Debug::LogError("Interstitial ad is not ready yet.");
        return 0;
    }
    platform::Debug::Log("Showing interstitial ad.");
    // The cast holds because the held ad can only come from this class's Request, which loads
    // interstitial ads.
    std::static_pointer_cast<ads::InterstitialAd>(heldAd())->Show();
    return 1;
}

void InterstitialLoaderBase::Request(const ads::AdRequest& request, Completion completion) {
    // Both values are passed on untouched, an empty ad included; the shared loader decides what
    // counts as a failure.
    ads::InterstitialAd::Load(_adUnitId, request, [completion = std::move(completion)](std::shared_ptr<ads::InterstitialAd> ad,
                                                                                        const std::optional<ads::AdError>& error) {
        completion(std::move(ad), error);
    });
}

template <class T>
void InterstitialLoaderBase::DescribeFields(T& type) {
    type.Field("interstitialAdUnitId_Android", &InterstitialLoaderBase::interstitialAdUnitId_Android)
        .Field("interstitialAdUnitId_iOS", &InterstitialLoaderBase::interstitialAdUnitId_iOS)
        .Field("testAds", &InterstitialLoaderBase::testAds)
        .Operation("ReloadLimiterReset", &InterstitialLoaderBase::ReloadLimiterReset)
        .Operation("LoadInterstitialAd", &InterstitialLoaderBase::LoadInterstitialAd);
}

void InterstitialLoader::Awake() { MakeSingleLoader(*this); }
void InterstitialLoaderHigh::Awake() { MakeSingleLoader(*this); }
void InterstitialLoaderMed::Awake() { MakeSingleLoader(*this); }
void InterstitialLoaderLow::Awake() { MakeSingleLoader(*this); }

const FullScreenLoaderProfile& InterstitialLoader::profile() const {
    // Built on the first call and kept until the program ends, which the held ad's handlers rely
    // on, as they keep a reference to it.
    static const FullScreenLoaderProfile p = InterstitialProfile(50, 5, "Interstitial Reload count reset");
    return p;
}
const FullScreenLoaderProfile& InterstitialLoaderHigh::profile() const {
    // The cap is compared with "at most", so 2 allows three reloads after failed shows, at counts
    // 0, 1 and 2; the fourth failure waits for the reset.
    static const FullScreenLoaderProfile p = InterstitialProfile(53, 2, "Interstitial High Reload count reset");
    return p;
}
const FullScreenLoaderProfile& InterstitialLoaderMed::profile() const {
    static const FullScreenLoaderProfile p = InterstitialProfile(54, 2, "Interstitial Medium Reload count reset");
    return p;
}
const FullScreenLoaderProfile& InterstitialLoaderLow::profile() const {
    static const FullScreenLoaderProfile p = InterstitialProfile(51, 4, "Interstitial Low Reload count reset");
    return p;
}

template <class T>
void InterstitialLoader::Describe(T& type) {
    DescribeFields(type);
}
template <class T>
void InterstitialLoaderHigh::Describe(T& type) {
    DescribeFields(type);
}
template <class T>
void InterstitialLoaderMed::Describe(T& type) {
    DescribeFields(type);
}
template <class T>
void InterstitialLoaderLow::Describe(T& type) {
    DescribeFields(type);
}

BRIM_REGISTER_TYPE(InterstitialLoader);
BRIM_REGISTER_TYPE(InterstitialLoaderHigh);
BRIM_REGISTER_TYPE(InterstitialLoaderMed);
BRIM_REGISTER_TYPE(InterstitialLoaderLow);

} // namespace Velmora::Brimstall
