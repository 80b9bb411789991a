/*
 * Keeps at most one pending reward claim, in a static shared by all askers. Request replaces the
 * old claim and subscribes before showing the ad; the reward, or the owner's Withdraw, then drops
 * it.
 */
#include "store/hud/rewarded_ad.h"

#include <memory>

#include "store/seams/ad_requests.h"

namespace Velmora::Brimstall {

namespace {
struct Claim {
    platform::EventToken token = 0;
    std::weak_ptr<platform::Lifeline> owner;
};

Claim& Current() {
    static Claim claim;
    return claim;
}

bool Holds(const platform::Object& owner) {
    const Claim& claim = Current();
    return claim.token != 0 && claim.owner.lock() == owner.lifeline();
}

void Drop() {
    Claim& claim = Current();
    if (claim.token != 0) IAdRequests::rewardReceiverBroadcast.Unsubscribe(claim.token);
    claim = {};
}
} // namespace

void RewardedAd::Request(const platform::Object& owner, std::function<void()> onReward) {
    Drop();
    Claim& claim = Current();
    claim.owner = owner.lifeline();
    // Listening before asking: an ad layer may pay out inside the ask.
    claim.token = IAdRequests::rewardReceiverBroadcast.Subscribe(owner, [action = std::move(onReward)] {
        // Dropped before the action runs, so an action that requests another ad keeps its new
        // claim.
        Drop();
        if (action) action();
    });
    if (IAdRequests* ads = IAdRequests::instance()) ads->ShowRewarded();
}

void RewardedAd::Withdraw(const platform::Object& owner) {
    if (Holds(owner)) Drop();
}

} // namespace Velmora::Brimstall
