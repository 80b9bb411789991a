/*
 * Answers ad requests by recording them with the ad service and logging that there is nothing to
 * show. Awake makes the first object the kept one and lets it fill the seams nobody holds yet;
 * from then on callers reach it through those seams.
 */
#include "launch/ads/no_fill_ads.h"

#include <string>

#include "platform/ads/ad_service.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"

namespace Velmora::Brimstall {

BRIM_REGISTER_TYPE(NoFillAds);

namespace {
std::string NameOf(BannerAnchor anchor) {
    switch (anchor) {
        case BannerAnchor::Top: return "Top";
        case BannerAnchor::Bottom: return "Bottom";
        case BannerAnchor::TopLeft: return "TopLeft";
        case BannerAnchor::TopRight: return "TopRight";
        case BannerAnchor::BottomLeft: return "BottomLeft";
        case BannerAnchor::BottomRight: return "BottomRight";
        case BannerAnchor::Center: return "Center";
    }
    // Reached for a number without a name: 9 gives "position 9", which keeps an odd request
    // readable in the log.
    return "position " + std::to_string(static_cast<int>(anchor));
}
} // namespace

void NoFillAds::Awake() {
    if (instance && instance.get() != this) {
        // Leaves before the registrations below, so a copy never takes a seam from the kept
        // object.
        world().Destroy(&gameObject());
        return;
    }
    instance = this;
    // A stand-in already serving a seam keeps it.
    if (!IAdRequests::instance()) IAdRequests::Register(*this);
    // Each seam is checked by itself, so another layer may hold one while this object serves the
    // other.
    if (!IAppOpenAds::instance()) IAppOpenAds::Register(*this);
    world().DontDestroyOnLoad(gameObject());
}

void NoFillAds::ShowRewarded() {
    Ask("rewarded ad");
    platform::Debug::Log("No rewarded ad is ready");
}

void NoFillAds::ShowInterstitial() {
    Ask("interstitial ad");
    platform::Debug::Log("No interstitial ad is ready");
}

void NoFillAds::ShowBannerWithNewPosition(BannerAnchor anchor) {
    const std::string where = NameOf(anchor);
    Ask("banner ad at " + where);
    platform::Debug::Log("No banner ad to show at " + where + ": no fill");
}

void NoFillAds::LoadAppOpenAd() {
    Ask("app-open ad load");
    platform::Debug::Log("App-open ad requested: no fill");
}

void NoFillAds::ShowAppOpenAd() {
    Ask("app-open ad show");
    platform::Debug::Log("No app-open ad to show");
}

// The local service never has an ad to give, so asking is all a request does.
void NoFillAds::Ask(const std::string& request) { platform::ads::AdService::Of(world()).Record(request); }

} // namespace Velmora::Brimstall
