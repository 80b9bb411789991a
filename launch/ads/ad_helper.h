#pragma once

#include <optional>
#include <string>

#include "launch/ads/app_open_ads.h"
#include "launch/ads/banner_loader.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/ui/ui_event.h"
#include "store/seams/ad_requests.h"

namespace Velmora::Brimstall {

// The one place scenes and buttons ask for ads: banners and medium rectangles at a position
// (each ask re-creates the view), the full-screen ads by way of their loaders, an interstitial
// waterfall over the three tiers, and one event for the rewards of both rewarded kinds. It is
// the store's and the launch's ad layer. It survives scene loads; a copy in a later scene
// removes itself before it listens to anything, so a reward is never relayed twice.
class AdHelper : public platform::Component, public IAdRequests, public IAppOpenAds {
public:
    static inline platform::Handle<AdHelper> instance;

    bool Show_Banner_OnStart = false;
    bool Show_MREC_OnStart = false;
    bool Show_Interstitial_OnStart = false;
    bool Show_Rewarded_OnStart = false;
    float Banner_Delay_OnStart = 1;
    float MreMREC_Delay_OnStart = 1;
    float InterstitialDelay = 0.06f;
    float RewardedDelay = 0;
    BannerAnchor BannerPosition = BannerAnchor::Top;
    BannerLoader::bannerSize sizeOfBanner = BannerLoader::bannerSize::Standard;
    BannerAnchor MrecPosition = BannerAnchor::Top;
    // Raised once for every reward earned from either rewarded loader.
    platform::UiEvent<> RewardCompleted;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void ShowBanner();
    void ShowBannerWithNewPosition(BannerAnchor pos) override;
    void ShowBannerWithNewPositionAndSize(BannerAnchor pos, BannerLoader::bannerSize size);
    // By position code ("t", "b", "tl", "tr", "bl", "br", "c"); another code keeps the position.
    void ShowBannerWithNewPosition(const std::string& pos);
    void HideBanner();

    void ShowMREC();
    void ShowMrecWithNewPosition(BannerAnchor pos);
    void ShowMrecWithNewPosition(const std::string& pos);
    void HideMREC();

    void ShowInterstitial() override;
    bool InterstitialReady() const override;
    // Tries the tiers from high to low, then the interstitial the game shows; the first that
    // starts a show wins.
    static void ShowInterstitialWaterfall();
    void ShowRewarded() override;
    void ShowRewardedInterstitial();
    void ShowInterstitialWithDelay();
    void ShowRewardedWithDelay();
    void OpenInspector();

    void LoadAppOpenAd() override;
    void ShowAppOpenAd() override;

    template <class T>
    static void Describe(T& type);

private:
    void RewardRecivedListner();
    platform::Routine DelayInterstitial();
    platform::Routine DelayRewarded();

    // Zero while not listening.
    platform::EventToken rewardedRelay_ = 0;
    platform::EventToken rewardedInterstitialRelay_ = 0;
};

// The screen position a banner code names, none for a code that names none.
std::optional<BannerAnchor> BannerAnchorOfCode(const std::string& code);

} // namespace Velmora::Brimstall
