/*
 * Checks the pass screen as its data file builds it: the fixture loads the store scene,
 * instantiates the screen template in it and steps the world once, and each test then reads or
 * drives the views it finds under that screen. The tests cover the wiring of the tiers, the
 * pictures of the rewards, the scrolling of the tier list and the popup. Several expected numbers,
 * such as the 11 tiers, the section size of 200 and the popup's 100, come from the data, so a
 * change there has to be matched here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "platform/core/game_object.h"
#include "platform/data/data_library.h"
#include "platform/render/sprite.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/placement.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_testing.h"
#include "seasonpass/views/after_pass_reward.h"
#include "seasonpass/views/paginated_tiers_scroll_view.h"
#include "seasonpass/views/pass_reward.h"
#include "seasonpass/views/pass_tier_progress_bar.h"
#include "seasonpass/views/reward_pop_up.h"

namespace Orrindale {
namespace {

// The shipped pass screen's views, opened over the shipped store as the pass manager will.
struct PassScreenTemplateTest : ::testing::Test {
    PassScreenTemplateTest() {
        library = &world.UseData();
        EXPECT_TRUE(world.LoadScene("Store"));
        platform::GameObject* pass = library->Template("SeasonPass/PassScreen");
        EXPECT_NE(pass, nullptr);
        screen = world.world().Instantiate(*pass);
        // Slots write their amount into their text in Start, so without this step the comparison
        // of text and itemAmount would read whatever the template holds.
        world.Step();
    }

    platform::testing::HeadlessWorld world;
    platform::DataLibrary* library = nullptr;
    platform::GameObject* screen = nullptr;
};

TEST_F(PassScreenTemplateTest, EveryTierHasAFreeSlotABarAndAPaidSlotWithAllTheirParts) {
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(library->errorCount(), 0);
    EXPECT_EQ(library->warningCount(), 0);
    // A slot's Start logs an error when its claim button or claimed mark is missing, so a count of
    // zero covers those parts as well.
    EXPECT_EQ(world.log().Count(platform::LogLevel::Error), 0u);
    auto* scroller = screen->GetComponentInChildren<PaginatedTiersScrollView>();
    ASSERT_NE(scroller, nullptr);
    EXPECT_TRUE(scroller->usable());
    ASSERT_EQ(scroller->sections.size(), 11u);
    std::set<std::string> slotNames;
    // Sections count from 0 but names and level labels count from 1: sections[0] holds "Free
    // Reward 1" and shows level "1", and sections[10] holds "Free Reward 11" and shows "11".
    for (std::size_t i = 0; i < scroller->sections.size(); ++i) {
        platform::GameObject& tier = scroller->sections[i]->gameObject();
        auto* free = tier.transform().Find("Free Reward " + std::to_string(i + 1))->gameObject().GetComponent<PassReward>();
        auto* paid = tier.transform().Find("Paid Reward " + std::to_string(i + 1))->gameObject().GetComponent<PassReward>();
        auto* bar = tier.transform().Find("Bar")->gameObject().GetComponent<PassTierProgressBar>();
        ASSERT_TRUE(free && paid && bar) << tier.name();
        for (PassReward* slot : {free, paid}) {
            EXPECT_TRUE(slot->claimButton && slot->claimedIcon && slot->LockedBackground && slot->lockIcon) << tier.name();
            EXPECT_EQ(slot->textAmount->text, std::to_string(slot->itemAmount));
            EXPECT_NE(slot->Icon, nullptr);
        }
        // A skipped slot must pay nothing, while any other free slot must list a first reward
        // equal to the number on its label. An empty list there makes at(0) throw, which fails the
        // test too.
        if (free->skipReward) EXPECT_TRUE(free->passTierRewards.empty()) << tier.name();
        else EXPECT_EQ(free->passTierRewards.at(0).amount, free->itemAmount) << "it pays what it shows";
        EXPECT_EQ(free->passRewardType, PassReward::PassRewardType::Free);
        EXPECT_EQ(paid->passRewardType, PassReward::PassRewardType::Paid);
        EXPECT_EQ(bar->textLevel->text, std::to_string(i + 1));
        EXPECT_FALSE(bar->tierSliderBar->interactable) << "progress is the pass's, not the finger's";
        EXPECT_TRUE(bar->payProgressButton->GetComponent<platform::Button>());
    }
    // The scroll positions expected further down are multiples of this size.
    EXPECT_FLOAT_EQ(scroller->sectionSize, 200);
    auto* after = screen->GetComponentInChildren<AfterPassReward>();
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(after->buttonClaim && after->lockedButton);
    ASSERT_FALSE(after->rewardCurrencies.empty()) << "a claim has something to draw";
    for (const Currency& reward : after->rewardCurrencies) EXPECT_NE(reward.icon, nullptr) << reward.name;
}

// What a slot's claim pays, as the pass pays it: a free slot delivers a product or pays money,
// a paid slot places an object or pays premium money.
std::string KindOf(const PassReward& slot, bool paid) {
    // Only the first reward decides the kind, and at(0) throws on an empty list, so callers leave
    // out slots with skipReward set.
    const Currency& entry = slot.passTierRewards.at(0);
    // Both conditions are needed for a delivery: an entry with a product name but isGameObj false
    // counts as money.
    if (!paid) return !entry.ProductName.empty() && entry.isGameObj ? "delivery" : "money";
    // The object's name is part of the kind, so two paid slots placing different objects must have
    // different pictures, and two placing the same object must share one.
    return entry.RewardObj ? "object " + entry.RewardObj->name() : "premium money";
}

TEST_F(PassScreenTemplateTest, EachKindOfRewardShowsAPictureOfItsOwn) {
    auto* scroller = screen->GetComponentInChildren<PaginatedTiersScrollView>();
    ASSERT_NE(scroller, nullptr);
    std::map<std::string, const platform::Sprite*> pictureOf;
    // Records the first picture seen for a kind and holds later sightings to it. The ASSERT inside
    // leaves only this lambda, so the test goes on to the next slot after a missing picture.
    const auto see = [&](const std::string& kind, const platform::Sprite* picture, const std::string& where) {
        ASSERT_NE(picture, nullptr) << where;
        EXPECT_TRUE(picture->HasSafeFile() && std::filesystem::is_regular_file(library->root() / picture->file))
            << where << ": " << kind << " is drawn from an image, not a plain shape";
        // emplace does not overwrite: on a repeated kind, known points at the entry stored first,
        // and the comparison is against that one.
        const auto [known, added] = pictureOf.emplace(kind, picture);
        EXPECT_EQ(known->second, picture) << where << ": every " << kind << " reward looks the same";
    };
    for (std::size_t i = 0; i < scroller->sections.size(); ++i) {
        for (const bool paid : {false, true}) {
            const std::string name = std::string(paid ? "Paid" : "Free") + " Reward " + std::to_string(i + 1);
            platform::Transform* slotObject = scroller->sections[i]->transform().Find(name);
            ASSERT_NE(slotObject, nullptr) << name;
            const auto* slot = slotObject->gameObject().GetComponent<PassReward>();
            if (slot->skipReward) continue;
            const std::string kind = KindOf(*slot, paid);
            // Each slot is seen twice under the same kind, here and with the image on the slot
            // itself, so the popup and the list must show the same sprite.
            see(kind, slot->Icon, name + " in its popup");
            const auto* shown = slot->rewardHolder->transform().Find("Icon")->gameObject().GetComponent<platform::Image>();
            ASSERT_NE(shown, nullptr) << name;
            see(kind, shown->sprite, name + " on its slot");
        }
    }
    for (const Currency& reward : screen->GetComponentInChildren<AfterPassReward>()->rewardCurrencies)
        see("gems", reward.icon, "the after-pass reward");
    // Sprites are compared by address. If five kinds used only four sprites, the set would hold 4
    // entries against the map's 5 and the check would fail.
    std::set<const platform::Sprite*> pictures;
    for (const auto& [kind, picture] : pictureOf) pictures.insert(picture);
    EXPECT_EQ(pictures.size(), pictureOf.size()) << "two kinds of reward share a picture";
    // A lower bound, since every differently named object adds a kind of its own.
    EXPECT_GE(pictureOf.size(), 5u) << "money, premium money, deliveries, objects and gems";
}

TEST_F(PassScreenTemplateTest, TheTierListScrollsToATierAndATouchStopsIt) {
    auto* scroller = screen->GetComponentInChildren<PaginatedTiersScrollView>();
    ASSERT_NE(scroller, nullptr);
    scroller->ScrollToSection(4);
    ASSERT_TRUE(world.StepUntil([&] { return !scroller->isScrolling; }, 200));
    // Section index 4 times the section size of 200 gives 800, negative because the content moves
    // left. The comparison is exact, so the scroll has to end on the target and not merely near
    // it.
    EXPECT_EQ(scroller->content->anchoredPosition.x, -800.0f);
    EXPECT_TRUE(scroller->scrollRect->enabled());

    scroller->ScrollToSection(9);
    // Eight steps leave the scroll to section 9 under way. The ASSERT after them matters: if the
    // list had already arrived, the tap would have nothing to stop and the test would prove
    // nothing.
    world.Step(8);
    ASSERT_TRUE(scroller->isScrolling);
    // The list's own background, below the last tier's bar.
    const platform::Rect list = platform::Locate(scroller->gameObject()).screenRect();
    platform::testing::TapAt(world.world(), {list.x + list.width * 0.5f, list.y + 4});
    EXPECT_FALSE(scroller->isScrolling);
    EXPECT_TRUE(scroller->scrollRect->enabled());
    // The position is taken right after the tap and compared again 30 steps later, which catches a
    // list that clears isScrolling but keeps moving.
    const float stoppedAt = scroller->content->anchoredPosition.x;
    world.Step(30);
    EXPECT_EQ(scroller->content->anchoredPosition.x, stoppedAt);
}

TEST_F(PassScreenTemplateTest, ThePopupShowsAClaimAndItsButtonClosesIt) {
    auto* popup = screen->GetComponentInChildren<RewardPopUp>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->popupWindow->activeSelf()) << "closed until a claim";
    // Whichever slot the search finds first supplies the popup. The text expected below, "100", is
    // that slot's itemAmount in the data.
    auto* slot = screen->GetComponentInChildren<PassReward>();
    popup->ShowPopup(slot->Icon, std::to_string(slot->itemAmount));
    world.Step();
    EXPECT_EQ(popup->popupText->text, "100");
    // The button is looked up inside the window and clicked, instead of calling HidePopup, so the
    // test also covers the binding between the two.
    auto* close = popup->popupWindow->GetComponentInChildren<platform::Button>();
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(platform::testing::Click(*close));
    EXPECT_FALSE(popup->popupWindow->activeSelf());
}

} // namespace
} // namespace Orrindale
