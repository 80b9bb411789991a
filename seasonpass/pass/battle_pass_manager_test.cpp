/*
 * Checks the pass through a small one built in a headless world, with stored progress written
 * before the manager wakes. Each test picks a starting level, experience and bought flag, calls
 * the public operations, then looks at the members, the views, the wallet and the encrypted store.
 * Reading the store with a default that cannot be a real value, such as -1, tells a saved number
 * from a key that was never written.
 */
#include "seasonpass/pass/battle_pass_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/services/preferences.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "seasonpass/gems/simple_currency_system.h"
#include "seasonpass/securestore/encryption_manager.h"
#include "seasonpass/views/after_pass_reward.h"
#include "seasonpass/views/pass_reward.h"
#include "seasonpass/views/pass_tier_progress_bar.h"
#include "seasonpass/views/reward_pop_up.h"
#include "seasonpass/testing/gems.h"

namespace Orrindale {
namespace {

using testing::Gems;

using platform::GameObject;

// Stored progress the pass starts from.
struct Progress {
    int level = 0;
    int xp = 0;
    bool paid = false;
    int extraLevel = 0;
};

// A pass of five levels (0 to 4), every step 100, the free track capped at level 2, built in
// code with its slots, bars, after-pass view, popup and wallet.
struct PassRig {
    platform::testing::HeadlessWorld world;
    GameObject* root = nullptr;
    SimpleCurrencySystem* wallet = nullptr;
    BattlePassManager* pass = nullptr;
    std::vector<PassReward*> free, paid;
    std::vector<PassTierProgressBar*> bars;
    AfterPassReward* after = nullptr;
    RewardPopUp* popup = nullptr;
    platform::Text* xpText = nullptr;

    // The order is the point here: the store is filled first, the objects are built while the root
    // is inactive, setUp adjusts them, and only then does the manager wake and load.
    explicit PassRig(Progress stored = {}, const std::function<void(BattlePassManager&)>& setUp = {}) {
        world.UseData();
        EncryptionManager::SaveInt("currentLevel", stored.level);
        // Follows from the level, as AddXP keeps it below the last level. The total is not stored,
        // so a test can tell whether anything was saved by looking for its key.
        EncryptionManager::SaveInt("nextLevel", stored.level + 1);
        EncryptionManager::SaveInt("currentXP", stored.xp);
        EncryptionManager::SaveInt("extraLevel", stored.extraLevel);
        EncryptionManager::SaveInt("_paidVersion", stored.paid ? 1 : 0);
        root = world.Create("Pass");
        // Held inactive so that Awake checks the finished data, including what setUp changed, and
        // binds buttons that already exist.
        root->SetActive(false);
        wallet = root->AddComponent<SimpleCurrencySystem>();
        // The wallet starts empty, so a test that buys something must first set the gems it needs.
        wallet->currencies = {Gems(0)};
        pass = root->AddComponent<BattlePassManager>();
        pass->currencySystem = wallet;
        pass->xpToNextLevel = {100, 100, 100, 100, 100};
        pass->maxLevelFree = 2;
        pass->maxLevelPaid = 4;
        pass->canSkipTier = true;
        pass->passCurrency = Gems(100);
        pass->skipTierCurrency = Gems(10);
        // Slots and bars share the index of their level, 0 to 4, which is how the manager pairs
        // them.
        for (int i = 0; i <= 4; ++i) {
            free.push_back(&Slot("Free " + std::to_string(i)));
            paid.push_back(&Slot("Paid " + std::to_string(i)));
            bars.push_back(&Bar(i));
            pass->freeRewardTiers.emplace_back(free.back());
            pass->paidRewardTiers.emplace_back(paid.back());
            pass->passTierProgressBar.emplace_back(bars.back());
        }
        GameObject* afterObject = world.Create("After", &root->transform());
        after = afterObject->AddComponent<AfterPassReward>();
        after->lockedButton = world.Create("Cover", &afterObject->transform());
        // A single entry makes the random draw certain: the reward is 25 gems each time.
        after->rewardCurrencies = {Gems(25)};
        pass->afterPassReward = after;
        popup = world.Create("Popup", &root->transform())->AddComponent<RewardPopUp>();
        popup->popupText = world.Create("Text", &popup->transform())->AddComponent<platform::Text>();
        pass->rewardPopup = popup;
        xpText = world.Create("XP", &root->transform())->AddComponent<platform::Text>();
        pass->xpText = xpText;
        if (setUp) setUp(*pass);
        root->SetActive(true);
        // One step lets Start run, so the stored progress is loaded before the test body begins.
        world.Step();
    }

    PassReward& Slot(const std::string& name) {
        GameObject* slot = world.Create(name, &root->transform());
        auto* reward = slot->AddComponent<PassReward>();
        reward->claimButton = world.Create("Claim", &slot->transform());
        // The manager binds its claims to a Button on this object and would log an error without
        // one.
        reward->claimButton->AddComponent<platform::Button>();
        reward->claimedIcon = world.Create("Claimed", &slot->transform());
        return *reward;
    }

    PassTierProgressBar& Bar(int level) {
        GameObject* object = world.Create("Bar " + std::to_string(level), &root->transform());
        auto* bar = object->AddComponent<PassTierProgressBar>();
        bar->tierSliderBar = world.Create("Slider", &object->transform())->AddComponent<platform::Slider>();
        bar->lockedColor = world.Create("Locked", &object->transform());
        bar->payProgressButton = world.Create("Skip", &object->transform());
        bar->payProgressButton->AddComponent<platform::Button>();
        return *bar;
    }

    // The claim button's own active flag stands for the slot being open, as a player would see it.
    static bool Claimable(const PassReward& slot) { return slot.claimButton->activeSelf(); }
    static bool SkipShown(const PassTierProgressBar& bar) { return bar.payProgressButton->activeSelf(); }
};

// One row of the table: the progress to start from, what is given, and what should come out. A
// boost of 0 leaves the booster off.
struct Gain {
    const char* what;
    Progress from;
    bool afterPass;
    int boost;
    int amount;
    int level, xp, extraLevel;
    const char* xpText;
};

TEST(BattlePass, ExperienceRaisesLevelsAlongTheTable) {
    // Steps are 100 each. In the third row 90 + 20 makes 110, which reaches level 4 and drops the
    // remaining 10; in the fourth 450 + 50 meets the goal of 500, so xp returns to 0 and the extra
    // level is filled.
    const Gain gains[] = {
        {"several levels in one gain", {0, 0, true}, false, 0, 350, 3, 50, 0, "50 / 100"},
        {"the free cap removes whole steps and keeps the rest", {1, 50, false}, false, 0, 300, 2, 50, 0, "50 / 100"},
        {"the last level without an after-pass track empties", {3, 90, true}, false, 0, 20, 4, 0, 0, "0 / 0"},
        {"the after-pass level fills at the last level", {4, 450, true}, true, 0, 50, 4, 0, 1, "0 / 500"},
        {"a x2 boost doubles what is gained", {0, 0, false}, false, 2, 50, 1, 0, 0, "0 / 100"},
    };
    for (const Gain& gain : gains) {
        // The capture by reference is fine because setUp is called inside the constructor, while
        // the row still exists.
        PassRig rig(gain.from, [&](BattlePassManager& pass) {
            pass.hasAfterPassRewards = gain.afterPass;
            pass.xpBooster = gain.boost > 0;
            pass.xpBoostMultiplier = gain.boost;
        });
        const int totalBefore = rig.pass->totalXp;
        rig.pass->AddXP(gain.amount);
        EXPECT_EQ(rig.pass->level, gain.level) << gain.what;
        EXPECT_EQ(rig.pass->xp, gain.xp) << gain.what;
        EXPECT_EQ(rig.pass->extraLevel, gain.extraLevel) << gain.what;
        EXPECT_EQ(rig.pass->totalXp, totalBefore + gain.amount) << gain.what << ": the total is never boosted";
        EXPECT_EQ(rig.xpText->text, gain.xpText) << gain.what;
        // The store is compared as well as the members, since AddXP must save what it computed.
        EXPECT_EQ(EncryptionManager::LoadInt("currentLevel", -1), gain.level) << gain.what;
        EXPECT_EQ(EncryptionManager::LoadInt("currentXP", -1), gain.xp) << gain.what;
    }
}

TEST(BattlePass, LevelsUnlockTheFreeTrackAndTheBoughtPaidTrack) {
    PassRig rig;
    EXPECT_TRUE(PassRig::Claimable(*rig.free[0])) << "level 0 already unlocks the first free slot";
    EXPECT_FALSE(PassRig::Claimable(*rig.free[1]));
    EXPECT_FALSE(PassRig::Claimable(*rig.paid[0]));
    EXPECT_EQ(rig.xpText->text, "0 / 100");
    // 200 pays for two steps of 100, so the pass stands at level 2, the free cap.
    rig.pass->AddXP(200);
    EXPECT_TRUE(PassRig::Claimable(*rig.free[2]));
    EXPECT_FALSE(PassRig::Claimable(*rig.free[3]));

    // One gem short of the price of 100: the purchase must fail and leave the 99 untouched.
    rig.wallet->SetCurrency("Gems", 99);
    rig.pass->PurchasePaidVersion();
    EXPECT_TRUE(rig.world.log().Contains("Not enough Gems to spend."));
    EXPECT_FALSE(rig.pass->paidUnlocked);
    EXPECT_EQ(rig.wallet->GetCurrency("Gems"), 99);

    rig.wallet->SetCurrency("Gems", 200);
    rig.pass->PurchasePaidVersion();
    // The second call finds the track already bought and must not spend again, so 200 gems end as
    // 100.
    rig.pass->PurchasePaidVersion();
    EXPECT_EQ(rig.wallet->GetCurrency("Gems"), 100) << "the paid track is bought once";
    EXPECT_EQ(EncryptionManager::LoadInt("_paidVersion", 0), 1);
    // The purchase opens the paid slots for levels already reached, 0 to 2, and leaves 3 and 4
    // locked.
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(PassRig::Claimable(*rig.paid[i]), i <= 2) << "paid slot " << i;

    rig.pass->AddXP(100);
    EXPECT_EQ(rig.pass->level, 3) << "past the free cap once the paid track is bought";
    EXPECT_TRUE(PassRig::Claimable(*rig.free[3]) && PassRig::Claimable(*rig.paid[3]));
}

TEST(BattlePass, ATierSkipBuysExactlyTheMissingExperienceUnboosted) {
    // Starts at 30 of 100 with a x2 booster on. If the 70 bought were doubled to 140, level 2
    // would begin with 70 instead of 0.
    PassRig rig({1, 30, true}, [](BattlePassManager& pass) {
        pass.xpBooster = true;
        pass.xpBoostMultiplier = 2;
    });
    rig.wallet->SetCurrency("Gems", 15);
    EXPECT_TRUE(PassRig::SkipShown(*rig.bars[1]));
    rig.pass->UnlockNextTier();
    EXPECT_EQ(rig.wallet->GetCurrency("Gems"), 5);
    EXPECT_EQ(rig.pass->level, 2);
    EXPECT_EQ(rig.pass->xp, 0);
    EXPECT_EQ(rig.pass->totalXp, 70);
    // 5 gems remain against a price of 10, so the second skip must change neither the level nor
    // the wallet.
    rig.pass->UnlockNextTier();
    EXPECT_EQ(rig.pass->level, 2) << "too few gems";
    EXPECT_EQ(rig.wallet->GetCurrency("Gems"), 5);
}

TEST(BattlePass, NoTierSkipIsSoldAtACapOrOnceTheSeasonIsOver) {
    // Level 2 without the paid track is the free cap, where SkipAllowed refuses although the table
    // has a step.
    PassRig rig({2, 0, false});
    rig.wallet->SetCurrency("Gems", 50);
    for (const PassTierProgressBar* bar : rig.bars) EXPECT_FALSE(PassRig::SkipShown(*bar)) << "the free cap";
    rig.pass->UnlockNextTier();
    EXPECT_EQ(rig.wallet->GetCurrency("Gems"), 50) << "refused before the gems are taken";
    rig.pass->seasonOffline = true;
    rig.pass->AddXP(50);
    // Put back online so that the next gain can only be refused because the season has ended.
    rig.pass->seasonOffline = false;
    rig.pass->EndPassSeason();
    rig.pass->AddXP(50);
    EXPECT_EQ(rig.pass->totalXp, 0) << "offline and after the season nothing is gathered";
    // Getting the default back shows that the key was never written: both gains returned before
    // Save, and Load does not write.
    EXPECT_EQ(EncryptionManager::LoadInt("totalXP", -1), -1) << "and nothing is saved";
}

TEST(BattlePass, TheAfterPassRewardPaysGemsAndOpensTheLevelAgain) {
    // Starts with the extra level already filled and waiting, which is the state in which a claim
    // is accepted.
    PassRig rig({4, 0, true, 1}, [](BattlePassManager& pass) { pass.hasAfterPassRewards = true; });
    rig.pass->AddXP(50);
    EXPECT_EQ(rig.pass->xp, 0) << "nothing gathers while the extra level waits to be claimed";
    rig.pass->ClaimAfterPassReward();
    EXPECT_EQ(rig.pass->extraLevel, 0);
    // The stored value matters as much as the member, because the claim ends with a Load that
    // reads it back.
    EXPECT_EQ(EncryptionManager::LoadInt("extraLevel", -1), 0);
    EXPECT_EQ(rig.wallet->GetCurrency("Gems"), 25);
    EXPECT_EQ(rig.popup->popupText->text, "25");
}

TEST(BattlePass, AnAfterPassClaimWithNothingToDrawKeepsTheLevel) {
    PassRig rig({4, 0, true, 1}, [](BattlePassManager& pass) { pass.hasAfterPassRewards = true; });
    // Emptied after loading, so the claim itself meets the empty list and must return before it
    // spends the level.
    rig.after->rewardCurrencies.clear();
    rig.pass->ClaimAfterPassReward();
    EXPECT_EQ(rig.pass->extraLevel, 1);
    EXPECT_EQ(EncryptionManager::LoadInt("extraLevel", -1), 1);
}

TEST(BattlePass, AStepOfNoExperienceIsReportedAndNeverLoops) {
    // The table is changed in setUp, before the manager wakes, so the check at creation sees the
    // step of 0 and names its index.
    PassRig rig({}, [](BattlePassManager& pass) { pass.xpToNextLevel = {100, 0, 100, 100, 100}; });
    EXPECT_TRUE(rig.world.log().Contains(platform::LogLevel::Error, "xpToNextLevel[1] is 0"));
    // The first step takes 100 and leaves 400 at level 1. The step there is 0, so the loop must
    // stop instead of subtracting nothing for ever.
    rig.pass->AddXP(500);
    EXPECT_EQ(rig.pass->level, 1);
    EXPECT_EQ(rig.pass->xp, 400);
    EXPECT_EQ(rig.pass->BarTarget(), 0.0f) << "no division by a step of 0";
    // 400 plus the largest int would overflow in plain arithmetic; the saturating addition holds
    // at the limit.
    rig.pass->AddXP(std::numeric_limits<int>::max());
    EXPECT_EQ(rig.pass->xp, std::numeric_limits<int>::max()) << "experience stops at the largest int";
}

TEST(BattlePass, ClaimsArePaidOnceAndOnlyWhenUnlocked) {
    PassRig rig;
    // At level 0 only slot 0 is open, so calling the claim for slot 1 directly must be refused
    // just as its hidden button would be.
    rig.pass->ClaimFreeReward(rig.free[1]);
    EXPECT_FALSE(rig.free[1]->claimed) << "a locked slot";
    rig.pass->ClaimFreeReward(rig.free[0]);
    EXPECT_TRUE(rig.free[0]->claimed);
    EXPECT_EQ(EncryptionManager::LoadInt("Free 0_freeClaimed", 0), 1);
    // Cleared so that the message looked for next can only come from the second claim.
    rig.world.log().Clear();
    rig.pass->ClaimFreeReward(rig.free[0]);
    EXPECT_TRUE(rig.world.log().Contains("This free reward has already been claimed."));
    // Slot 0 is within the level, so the missing purchase is the only thing that holds this claim
    // back.
    rig.pass->ClaimPaidReward(rig.paid[0]);
    EXPECT_FALSE(rig.paid[0]->claimed) << "the paid track is not bought";
}

TEST(BattlePass, ANewSeasonClearsProgressClaimsAndThePaidTrack) {
    // Level 3 with the paid track bought leaves something to undo in each area: progress, claims
    // on both tracks and the purchase.
    PassRig rig({3, 40, true});
    rig.pass->ClaimFreeReward(rig.free[0]);
    rig.pass->ClaimPaidReward(rig.paid[1]);
    rig.pass->ResetPass();
    EXPECT_EQ(rig.pass->level, 0);
    EXPECT_EQ(rig.pass->nextLevel, 1);
    EXPECT_FALSE(rig.pass->paidUnlocked);
    EXPECT_EQ(EncryptionManager::LoadInt("_paidVersion", -1), 0);
    // A default of -1 means the 0 must have been written by the reset; a missing key would not
    // pass.
    EXPECT_EQ(EncryptionManager::LoadInt("Free 0_freeClaimed", -1), 0);
    EXPECT_EQ(EncryptionManager::LoadInt("Paid 1_paidClaimed", -1), 0);
    for (int i = 0; i <= 4; ++i) {
        // Free slot 0 was claimed before the reset, so finding it open again shows that its claim
        // was lifted as well as its level rule applied.
        EXPECT_EQ(PassRig::Claimable(*rig.free[i]), i == 0) << "free slot " << i;
        EXPECT_FALSE(PassRig::Claimable(*rig.paid[i])) << "paid slot " << i;
    }
}

} // namespace
} // namespace Orrindale
