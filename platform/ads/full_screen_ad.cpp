/*
 * Loads full-screen ads of four formats through one shared template and passes their showing and
 * destruction on to the ad service. A filled load creates the ad object, registers it with the
 * service and hands it to the caller; an unfilled one hands over a null ad and the error.
 */
#include "platform/ads/full_screen_ad.h"

#include "platform/ads/ad_service.h"

namespace platform::ads {

FullScreenAd::FullScreenAd(AdService& service, AdKind kind, std::string adUnitId, std::string responseInfo)
    : service_(service), kind_(kind), adUnitId_(std::move(adUnitId)), responseInfo_(std::move(responseInfo)) {}

void FullScreenAd::Destroy() {
    // A second call does nothing, so the service is told to forget the ad only once.
    if (destroyed_) return;
    destroyed_ = true;
    service_.Forget(*this);
}

void FullScreenAd::ShowWithReward(std::function<void(const Reward&)> onReward) {
    // The ad must be owned by a shared pointer, as loading makes it; otherwise shared_from_this
    // throws.
    service_.Show(shared_from_this(), std::move(onReward));
}

// Defined here and not in a header, so a format's Load that uses it has to be in this file too.
template <class Ad>
void FullScreenAd::LoadAs(AdKind kind, const std::string& adUnitId, const AdRequest& request, LoadCompletion<Ad> completion) {
    AdService& service = AdService::Current();
    service.Load(kind, adUnitId, request, [&service, kind, adUnitId, completion = std::move(completion)](const LoadOutcome& outcome) {
        if (!completion) return;
        if (!outcome.filled) {
            completion(nullptr, outcome.error);
            return;
        }
        auto ad = std::make_shared<Ad>(service, kind, adUnitId, outcome.responseInfo);
        // Registered before the completion runs, so the caller already finds it among the live
        // ads. The service keeps only a weak pointer: if the completion does not store the ad, it
        // is gone when the call returns.
        service.Keep(ad);
        completion(std::move(ad), std::nullopt);
    });
}

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCompletion<InterstitialAd> completion) {
    LoadAs<InterstitialAd>(AdKind::Interstitial, adUnitId, request, std::move(completion));
}

void AppOpenAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCompletion<AppOpenAd> completion) {
    LoadAs<AppOpenAd>(AdKind::AppOpen, adUnitId, request, std::move(completion));
}

void RewardedAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCompletion<RewardedAd> completion) {
    LoadAs<RewardedAd>(AdKind::Rewarded, adUnitId, request, std::move(completion));
}

void RewardedInterstitialAd::Load(const std::string& adUnitId, const AdRequest& request,
                                  LoadCompletion<RewardedInterstitialAd> completion) {
    LoadAs<RewardedInterstitialAd>(AdKind::RewardedInterstitial, adUnitId, request, std::move(completion));
}

} // namespace platform::ads
