#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "seasonpass/gems/currency.h"

namespace Orrindale {

// The reward past the last level: a cover blocks its claim button until the extra level is
// reached.
class AfterPassReward : public platform::Component {
public:
    // The possible rewards; a claim pays one drawn at random (the pass manager draws it).
    std::vector<Currency> rewardCurrencies;
    // Bound in the scene to the pass's ClaimAfterPassReward; the cover is what blocks it.
    platform::Handle<platform::GameObject> buttonClaim;
    platform::Handle<platform::GameObject> lockedButton;

    void UnlockAfterPassReward();
    void LockedAfterPassReward();
    // A hook for a button or an animation to bind to.
    void ClaimAfterPassRewardEffects() {}

    template <class T>
    static void Describe(T& type);
};

} // namespace Orrindale
