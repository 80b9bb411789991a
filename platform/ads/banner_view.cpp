/*
 * Loads a banner through the ad service, puts its strip on the overlay once filled and reports
 * each stage as an event. The callbacks hold a shared pointer to the view, so it outlives its
 * pending work, and the destroyed flag silences whatever arrives late.
 */
#include "platform/ads/banner_view.h"

#include "platform/ads/ad_service.h"

namespace platform::ads {

std::shared_ptr<BannerView> BannerView::Create(std::string adUnitId, AdSize size, AdPosition position) {
    AdService& service = AdService::Current();
    auto view = std::make_shared<BannerView>(service, std::move(adUnitId), size, position);
    service.Keep(view);
    return view;
}

BannerView::BannerView(AdService& service, std::string adUnitId, AdSize size, AdPosition position)
    : service_(service), adUnitId_(std::move(adUnitId)), size_(size), position_(position), id_(service.NextViewId()) {}

void BannerView::LoadAd(const AdRequest& request) {
    if (destroyed_) return;
    ++loadCount_;
    service_.Load(kind(), adUnitId_, request, [self = shared_from_this()](const LoadOutcome& outcome) {
        if (self->destroyed_) return;
        // A failed reload leaves an earlier ad's strip and loaded state as they were.
        if (!outcome.filled) {
            self->Raise(self->OnBannerAdLoadFailed, outcome.error.value_or(AdError{kNoFill, "No fill."}));
            return;
        }
        self->responseInfo_ = outcome.responseInfo;
        // State and strip are set before the event, so a listener that destroys the view also
        // takes the strip down.
        self->loaded_ = true;
        self->service_.overlay().ShowStrip(*self);
        self->Raise(self->OnBannerAdLoaded);
        const AdBehaviour& behaviour = self->service_.behaviour(self->kind());
        // The paid value is copied now; later changes to the behaviour do not alter it.
        self->service_.Post(0, [self, value = AdValue{behaviour.paidMicros, behaviour.currencyCode}] {
            self->Raise(self->OnAdImpressionRecorded);
            self->Raise(self->OnAdPaid, value);
        });
    });
}

void BannerView::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    loaded_ = false;
    service_.overlay().HideStrip(*this);
}

void BannerView::Click() {
    // Destroying clears the loaded flag, so this also ignores taps on a destroyed view.
    if (!loaded_) return;
    service_.Post(0, [self = shared_from_this()] { self->Raise(self->OnAdClicked); });
}

} // namespace platform::ads
