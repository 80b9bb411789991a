/*
 * Switches one reward slot between its locked, claimable and claimed looks by turning its child
 * objects on and off. The three state methods share the claimed flag: Claimed sets it, Locked
 * clears it, and Unlocked reads it to choose between the claim button and the claimed mark. Start
 * touches neither the flag nor the lock parts, so a caller has to pick the look.
 */
#include "seasonpass/views/pass_reward.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/render/sprite.h"
#include "platform/ui/text.h"

namespace Orrindale {

namespace {
// An unset part is skipped, so a slot built without a lock or claim parts still takes every state
// call.
void Show(const platform::Handle<platform::GameObject>& part, bool shown) {
    if (part) part->SetActive(shown);
}
} // namespace

void PassReward::Start() {
    if (textAmount) textAmount->text = std::to_string(itemAmount);
    Show(rewardHolder, !skipReward);
    // Without these the slot cannot show whether it can be claimed.
    if (!claimButton) platform::Debug::LogError(gameObject().name() + ": the reward slot has no claim button");
    if (!claimedIcon) platform::Debug::LogError(gameObject().name() + ": the reward slot has no claimed mark");
}

void PassReward::Unlocked() {
    // A claimed slot stays claimed when unlocked again: the button stays off and the mark comes
    // on.
    Show(claimButton, !claimed);
    Show(LockedBackground, false);
    Show(lockIcon, false);
    Show(claimedIcon, claimed);
}

void PassReward::Locked() {
    claimed = false;
    Show(claimButton, false);
    Show(lockIcon, true);
    Show(LockedBackground, true);
    Show(claimedIcon, false);
}

// The lock parts are left as they are, so a slot claimed while locked keeps its lock until
// Unlocked runs.
void PassReward::Claimed() {
    claimed = true;
    Show(claimButton, false);
    Show(claimedIcon, true);
}

template <class T>
void PassReward::Describe(T& type) {
    type.Field("passRewardType", &PassReward::passRewardType)
        .Field("rewardHolder", &PassReward::rewardHolder)
        .Field("passTierRewards", &PassReward::passTierRewards)
        .Field("Icon", &PassReward::Icon)
        .Field("itemAmount", &PassReward::itemAmount)
        .Field("textAmount", &PassReward::textAmount)
        .Field("claimButton", &PassReward::claimButton)
        .Field("LockedBackground", &PassReward::LockedBackground)
        .Field("lockIcon", &PassReward::lockIcon)
        .Field("claimedIcon", &PassReward::claimedIcon)
        .Field("claimed", &PassReward::claimed)
        .Field("skipReward", &PassReward::skipReward)
        .Operation("Unlocked", &PassReward::Unlocked)
        .Operation("Locked", &PassReward::Locked)
        .Operation("Claimed", &PassReward::Claimed)
        .Operation("UnlockEffects", &PassReward::UnlockEffects);
}

BRIM_REGISTER_TYPE(PassReward);

} // namespace Orrindale
