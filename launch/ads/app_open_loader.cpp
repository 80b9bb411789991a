/*
 * Loads and shows the app-open ad, both on request and when the app comes back to the foreground.
 * A return outside the first scene starts a coroutine that asks for an ad, waits two seconds and
 * shows whatever has arrived. Loading, the reload limiter and the held ad belong to the base
 * class, which takes its timing and log texts from the profile here and calls Request to reach the
 * ad service.
 */
#include "launch/ads/app_open_loader.h"

#include "launch/ads/single_loader.h"
#include "platform/ads/app_state.h"
#include "platform/ads/full_screen_ad.h"
#include "platform/ads/test_ad_units.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"

namespace Velmora::Brimstall {

namespace ads = platform::ads;

void AppOpenLoader::Awake() {
    // A loader that is turned away starts no limiter and hears no state changes, so one return to
    // the app is not answered twice.
    if (!MakeSingleLoader(*this)) return;
    StartLimiter();
    // Subscribed with this loader as the owner; once it is destroyed, state changes no longer
    // reach it.
    ads::AppStateEventNotifier::Subscribe(*this, [this](ads::AppState state) { OnAppStateChanged(state); });
}

void AppOpenLoader::Start() {
    // Checked again because a loader turned away in Awake may still get its Start.
    if (instance.get() == this) ChooseUnit();
}

void AppOpenLoader::OnAppStateChanged(ads::AppState state) {
    platform::Debug::Log(std::string("App State changed to : ") + ads::NameOf(state));
    const platform::Scene* scene = world().activeScene();
    // Build index 0 is the launch scene, where the launch asks for the ad itself. With no active
    // scene nothing is shown either.
    if (state == ads::AppState::Foreground && scene && scene->buildIndex() != 0) StartCoroutine(ShowAppOpenAdWithDelay());
}

// The load is only started, not awaited, so the two seconds are all the time it gets. An ad that
// takes three is missed, and the show logs that none is ready.
platform::Routine AppOpenLoader::ShowAppOpenAdWithDelay() {
    LoadAppOpenAd();
    co_await platform::WaitForSeconds{2};
    ShowAppOpenAd();
}

void AppOpenLoader::ShowAppOpenAd() {
    if (!AdReady()) {
        platform::Debug::LogError("App open ad is not ready yet.");
        return;
    }
    platform::Debug::Log("Showing app open ad.");
    // The cast is unchecked; it holds because Request only ever hands over ads loaded as
    // AppOpenAd.
    std::static_pointer_cast<ads::AppOpenAd>(heldAd())->Show();
}

// The values are matched to fields by position, so swapping two neighbouring texts or flags still
// compiles. The empty second value means no load happens unasked; 65 is the limiter period in
// seconds and 2 the reload cap.
const FullScreenLoaderProfile& AppOpenLoader::profile() const {
    static const FullScreenLoaderProfile p{ads::AdKind::AppOpen,
                                           std::nullopt,
                                           65,
                                           2,
                                           false,
                                           true,
                                           false,
                                           "AppOpenAd Reload count reset",
                                           "Loading the app open ad.",
                                           "app open ad failed to load an ad with error : ",
                                           "App open ad loaded with response : ",
                                           "App open ad paid {0} {1}.",
                                           "App open ad recorded an impression.",
                                           "App open ad was clicked.",
                                           "App open ad full screen content opened.",
                                           "App open ad full screen content closed.",
                                           "App open ad failed to open full screen content with error : "};
    return p;
}

void AppOpenLoader::Request(const ads::AdRequest& request, Completion completion) {
    // The completion is moved into the callback, which may run long after Request has returned. Ad
    // and error are passed on untouched, leaving the base class to tell success from failure.
    ads::AppOpenAd::Load(_adUnitId, request, [completion = std::move(completion)](std::shared_ptr<ads::AppOpenAd> ad,
                                                                                   const std::optional<ads::AdError>& error) {
        completion(std::move(ad), error);
    });
}

// The names given here are plain strings, so renaming a member does not rename its entry. The body
// sits in this source file, so only code here can instantiate it.
template <class T>
void AppOpenLoader::Describe(T& type) {
    type.Field("appOpenAdUnitId_Android", &AppOpenLoader::appOpenAdUnitId_Android)
        .Field("appOpenAdAdUnitId_iOS", &AppOpenLoader::appOpenAdAdUnitId_iOS)
        .Field("testAds", &AppOpenLoader::testAds)
        .Operation("ReloadLimiterReset", &AppOpenLoader::ReloadLimiterReset)
        .Operation("LoadAppOpenAd", &AppOpenLoader::LoadAppOpenAd)
        .Operation("ShowAppOpenAd", &AppOpenLoader::ShowAppOpenAd);
}

BRIM_REGISTER_TYPE(AppOpenLoader);

} // namespace Velmora::Brimstall
