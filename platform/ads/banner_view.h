#pragma once

#include <memory>
#include <string>

#include "platform/ads/ad_size.h"
#include "platform/ads/ad_types.h"
#include "platform/core/event.h"

namespace platform::ads {

class AdService;

// A banner's place on screen, numbered as the ad layer numbers it.
enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

// A banner or medium-rectangle view: a strip at its place on screen once it has loaded an ad,
// until it is destroyed. Events come on the main loop and stop once it is destroyed. The
// service keeps every view of the run, the destroyed ones too, for tests to read.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    static std::shared_ptr<BannerView> Create(std::string adUnitId, AdSize size, AdPosition position);
    BannerView(AdService& service, std::string adUnitId, AdSize size, AdPosition position);
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    Event<> OnBannerAdLoaded;
    Event<AdError> OnBannerAdLoadFailed;
    Event<AdValue> OnAdPaid;
    Event<> OnAdImpressionRecorded;
    Event<> OnAdClicked;
    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;

    void LoadAd(const AdRequest& request);
    void Destroy();
    // The player taps the strip.
    void Click();

    const std::string& GetResponseInfo() const { return responseInfo_; }
    const std::string& adUnitId() const { return adUnitId_; }
    const AdSize& size() const { return size_; }
    AdPosition position() const { return position_; }
    AdKind kind() const { return size_.type == AdSize::Type::MediumRectangle ? AdKind::MediumRectangle : AdKind::Banner; }
    int loadCount() const { return loadCount_; }
    bool loaded() const { return loaded_; }
    bool destroyed() const { return destroyed_; }
    int id() const { return id_; }

private:
    template <class... Args>
    void Raise(Event<Args...>& event, Args... args) {
        if (!destroyed_) event.Raise(args...);
    }

    AdService& service_;
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    std::string responseInfo_;
    int loadCount_ = 0;
    bool loaded_ = false;
    bool destroyed_ = false;
    int id_;
};

} // namespace platform::ads
