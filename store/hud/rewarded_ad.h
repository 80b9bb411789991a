#pragma once

#include <functional>

#include "platform/core/object.h"

namespace Velmora::Brimstall {

// A rewarded ad pays the one who asked for it. Every ask takes over from the one before,
// whoever made it, and an earned reward runs the asker's action once; the claim ends with its
// owner. The store's buttons ask through this rather than listening to every reward.
class RewardedAd {
public:
    static void Request(const platform::Object& owner, std::function<void()> onReward);
    // Drops the owner's claim, if the last ask was its own.
    static void Withdraw(const platform::Object& owner);
};

} // namespace Velmora::Brimstall
