/*
 * Checks the pass's settings in one sweep and logs each problem it meets instead of stopping at
 * the first, so a single run shows the whole list. The verdict gathers in one flag that starts
 * true and can only be cleared. Two helpers judge a reward track and a currency, and their answers
 * are folded into that flag. Nothing in the pass is changed here, so the check can be repeated
 * after the data is edited.
 */
#include "seasonpass/pass/pass_data_check.h"

#include <algorithm>
#include <set>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "seasonpass/gems/simple_currency_system.h"
#include "seasonpass/pass/battle_pass_manager.h"
#include "seasonpass/views/after_pass_reward.h"
#include "seasonpass/views/pass_reward.h"

namespace Orrindale {

namespace {
// Names are compared only within the track passed in, so a free and a paid slot may share one. An
// empty track passes.
bool UniqueNames(const std::vector<platform::Handle<PassReward>>& track, const std::string& owner, const char* field) {
    bool usable = true;
    std::set<std::string> names;
    for (std::size_t i = 0; i < track.size(); ++i) {
        // The empty handle has to be caught first, since the next branch reads the slot's name.
        // That insert reports false for a name already in the set: with names A, B, A the slot at
        // index 2 is the one logged.
        if (!track[i]) {
            platform::Debug::LogError(owner + std::string(field) + "[" + std::to_string(i) + "] names no reward slot");
            usable = false;
        } else if (!names.insert(track[i]->gameObject().name()).second) {
            platform::Debug::LogError(owner + std::string(field) + "[" + std::to_string(i) + "] is named '" +
                                      track[i]->gameObject().name() + "' like an earlier slot: their claims would share a key");
            usable = false;
        }
    }
    return usable;
}

// A price or reward in a currency the wallet does not keep would take nothing or pay nothing.
bool KnownCurrency(const BattlePassManager& pass, const Currency& currency, const std::string& owner, const std::string& field) {
    // Without a wallet there is no list to compare with, so the currency passes.
    if (!pass.currencySystem) return true;
    const auto& kept = pass.currencySystem->currencies;
    // Only the name is matched; the amount held or asked plays no part.
    if (std::ranges::any_of(kept, [&currency](const Currency& held) { return held.name == currency.name; })) return true;
    platform::Debug::LogError(owner + field + " is in '" + currency.name + "', which the pass's wallet does not keep");
    return false;
}
} // namespace

bool CheckPassData(const BattlePassManager& pass) {
    const std::string owner = "BattlePassManager on '" + pass.gameObject().name() + "': ";
    bool usable = true;
    // Equal caps are allowed. A negative maxLevelPaid is caught here too, because maxLevelFree is
    // then either below 0 or above it.
    if (pass.maxLevelFree < 0 || pass.maxLevelFree > pass.maxLevelPaid) {
        platform::Debug::LogError(owner + "maxLevelFree " + std::to_string(pass.maxLevelFree) + " is not between 0 and maxLevelPaid " +
                                  std::to_string(pass.maxLevelPaid));
        usable = false;
    }
    // Levels count from 0, so a cap of 50 needs 51 entries. The max keeps a negative cap from
    // turning into a huge unsigned number: -3 gives 1.
    const auto levels = static_cast<std::size_t>(std::max(pass.maxLevelPaid, 0)) + 1;
    if (pass.xpToNextLevel.size() < levels) {
        platform::Debug::LogError(owner + "xpToNextLevel has " + std::to_string(pass.xpToNextLevel.size()) + " entries; levels 0 to " +
                                  std::to_string(pass.maxLevelPaid) + " need " + std::to_string(levels));
        usable = false;
    }
    // Bounded by both sizes: a short table, already logged above, is not read past its end, and
    // entries beyond the last level are ignored.
    for (std::size_t i = 0; i < pass.xpToNextLevel.size() && i < levels; ++i) {
        if (pass.xpToNextLevel[i] > 0) continue;
        platform::Debug::LogError(owner + "xpToNextLevel[" + std::to_string(i) + "] is " + std::to_string(pass.xpToNextLevel[i]) +
                                  "; a level needs at least 1 experience, so no experience raises level " + std::to_string(i));
        usable = false;
    }
    if (pass.passTierProgressBar.size() < levels) {
        platform::Debug::LogError(owner + "passTierProgressBar has " + std::to_string(pass.passTierProgressBar.size()) +
                                  " bars; levels 0 to " + std::to_string(pass.maxLevelPaid) + " need " + std::to_string(levels));
        usable = false;
    }
    if (pass.hasAfterPassRewards && pass.xpToExtraReward <= 0) {
        platform::Debug::LogError(owner + "xpToExtraReward is " + std::to_string(pass.xpToExtraReward) + "; it needs at least 1");
        usable = false;
    }
    if (pass.hasAfterPassRewards && (!pass.afterPassReward || pass.afterPassReward->rewardCurrencies.empty())) {
        platform::Debug::LogError(owner + "the after-pass track has no rewards to draw from");
        usable = false;
    }
    // With &= the call on the right runs even when the flag is already false, so later problems
    // still get logged; && would skip them.
    usable &= KnownCurrency(pass, pass.passCurrency, owner, "passCurrency");
    usable &= KnownCurrency(pass, pass.skipTierCurrency, owner, "skipTierCurrency");
    // These currencies are checked whenever the track object is set, even with hasAfterPassRewards
    // off.
    if (pass.afterPassReward) {
        const auto& rewards = pass.afterPassReward->rewardCurrencies;
        for (std::size_t i = 0; i < rewards.size(); ++i)
            usable &= KnownCurrency(pass, rewards[i], owner, "the after-pass rewardCurrencies[" + std::to_string(i) + "]");
    }
    usable &= UniqueNames(pass.freeRewardTiers, owner, "freeRewardTiers");
    usable &= UniqueNames(pass.paidRewardTiers, owner, "paidRewardTiers");
    return usable;
}

} // namespace Orrindale
