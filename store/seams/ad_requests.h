#pragma once

#include "platform/core/event.h"
#include "store/seams/seam.h"

namespace Velmora::Brimstall {

// Banner positions as the ad layer numbers them.
enum class BannerAnchor { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

// What the store asks of the ad layer; without one every request does nothing.
class IAdRequests : public Seam<IAdRequests> {
public:
    virtual ~IAdRequests() = default;

    // Does nothing when no ad is ready.
    virtual void ShowRewarded() = 0;
    virtual void ShowInterstitial() = 0;
    // Whether ShowInterstitial would show one now.
    virtual bool InterstitialReady() const = 0;
    virtual void ShowBannerWithNewPosition(BannerAnchor anchor) = 0;

    // Raised on the main thread once per reward earned from the rewarded ad; listeners tie
    // themselves to their owner and end with it.
    static inline platform::Event<> rewardReceiverBroadcast;
};

} // namespace Velmora::Brimstall
