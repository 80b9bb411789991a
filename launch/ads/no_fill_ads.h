#pragma once

#include "launch/ads/app_open_ads.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "store/seams/ad_requests.h"

namespace Velmora::Brimstall {

// The run's ad layer until the ad formats are built: every request goes to the local ad
// service, which has no ads to fill it, so each is logged and nothing is shown or rewarded.
// It survives scene loads; a copy in a later scene removes itself.
class NoFillAds : public platform::Component, public IAdRequests, public IAppOpenAds {
public:
    // Reads as none once it is gone.
    static inline platform::Handle<NoFillAds> instance;

    void ShowRewarded() override;
    void ShowInterstitial() override;
    bool InterstitialReady() const override { return false; }
    void ShowBannerWithNewPosition(BannerAnchor anchor) override;
    void LoadAppOpenAd() override;
    void ShowAppOpenAd() override;

    void Awake() override;

private:
    void Ask(const std::string& request);
};

} // namespace Velmora::Brimstall
