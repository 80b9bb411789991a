/*
 * Plays the season pass inside the loaded store scene, mostly by clicking its buttons, and
 * compares up to three places for an effect: the objects in memory, the store's save read back
 * from storage, and the pass's own stored progress keys. The fixture steps the simulated world
 * until the season runs, and its helpers find objects by scene path, so renaming an object in the
 * scene breaks them. Within a test the steps build on each other: levels, balances and claims
 * carry forward, and so do the expected values.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_testing.h"
#include "seasonpass/gems/simple_currency_system.h"
#include "seasonpass/pass/battle_pass_manager.h"
#include "seasonpass/securestore/encryption_manager.h"
#include "seasonpass/season/season_manager.h"
#include "seasonpass/season/time_services.h"
#include "seasonpass/views/pass_reward.h"
#include "store/hub/store_manager.h"
#include "store/missions/mission_manager.h"
#include "store/player/testing/store_floor.h"
#include "store/state/data_manager.h"
#include "store/state/save_system.h"

namespace Orrindale {
namespace {

using Velmora::Brimstall::DataManager;
using Velmora::Brimstall::GameData;
using Velmora::Brimstall::MissionManager;
using Velmora::Brimstall::SaveSystem;
using Velmora::Brimstall::StoreManager;

// The shipped store with its season pass and a season under way (the first second of a first
// run starts it). The test world reaches no time service, as a device without network.
struct PassInStore : Velmora::Brimstall::testing::StoreFloor {
    // Each test gets its own fixture object, so each begins with a season already started.
    PassInStore() { StartSeason(); }

    // One and a half simulated seconds carry the world past the first second, in which the season
    // starts.
    void StartSeason() { world.StepSeconds(1.5); }
    // Loads the scene again and lets the season clock run, to show what comes back from storage.
    // Tests call Pass() and Slot() afresh afterwards instead of using references taken before. A
    // failed ASSERT here leaves only this helper, not the test that called it.
    void Reload() {
        ASSERT_TRUE(world.LoadScene("Store"));
        StartSeason();
    }

    BattlePassManager& Pass() { return *platform::testing::FindAt<BattlePassManager>(world.world(), "Season Pass"); }
    platform::GameObject& Screen() { return *platform::testing::FindPath(world.world(), "Pass Screen"); }
    // Tiers count from 1 in the slot's name but from 0 in the row's: track "Free" and tier 3 lead
    // to "Tier 2/Free Reward 3".
    PassReward& Slot(const char* track, int tier) {
        const std::string path = "Pass Screen/Tier List/Content/Tier " + std::to_string(tier - 1) + "/" + track + " Reward " +
                                 std::to_string(tier);
        return *platform::testing::FindAt<PassReward>(world.world(), path);
    }
    // A null control gives false, so a path that finds nothing fails the caller's ASSERT_TRUE. A
    // control that is found must carry a Button, because the component is dereferenced directly.
    bool Press(platform::GameObject* control) {
        return control && platform::testing::Click(*control->GetComponent<platform::Button>(), world.step());
    }
    // Claims by the slot's button, then closes the popup that shows what was paid.
    bool Claim(PassReward& slot) {
        // The popup's state is read between the two clicks, while it should be open. Close is
        // pressed only if the claim click worked and the popup came up, so true means all three
        // steps succeeded.
        const bool pressed = Press(slot.claimButton.get());
        const bool popupShown = platform::testing::FindPath(world.world(), "Pass Screen/Reward Popup/Window")->activeSelf();
        return pressed && popupShown && Press(platform::testing::FindPath(world.world(), "Pass Screen/Reward Popup/Window/Box/Close"));
    }
    // Completes the current mission through the store's own manager instead of calling AddXP, so
    // the experience has to travel the route it takes in play. The tests below count on 50
    // experience for each call.
    void CollectMissionReward() {
        auto& current = DataManager::Instance->Data().CurrentMission;
        ASSERT_TRUE(current.has_value());
        current->IsComplete = true;
        MissionManager::Instance->AdvanceMission();
    }
    // Reads the stored save afresh, so comparing it with the live DataManager shows whether a
    // change was really written.
    static GameData Saved() { return SaveSystem::LoadData("GameData").data; }
};

TEST_F(PassInStore, WithoutNetworkTheSeasonRunsByTheDeviceClockAndWarnsOfNothing) {
    const SeasonManager* clock = platform::testing::FindAt<SeasonManager>(world.world(), "Season Pass");
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(clock->worldTimeNow.known());
    EXPECT_EQ(clock->seasonEndTime - clock->worldTimeNow, TimeSpan::FromDays(30) + TimeSpan::FromSeconds(2));
    // The text shows whole days and hours, so the 2 seconds over 30 days do not appear in it.
    EXPECT_EQ(clock->seasonTimeText->text, "Season ends in 30d 0h");
    // An unreachable time service is logged as Info. The loop below then goes through the whole
    // log and names any entry at Warning level.
    EXPECT_TRUE(world.log().Contains(platform::LogLevel::Info, "The season clock's time service at " +
                                                                   TimeServices::Instance()->seasonClockAddress +
                                                                   " gave no time (only loopback addresses are reached"));
    for (const platform::LogEntry& entry : world.log().entries()) {
        EXPECT_NE(entry.level, platform::LogLevel::Warning) << entry.text;
    }
}

TEST_F(PassInStore, AMissionRewardReachesTheLoadedPassWithItsScreenClosed) {
    ASSERT_FALSE(Screen().activeSelf());
    CollectMissionReward();
    EXPECT_EQ(Pass().xp, 50);
    // The fallback of -1 cannot be mistaken for real progress, so a key that was not written fails
    // the check.
    EXPECT_EQ(EncryptionManager::LoadInt("currentXP", -1), 50);

    Reload();
    EXPECT_EQ(Pass().xp, 50) << "the stored progress is loaded, not overwritten by a new season";
    // The second 50 joins the 50 kept over the reload. Together they make the 100 that level 0
    // asks for, so the level rises to 1 and xp returns to 0, while totalXP goes on counting and
    // stands at 100.
    CollectMissionReward();
    EXPECT_EQ(Pass().level, 1);
    EXPECT_EQ(Pass().xp, 0);
    EXPECT_EQ(EncryptionManager::LoadInt("currentLevel", -1), 1);
    EXPECT_EQ(EncryptionManager::LoadInt("totalXP", -1), 100);
}

TEST_F(PassInStore, ClaimsOnBothTracksPayIntoTheStoreAndAreSavedWithIt) {
    BattlePassManager& pass = Pass();
    // Level 0 takes 100 of these 250, so the asserted level 2 also means that the step from level
    // 1 takes no more than 150.
    pass.AddXP(250);
    ASSERT_EQ(pass.level, 2);
    ASSERT_TRUE(Press(platform::testing::FindPath(world.world(), "Pass Button/Open")));
    ASSERT_TRUE(Screen().activeSelf());
    for (int tier = 1; tier <= 4; ++tier) {
        // Tier n opens at level n - 1: at level 2 tiers 1 to 3 can be claimed and tier 4 cannot.
        EXPECT_EQ(Slot("Free", tier).claimButton->activeSelf(), tier <= 3) << "free tier " << tier;
        EXPECT_FALSE(Slot("Paid", tier).claimButton->activeSelf()) << "the paid track is not bought";
    }
    const int gems = pass.currencySystem->GetCurrency("Gems");
    // Buying the paid track opens its tiers that the level has already reached, without a reload
    // or further experience.
    ASSERT_TRUE(Press(pass.paidVersionButton.get()));
    EXPECT_EQ(pass.currencySystem->GetCurrency("Gems"), gems - pass.passCurrency.amount);
    for (int tier = 1; tier <= 4; ++tier) EXPECT_EQ(Slot("Paid", tier).claimButton->activeSelf(), tier <= 3) << "paid tier " << tier;

    DataManager& data = *DataManager::Instance;
    // Taken once, before any claim, and used again after the box delivery, so both checks measure
    // from the same starting sum.
    const auto money = data.PlayerMoney();
    ASSERT_TRUE(Claim(Slot("Free", 1)));
    EXPECT_EQ(data.PlayerMoney(), money + platform::Decimal(100));
    EXPECT_EQ(Saved().PlayerMoney, data.PlayerMoney()) << "the payout is saved with its claim";
    // The claim is stored under the slot's object name plus a suffix for the track, which is why
    // names may not repeat within a track.
    EXPECT_EQ(EncryptionManager::LoadInt("Free Reward 1_freeClaimed", 0), 1);
    EXPECT_TRUE(Slot("Free", 1).claimedIcon->activeSelf());

    const int boxes = Saved().SavedBoxes.count();
    ASSERT_TRUE(Claim(Slot("Free", 3)));
    EXPECT_EQ(Saved().SavedBoxes.count(), boxes + 1) << "the delivered box is saved at once";
    EXPECT_EQ(data.PlayerMoney(), money + platform::Decimal(100)) << "a delivery pays no money";

    const auto premium = data.PlayerPaidMoney();
    ASSERT_TRUE(Claim(Slot("Paid", 1)));
    EXPECT_EQ(data.PlayerPaidMoney(), premium + platform::Decimal(5));
    EXPECT_EQ(Saved().PlayerPaidMoney, data.PlayerPaidMoney());

    const int furniture = Saved().SavedFurnitures.count();
    ASSERT_TRUE(Claim(Slot("Paid", 2)));
    platform::Transform* drop = StoreManager::Instance->BettelPassPoint();
    ASSERT_NE(drop, nullptr);
    EXPECT_NE(drop->Find("Plant"), nullptr) << "the reward object stands at the pass drop point";
    // The placed object needs its start step before it enters the save, so the count is read only
    // after these steps.
    world.Step(2);
    EXPECT_EQ(Saved().SavedFurnitures.count(), furniture + 1) << "and is saved once it has started";
    EXPECT_EQ(EncryptionManager::LoadInt("Paid Reward 2_paidClaimed", 0), 1);

    const auto afterClaims = data.PlayerMoney();
    // Calls the manager directly, since a claimed slot's button is hidden. The refusal must
    // therefore come from the claim method itself and not from the missing button.
    pass.ClaimFreeReward(&Slot("Free", 1));
    EXPECT_EQ(data.PlayerMoney(), afterClaims) << "a second claim pays nothing";

    Reload();
    EXPECT_EQ(Pass().level, 2);
    EXPECT_TRUE(Pass().paidUnlocked);
    EXPECT_TRUE(Slot("Free", 1).claimed);
    EXPECT_FALSE(Slot("Free", 1).claimButton->activeSelf());
    EXPECT_TRUE(Slot("Free", 2).claimButton->activeSelf()) << "unclaimed and unlocked";
    EXPECT_TRUE(Slot("Paid", 2).claimed);
    // Tier 4 stays shut although the paid track is bought, because the restored level is still 2.
    EXPECT_FALSE(Slot("Paid", 4).claimButton->activeSelf());
}

// The screen's other buttons, pressed as a player would: a tier skip, a booster token, the
// after-pass claim once the pass is through, and the close button.
TEST_F(PassInStore, TheSkipTokenAfterPassAndCloseButtonsDoTheirWork) {
    BattlePassManager& pass = Pass();
    SimpleCurrencySystem& wallet = *pass.currencySystem;
    const auto at = [this](const std::string& path) { return platform::testing::FindPath(world.world(), "Pass Screen/" + path); };
    ASSERT_TRUE(Press(platform::testing::FindPath(world.world(), "Pass Button/Open")));
    ASSERT_EQ(pass.level, 0);

    // Holds the balance expected at each point. The checks below lower it inside the macro, which
    // evaluates its argument once, so every purchase is measured against what the earlier ones
    // left.
    int gems = wallet.GetCurrency("Gems");
    ASSERT_TRUE(Press(at("Tier List/Content/Tier 0/Bar/Skip")));
    EXPECT_EQ(pass.level, 1);
    EXPECT_EQ(wallet.GetCurrency("Gems"), gems -= pass.skipTierCurrency.amount);

    ASSERT_TRUE(Press(at("Boosters/Double Hour")));
    world.StepSeconds(1.5);
    EXPECT_EQ(wallet.GetCurrency("Gems"), gems -= 10);
    ASSERT_EQ(pass.xp, 0);
    // Guards the next check: if level 1 needed 100 or less, the doubled 50 would raise the level
    // and xp would no longer read 100.
    ASSERT_GT(pass.Requirement(1), 100);
    CollectMissionReward();
    EXPECT_EQ(pass.xp, 100) << "a mission's 50 doubled";

    ASSERT_TRUE(Press(pass.paidVersionButton.get()));
    EXPECT_EQ(wallet.GetCurrency("Gems"), gems -= pass.passCurrency.amount);
    // Far more than the remaining levels need; the assertion after it confirms that the level
    // stops at the paid cap.
    pass.AddXP(100000);
    ASSERT_EQ(pass.level, pass.maxLevelPaid);
    // Past the last level experience counts toward the extra level, and one full xpToExtraReward
    // reaches its maximum.
    pass.AddXP(pass.xpToExtraReward);
    ASSERT_EQ(pass.extraLevel, BattlePassManager::maxExtraLevel) << "the pass is through and its extra level reached";
    ASSERT_TRUE(Press(at("After Pass/Claim")));
    // The claim uses up the extra level, so the next after-pass reward has to be earned again.
    EXPECT_EQ(pass.extraLevel, 0);
    EXPECT_GT(wallet.GetCurrency("Gems"), gems) << "the after-pass reward pays gems";
    EXPECT_TRUE(at("Reward Popup/Window")->activeSelf());

    ASSERT_TRUE(Press(at("Reward Popup/Window/Box/Close")));
    ASSERT_TRUE(Press(at("Header/Close")));
    EXPECT_FALSE(Screen().activeSelf());
}

} // namespace
} // namespace Orrindale
