#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/ad_types.h"
#include "platform/core/event.h"

namespace platform::ads {

class AdService;

// A native ad: texts the game lays out itself. It counts an impression when the game says it
// is on screen.
class NativeAd : public std::enable_shared_from_this<NativeAd> {
public:
    using LoadCompletion = std::function<void(std::shared_ptr<NativeAd>, const std::optional<AdError>&)>;

    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCompletion completion);
    NativeAd(AdService& service, std::string responseInfo);

    Event<> OnAdImpressionRecorded;
    Event<> OnAdClicked;
    Event<AdValue> OnAdPaid;

    std::string headline = "Local test ad";
    std::string body = "An ad from the game's own ad service.";
    std::string callToAction = "Open";

    void RecordImpression();
    void Click();
    void Destroy() { destroyed_ = true; }
    bool destroyed() const { return destroyed_; }
    const std::string& GetResponseInfo() const { return responseInfo_; }

private:
    AdService& service_;
    std::string responseInfo_;
    bool destroyed_ = false;
    bool impressionRecorded_ = false;
};

} // namespace platform::ads
