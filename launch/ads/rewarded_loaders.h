#pragma once

#include <string>

#include "launch/ads/full_screen_loader.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "store/seams/ad_requests.h"

namespace Velmora::Brimstall {

// The rewarded ad. Every earned reward raises rewardReceiverBroadcast once; its handlers tie
// themselves to their owners and end with them, so a gone owner's handler is dropped.
class RewardedLoader : public FullScreenLoader {
public:
    using RewardRecived = platform::Event<>;
    static inline platform::Handle<RewardedLoader> instance;
    // The store's seam hears the same broadcast.
    static inline RewardRecived& rewardReceiverBroadcast = IAdRequests::rewardReceiverBroadcast;

    std::string rewardedAdUnitId_Android = "YOUR_REWARDED_AD_UNIT_ID_FOR_ANDROID";
    std::string rewardedAdUnitId_iOS = "YOUR_REWARDED_AD_UNIT_ID_FOR_IOS";

    void Awake() override;
    void Start() override;
    void LoadRewardedAd() { LoadAd(); }
    // Nothing, and no log, when no ad is ready.
    void ShowRewarded();
    bool IsRewardedVideoAvailable() const { return AdReady(); }

    template <class T>
    static void Describe(T& type);

protected:
    const FullScreenLoaderProfile& profile() const override;
    const std::string& productionUnit() const override { return rewardedAdUnitId_Android; }
    void Request(const platform::ads::AdRequest& request, Completion completion) override;
};

class RewardedInterstitialLoader : public FullScreenLoader {
public:
    using RewardRecived = platform::Event<>;
    static inline platform::Handle<RewardedInterstitialLoader> instance;
    static inline RewardRecived rewardReceiverBroadcast;

    std::string rewardedIntertitialAdUnitId_Android = "YOUR_REWARDED_Interstitial_AD_UNIT_ID_FOR_ANDROID";
    std::string rewardedInterstitialAdUnitId_iOS = "YOUR_REWARDED_Interstitial_AD_UNIT_ID_FOR_IOS";

    void Awake() override;
    void Start() override;
    void LoadRewardedInterstitialAd() { LoadAd(); }
    void ShowRewardedInterstitialAd();
    bool IsRewardedInterstitialAvailable() const { return AdReady(); }

    template <class T>
    static void Describe(T& type);

protected:
    const FullScreenLoaderProfile& profile() const override;
    const std::string& productionUnit() const override { return rewardedIntertitialAdUnitId_Android; }
    void Request(const platform::ads::AdRequest& request, Completion completion) override;
};

} // namespace Velmora::Brimstall
