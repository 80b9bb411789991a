/*
 * Tests the slot, tier bar, after-pass and popup views one at a time, on objects put together by
 * hand in a headless world instead of the screen's data. Each test wires up the parts a view
 * needs, calls its methods directly and reads back which parts are active. The slot tests mostly
 * share a builder, and one of them compares whole sets of looks so that a part left in the wrong
 * state cannot go unnoticed.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/render/sprite.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "seasonpass/views/after_pass_reward.h"
#include "seasonpass/views/pass_reward.h"
#include "seasonpass/views/pass_tier_progress_bar.h"
#include "seasonpass/views/reward_pop_up.h"

namespace Orrindale {
namespace {

using platform::GameObject;

struct PassSlotViewsTest : ::testing::Test {
    // A slot with all its parts, its start step run.
    PassReward& Slot(bool skipReward = false, bool withLockParts = true) {
        GameObject* go = world.Create("Free Slot 1");
        // The object stays inactive until every part and value is assigned, so Start cannot run on
        // a half-built slot. Activating it and stepping the world then runs Start with the amount
        // and skipReward in place.
        go->SetActive(false);
        auto* slot = go->AddComponent<PassReward>();
        slot->rewardHolder = world.Create("Reward", &go->transform());
        slot->textAmount = world.Create("Amount", &slot->rewardHolder->transform())->AddComponent<platform::Text>();
        slot->claimButton = world.Create("Claim", &go->transform());
        slot->claimedIcon = world.Create("Claimed", &go->transform());
        // Leaving these out keeps both handles empty, which is how a slot without a lock is
        // tested.
        if (withLockParts) {
            slot->LockedBackground = world.Create("Locked", &go->transform());
            slot->lockIcon = world.Create("Lock", &go->transform());
        }
        slot->itemAmount = 250;
        slot->skipReward = skipReward;
        go->SetActive(true);
        world.Step();
        return *slot;
    }

    // The four switchable parts and the claimed flag, compared all at once. The expected values
    // below are given by position, so {true, false, false, false, false} means that only the claim
    // button shows; reordering the fields would silently change every case.
    struct Looks {
        bool claimButton, locked, lock, claimedIcon, claimed;
        bool operator==(const Looks&) const = default;
    };
    static Looks LooksOf(const PassReward& slot) {
        // A part that is not set counts as hidden, so slots lacking some parts can be read as
        // well.
        const auto shown = [](const platform::Handle<GameObject>& part) { return part && part->activeSelf(); };
        return {shown(slot.claimButton), shown(slot.LockedBackground), shown(slot.lockIcon), shown(slot.claimedIcon),
                slot.claimed};
    }

    platform::testing::HeadlessWorld world;
};

TEST_F(PassSlotViewsTest, ASlotShowsItsAmountAndHidesItsPictureOnlyWhenItCarriesNoReward) {
    PassReward& full = Slot();
    EXPECT_EQ(full.textAmount->text, "250");
    EXPECT_TRUE(full.rewardHolder->activeSelf());
    PassReward& empty = Slot(true);
    EXPECT_FALSE(empty.rewardHolder->activeSelf()) << "a slot with skipReward hides its picture from the start";
    // The builder always supplies the claim button and claimed mark, so neither slot has anything
    // to report from Start.
    EXPECT_EQ(world.log().Count(platform::LogLevel::Error), 0u);
}

TEST_F(PassSlotViewsTest, LockingUnlockingAndClaimingSwitchTheLooksTheClaimDependsOn) {
    PassReward& slot = Slot();
    // The lambdas capture nothing and so convert to plain function pointers; a new case must work
    // only through the slot it is handed.
    struct Case {
        const char* steps;
        void (*run)(PassReward&);
        Looks looks;
    };
    // Every case starts from the locked look, {false, true, true, false, false}. Claiming from
    // there changes only the last two values, giving {false, true, true, true, true}, while
    // unlocking afterwards clears the two lock values and leaves the claim.
    const Case cases[] = {
        {"unlocked", [](PassReward& s) { s.Unlocked(); }, {true, false, false, false, false}},
        {"unlocked, then claimed",
         [](PassReward& s) {
             s.Unlocked();
             s.Claimed();
         },
         {false, false, false, true, true}},
        {"claimed while locked keeps the lock", [](PassReward& s) { s.Claimed(); }, {false, true, true, true, true}},
        {"claimed, then unlocked", [](PassReward& s) {
             s.Claimed();
             s.Unlocked();
         }, {false, false, false, true, true}},
        {"locked", [](PassReward& s) { s.Locked(); }, {false, true, true, false, false}},
        {"claimed, locked, unlocked", [](PassReward& s) {
             s.Claimed();
             s.Locked();
             s.Unlocked();
         },
         {true, false, false, false, false}},
    };
    for (const Case& c : cases) {
        // All cases share one slot. Locked sets all four parts and clears the flag, so no case
        // inherits the look of the one before.
        slot.Locked();
        c.run(slot);
        EXPECT_TRUE(LooksOf(slot) == c.looks) << c.steps;
    }
}

TEST_F(PassSlotViewsTest, ASlotWithoutItsLockPartsStillLocksAndUnlocks) {
    PassReward& slot = Slot(false, false);
    // Claiming first gives Locked a flag to clear. If it stayed set, Unlocked would keep the claim
    // button hidden and the last check would fail.
    slot.Claimed();
    slot.Locked();
    EXPECT_FALSE(slot.claimed);
    EXPECT_FALSE(slot.claimButton->activeSelf());
    slot.Unlocked();
    EXPECT_TRUE(slot.claimButton->activeSelf());
}

TEST_F(PassSlotViewsTest, ASlotWithNoClaimPartsSaysSoAndStillTakesTheManagersCalls) {
    GameObject* go = world.Create("Paid Slot 4");
    // No part is assigned at all, not even the amount text or the reward holder, so Start and the
    // three state calls have to get by with empty handles.
    auto* slot = go->AddComponent<PassReward>();
    // Start runs in this step and logs both messages, each beginning with the object's name so
    // that the slot can be found.
    world.Step();
    EXPECT_TRUE(world.log().Contains(platform::LogLevel::Error, "Paid Slot 4: the reward slot has no claim button"));
    EXPECT_TRUE(world.log().Contains(platform::LogLevel::Error, "Paid Slot 4: the reward slot has no claimed mark"));
    slot->Unlocked();
    slot->Claimed();
    // Locked comes last, after Claimed has set the flag, so the final check shows that the flag is
    // cleared even with no parts to switch.
    slot->Locked();
    EXPECT_FALSE(slot->claimed);
}

TEST_F(PassSlotViewsTest, ATierBarIsFullAndOpenWhenPassedAndEmptyAndLockedAhead) {
    GameObject* go = world.Create("Tier 3");
    go->SetActive(false);
    auto* bar = go->AddComponent<PassTierProgressBar>();
    bar->tierSliderBar = world.Create("Slider", &go->transform())->AddComponent<platform::Slider>();
    bar->textLevel = world.Create("Level", &go->transform())->AddComponent<platform::Text>();
    bar->lockedColor = world.Create("Locked", &go->transform());
    bar->unlockedColor = world.Create("Unlocked", &go->transform());
    bar->payProgressButton = world.Create("Skip", &go->transform());
    // The level is given before activation because the label is expected to read "3" after the
    // first step.
    bar->tierLevel = 3;
    go->SetActive(true);
    world.Step();
    EXPECT_EQ(bar->textLevel->text, "3");

    // Switched on by hand first, so that finding it off afterwards can only be the work of
    // UnlockedTier. The same is done before LockedTier below.
    bar->payProgressButton->SetActive(true);
    bar->UnlockedTier();
    EXPECT_FLOAT_EQ(bar->tierSliderBar->value(), 1);
    EXPECT_FALSE(bar->lockedColor->activeSelf());
    EXPECT_FALSE(bar->payProgressButton->activeSelf());
    EXPECT_TRUE(bar->unlockedColor->activeSelf()) << "the unlocked look is never switched";

    bar->payProgressButton->SetActive(true);
    bar->LockedTier();
    // The bar was left full by UnlockedTier, so 0 here shows that locking empties it again.
    EXPECT_FLOAT_EQ(bar->tierSliderBar->value(), 0);
    EXPECT_TRUE(bar->lockedColor->activeSelf());
    EXPECT_FALSE(bar->payProgressButton->activeSelf()) << "the manager shows the current level's skip itself";
}

TEST_F(PassSlotViewsTest, TheAfterPassCoverBlocksTheClaimUntilUnlocked) {
    GameObject* go = world.Create("After Pass");
    auto* after = go->AddComponent<AfterPassReward>();
    after->buttonClaim = world.Create("Claim", &go->transform());
    after->lockedButton = world.Create("Cover", &go->transform());
    // Locking and unlocking act on the cover alone: it is on while locked and off once unlocked,
    // and the claim button stays active throughout.
    after->LockedAfterPassReward();
    EXPECT_TRUE(after->lockedButton->activeSelf());
    after->UnlockAfterPassReward();
    EXPECT_FALSE(after->lockedButton->activeSelf());
    EXPECT_TRUE(after->buttonClaim->activeSelf()) << "the claim button itself is never switched";
}

TEST_F(PassSlotViewsTest, ThePopupShowsWhatAClaimPaidAndCloses) {
    GameObject* go = world.Create("Reward Popup");
    auto* popup = go->AddComponent<RewardPopUp>();
    popup->popupWindow = world.Create("Window", &go->transform());
    // Hidden beforehand so that ShowPopup has to open the window itself.
    popup->popupWindow->SetActive(false);
    popup->popupImage = world.Create("Image", &popup->popupWindow->transform())->AddComponent<platform::Image>();
    popup->popupText = world.Create("Text", &popup->popupWindow->transform())->AddComponent<platform::Text>();
    platform::Sprite gem;
    popup->ShowPopup(&gem, "25");
    EXPECT_TRUE(popup->popupWindow->activeSelf());
    // Compared by address: the image must point at the very sprite passed in, which here is a
    // local that has to outlive the checks.
    EXPECT_EQ(popup->popupImage->sprite, &gem);
    EXPECT_EQ(popup->popupText->text, "25");
    popup->HidePopup();
    EXPECT_FALSE(popup->popupWindow->activeSelf());
}

} // namespace
} // namespace Orrindale
