/*
 * Loads native ads through the current ad service and queues their impression, payment and click
 * events on it. A queued event holds a shared pointer to its ad and checks again for destruction
 * when it runs, so an ad destroyed in between stays silent.
 */
#include "platform/ads/native_ad.h"

#include "platform/ads/ad_service.h"

namespace platform::ads {

void NativeAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCompletion completion) {
    AdService& service = AdService::Current();
    service.Load(AdKind::Native, adUnitId, request, [&service, completion = std::move(completion)](const LoadOutcome& outcome) {
        if (!completion) return;
        if (outcome.filled) completion(std::make_shared<NativeAd>(service, outcome.responseInfo), std::nullopt);
        else completion(nullptr, outcome.error);
    });
}

NativeAd::NativeAd(AdService& service, std::string responseInfo) : service_(service), responseInfo_(std::move(responseInfo)) {}

void NativeAd::RecordImpression() {
    if (destroyed_ || impressionRecorded_) return;
    // Set before posting, so repeated calls in the same frame still count one impression.
    impressionRecorded_ = true;
    const AdBehaviour& behaviour = service_.behaviour(AdKind::Native);
    // The price is copied now; later changes to the behaviour don't affect this impression.
    service_.Post(0, [self = shared_from_this(), value = AdValue{behaviour.paidMicros, behaviour.currencyCode}] {
        if (self->destroyed_) return;
        self->OnAdImpressionRecorded.Raise();
        self->OnAdPaid.Raise(value);
    });
}

void NativeAd::Click() {
    if (destroyed_) return;
    service_.Post(0, [self = shared_from_this()] {
        if (!self->destroyed_) self->OnAdClicked.Raise();
    });
}

} // namespace platform::ads
