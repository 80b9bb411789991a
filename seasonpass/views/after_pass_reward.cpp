/*
 * Shows or hides the cover over the claim button and registers the component's fields and
 * operations by name. The cover's active state is the lock itself: no separate flag is kept, and
 * neither method touches the claim button.
 */
#include "seasonpass/views/after_pass_reward.h"

#include "platform/core/type_builder.h"
#include "platform/render/sprite.h"

namespace Orrindale {

void AfterPassReward::UnlockAfterPassReward() {
    // Without a cover assigned, locking and unlocking both do nothing.
    if (lockedButton) lockedButton->SetActive(false);
}

void AfterPassReward::LockedAfterPassReward() {
    if (lockedButton) lockedButton->SetActive(true);
}

template <class T>
void AfterPassReward::Describe(T& type) {
    type.Field("rewardCurrencies", &AfterPassReward::rewardCurrencies)
        .Field("buttonClaim", &AfterPassReward::buttonClaim)
        .Field("lockedButton", &AfterPassReward::lockedButton)
        .Operation("UnlockAfterPassReward", &AfterPassReward::UnlockAfterPassReward)
        .Operation("LockedAfterPassReward", &AfterPassReward::LockedAfterPassReward)
        .Operation("ClaimAfterPassRewardEffects", &AfterPassReward::ClaimAfterPassRewardEffects);
}

BRIM_REGISTER_TYPE(AfterPassReward);

} // namespace Orrindale
