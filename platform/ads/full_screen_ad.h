#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/ad_types.h"
#include "platform/core/event.h"

namespace platform::ads {

class AdService;

// A loaded full-screen ad of any kind. Its events come on the main loop, in a frame after what
// caused them, and stop once it is destroyed; it may be destroyed from inside its own events.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    FullScreenAd(AdService& service, AdKind kind, std::string adUnitId, std::string responseInfo);
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;
    virtual ~FullScreenAd() = default;

    Event<AdValue> OnAdPaid;
    Event<> OnAdImpressionRecorded;
    Event<> OnAdClicked;
    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;
    Event<AdError> OnAdFullScreenContentFailed;

    // Loaded, not destroyed and not shown yet: an ad shows once.
    bool CanShowAd() const { return !destroyed_ && !shown_; }
    void Destroy();
    bool destroyed() const { return destroyed_; }
    const std::string& GetResponseInfo() const { return responseInfo_; }
    AdKind kind() const { return kind_; }
    const std::string& adUnitId() const { return adUnitId_; }

    // The service's side: raises one of this ad's events unless it was destroyed since.
    template <class... Args>
    void Raise(Event<Args...>& event, Args... args) {
        if (!destroyed_) event.Raise(args...);
    }
    void MarkShown() { shown_ = true; }
    bool shown() const { return shown_; }

protected:
    void ShowWithReward(std::function<void(const Reward&)> onReward);

    template <class Ad>
    using LoadCompletion = std::function<void(std::shared_ptr<Ad>, const std::optional<AdError>&)>;
    template <class Ad>
    static void LoadAs(AdKind kind, const std::string& adUnitId, const AdRequest& request, LoadCompletion<Ad> completion);

private:
    AdService& service_;
    AdKind kind_;
    std::string adUnitId_;
    std::string responseInfo_;
    bool destroyed_ = false;
    bool shown_ = false;
};

class InterstitialAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCompletion<InterstitialAd> completion);
    void Show() { ShowWithReward(nullptr); }
};

class AppOpenAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCompletion<AppOpenAd> completion);
    void Show() { ShowWithReward(nullptr); }
};

class RewardedAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCompletion<RewardedAd> completion);
    // The completion runs once the reward is earned; an ad closed early earns none.
    void Show(std::function<void(const Reward&)> onReward) { ShowWithReward(std::move(onReward)); }
};

class RewardedInterstitialAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    static void Load(const std::string& adUnitId, const AdRequest& request,
                     LoadCompletion<RewardedInterstitialAd> completion);
    void Show(std::function<void(const Reward&)> onReward) { ShowWithReward(std::move(onReward)); }
};

} // namespace platform::ads
