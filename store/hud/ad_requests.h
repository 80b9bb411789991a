#pragma once

#include <type_traits>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace Velmora::Brimstall {

// Banner positions as the ad layer numbers them.
enum class BannerAnchor { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

// What the store asks of the ad layer. The ad layer is built above the store, so it registers
// itself here; while none is registered (or it is gone) every request does nothing.
class IAdRequests {
public:
    virtual ~IAdRequests() = default;

    // Does nothing when no ad is ready.
    virtual void ShowRewarded() = 0;
    virtual void ShowInterstitial() = 0;
    // Whether ShowInterstitial would show one now.
    virtual bool InterstitialReady() const = 0;
    virtual void ShowBannerWithNewPosition(BannerAnchor anchor) = 0;

    // Raised on the main thread once per earned reward of any rewarded ad; listeners tie
    // themselves to their owner and end with it.
    static inline platform::Event<> rewardReceiverBroadcast;

    static IAdRequests* instance() { return dynamic_cast<IAdRequests*>(registered_.get()); }
    template <class T>
        requires std::is_base_of_v<platform::Component, T> && std::is_base_of_v<IAdRequests, T>
    static void Register(T& ads) {
        registered_ = &ads;
    }

private:
    static inline platform::Handle<platform::Component> registered_;
};

} // namespace Velmora::Brimstall
