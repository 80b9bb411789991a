#include "launch/ads/full_screen_loader.h"

#include "platform/ads/ad_service.h"
#include "platform/ads/full_screen_ad.h"
#include "platform/ads/test_ad_units.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/text/format.h"

namespace Velmora::Brimstall {

using platform::Debug;
namespace ads = platform::ads;

// An ad left on screen by a loader gone is not worth a player stuck for good.
void FullScreenLoader::OnDestroy() { coveredPlayer_.Release(); }

void FullScreenLoader::ReloadLimiterReset() {
    reloadcount = 0;
    Debug::Log(profile().limiterReset);
}

bool FullScreenLoader::AdReady() const { return held_ && held_->CanShowAd(); }

void FullScreenLoader::ChooseUnit() {
    _adUnitId = testAds ? ads::TestAdUnits::Get().For(profile().kind) : productionUnit();
}

void FullScreenLoader::StartFirstLoad() {
    if (profile().firstLoadDelay) StartCoroutine(FirstLoad(*profile().firstLoadDelay));
}

void FullScreenLoader::StartLimiter() {
    InvokeRepeating("ReloadLimiterReset", profile().limiterPeriod, profile().limiterPeriod);
}

platform::Routine FullScreenLoader::FirstLoad(float delay) {
    co_await platform::WaitForSeconds{delay};
    LoadAd();
}

bool FullScreenLoader::HeldOnScreen() const {
    return held_ && ads::AdService::Current().adOnScreen() == held_.get();
}

void FullScreenLoader::LoadAd() {
    // The ad on screen keeps its overlay and its reward; its close loads the next.
    if (HeldOnScreen()) return;
    if (held_) {
        held_->Destroy();
        held_.reset();
    }
    Debug::Log(profile().loading);
    ads::AdRequest request;
    if (profile().keywordRequest) request.keywords.push_back(kAdContentKeyword);
    Request(request, [self = platform::Handle<FullScreenLoader>(this)](std::shared_ptr<ads::FullScreenAd> ad,
                                                                      const std::optional<ads::AdError>& error) {
        FullScreenLoader* loader = self.get();
        if (!loader) {
            if (ad) ad->Destroy();
            return;
        }
        if (!ad || error) {
            Debug::LogError(std::string(loader->profile().loadFailed) + (error ? error->GetMessage() : ""));
            return;
        }
        Debug::Log(loader->profile().loaded + ad->GetResponseInfo());
        loader->Hold(std::move(ad));
    });
}

void FullScreenLoader::Hold(std::shared_ptr<ads::FullScreenAd> ad) {
    // A load that comes back while the held ad is on screen is not needed: the close loads anew.
    if (HeldOnScreen()) {
        ad->Destroy();
        return;
    }
    // A newer load overtook an earlier one that also came back: keep only the newest.
    if (held_) held_->Destroy();
    held_ = std::move(ad);
    const FullScreenLoaderProfile& p = profile();
    held_->OnAdPaid.Subscribe(*this, [&p](ads::AdValue value) { Debug::Log(platform::Format(p.paid, value.value, value.currencyCode)); });
    held_->OnAdImpressionRecorded.Subscribe(*this, [&p] { Debug::Log(p.impression); });
    held_->OnAdClicked.Subscribe(*this, [&p] { Debug::Log(p.clicked); });
    held_->OnAdFullScreenContentOpened.Subscribe(*this, [this, &p] {
        coveredPlayer_.Take();
        Debug::Log(p.opened);
    });
    held_->OnAdFullScreenContentClosed.Subscribe(*this, [this] { OnClosed(); });
    held_->OnAdFullScreenContentFailed.Subscribe(*this, [this](ads::AdError error) { OnFailedToOpen(error); });
}

void FullScreenLoader::OnClosed() {
    coveredPlayer_.Release();
    // A close never counts against the limiter.
    if (profile().reloadBeforeCloseLog) LoadAd();
    Debug::Log(profile().closed);
    if (!profile().reloadBeforeCloseLog) LoadAd();
}

void FullScreenLoader::OnFailedToOpen(const ads::AdError& error) {
    coveredPlayer_.Release();
    const bool reload = reloadcount <= profile().cap;
    if (reload && profile().reloadBeforeFailLog) {
        LoadAd();
        ++reloadcount;
    }
    Debug::LogError(profile().failedToOpen + error.GetMessage());
    if (reload && !profile().reloadBeforeFailLog) {
        LoadAd();
        ++reloadcount;
    }
}

} // namespace Velmora::Brimstall
