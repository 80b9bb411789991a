/*
 * Runs the shipped store scene and checks the skins from start through purchase, applying, closing
 * and reopening, then the catalogue check on hand-made data and one whole visit at the computer.
 * The fixture opens the scene for each of its tests and holds pointers to the manager and panel;
 * its helpers press entry and panel buttons and read back which controls show. The earlier tests
 * invoke button handlers directly, while the last sends clicks. Preferences carry over between
 * tests unless cleared, so the fixture deletes them at the end.
 */
#include "store/skins/store_skins_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/money/decimal.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/preferences.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_testing.h"
#include "store/furniture/shelving_unit.h"
#include "store/hud/ui_manager.h"
#include "store/ordering/pc.h"
#include "store/ordering/pc_monitor.h"
#include "store/player/player_controller.h"
#include "store/seams/tutorial.h"
#include "store/skins/skin_apply.h"
#include "store/skins/skin_catalogue_check.h"
#include "store/state/data_manager.h"

namespace Velmora::Brimstall {
namespace {

using platform::Decimal;

constexpr int kWall = 0, kFloor = 1, kShelf = 2;
// The colour {1, 0, 0, 1} as hex pairs, 1 becoming FF and 0 becoming 00: the tag expected before a
// message in red.
constexpr const char* kRed = "<color=#FF0000FF>";

bool Shown(const platform::Component* control) { return control && control->gameObject().activeSelf(); }

// The shipped store with the shipped skin catalogue; the tests start from no unlocks.
struct StoreSkinsTest : ::testing::Test {
    StoreSkinsTest() {
        world.UseData();
        // Written before the scene loads, so that the store finds the tutorial done from its first
        // step.
        platform::Preferences::SetInt(kTutorialCompletedKey, 1);
        Open();
    }
    // Removes the unlock keys a test left, which would otherwise unlock skins in the next one.
    ~StoreSkinsTest() override { platform::Preferences::DeleteAll(); }

    // Also called in mid-test to stand for a new start: preferences stay, but the manager and
    // panel are new objects, so both pointers are fetched again. ASSERT_NE needs a function
    // returning void, which a constructor is not.
    void Open() {
        EXPECT_TRUE(world.LoadScene("Store"));
        world.Step(2);
        skins = StoreSkinsManager::Instace.get();
        ASSERT_NE(skins, nullptr);
        panel = skins->SkinTestPanel.get();
    }
    Data2& Category(int no) { return skins->Store_Data.at(static_cast<std::size_t>(no)); }
    Data& Skin(int no, int index) { return Category(no).StoreMain_Data.at(static_cast<std::size_t>(index)); }
    UIObjData& Entry(int no, int index) { return *Skin(no, index).MainObj->GetComponent<UIObjData>(); }
    // The panel binds its close button in its start step, on the frame after it first shows.
    void Preview(int no, int index) {
        Entry(no, index).SelectButton->onClick.Invoke();
        world.Step();
    }
    // An entry's Buy opens the same preview as Select; no money moves until the panel's own Buy.
    void PreviewLocked(int no, int index) {
        Entry(no, index).BuyButton->onClick.Invoke();
        world.Step();
    }
    void SetMoney(const char* amount) { DataManager::Instance->SetPlayerMoney(*Decimal::Parse(amount)); }
    Decimal Money() { return DataManager::Instance->PlayerMoney(); }
    // Counts over the log so far, adding each match as 1, so a second refusal in one test gives 2.
    int Warnings(std::string_view fragment) {
        int count = 0;
        for (const platform::LogEntry& entry : world.log().entries())
            count += entry.level == platform::LogLevel::Warning && entry.text.find(fragment) != std::string::npos;
        return count;
    }
    std::string Line() { return platform::testing::TextOf(world.world(), "HUD/Message/Text"); }
    bool PreviewOpen(int no) {
        return Category(no).Camera->activeSelf() && panel->gameObject().activeSelf() && !skins->UIPanel->activeSelf();
    }
    bool ListBack(int no) {
        return !Category(no).Camera->activeSelf() && !panel->gameObject().activeSelf() && skins->UIPanel->activeSelf();
    }
    // Which of Buy, Select and Selected (with its frame) the entry shows.
    static std::string Buttons(const UIObjData& entry) {
        // The words keep their trailing space, so a locked entry reads "Buy " and a selected one
        // "Selected Frame"; two buttons shown at once would give a string no test expects.
        std::string shown;
        if (Shown(entry.BuyButton.get())) shown += "Buy ";
        if (Shown(entry.SelectButton.get())) shown += "Select ";
        if (Shown(entry.SelectedButton.get())) shown += "Selected ";
        if (Shown(entry.SelectImage.get())) shown += "Frame";
        return shown;
    }
    void Buy(int no, int index, const char* money) {
        SetMoney(money);
        PreviewLocked(no, index);
        panel->BuyButton->onClick.Invoke();
    }

    platform::testing::HeadlessWorld world;
    StoreSkinsManager* skins = nullptr;
    SkinApply* panel = nullptr;
};

TEST_F(StoreSkinsTest, AtStartTheShippedLooksAreUnlockedAndSelectedAndTheRestShowTheirPrice) {
    // The manager writes these keys itself at start, because the data marks the first skin of each
    // category unlocked; a skin still for sale has no key at all.
    EXPECT_EQ(platform::Preferences::GetInt("Wall0Unlocked"), 1);
    EXPECT_EQ(platform::Preferences::GetInt("Floor0Unlocked"), 1);
    EXPECT_EQ(platform::Preferences::GetInt("Shelf0Unlocked"), 1);
    EXPECT_FALSE(platform::Preferences::HasKey("Wall1Unlocked"));
    EXPECT_EQ(Buttons(Entry(kWall, 0)), "Selected Frame");
    EXPECT_EQ(Buttons(Entry(kWall, 1)), "Buy ");
    EXPECT_EQ(Entry(kWall, 1).BuyText->text, "400");
    EXPECT_EQ(Entry(kWall, 3).ImageIcon->color, Skin(kWall, 3).Image_Color) << "a colour skin's icon is tinted";
    EXPECT_EQ(Entry(kWall, 1).ImageIcon->sprite, Skin(kWall, 1).Image_Icon) << "a texture skin's icon is its picture";
    EXPECT_EQ(Category(kWall).ObjMaterial->texture, Skin(kWall, 0).texture) << "the looks are as shipped";
    EXPECT_EQ(Category(kWall).IconSprite->color, platform::Color::White());
    EXPECT_EQ(Warnings("Store skins"), 0) << "the shipped catalogue is sound";
}

TEST_F(StoreSkinsTest, BuyingTakesThePriceAndTooLittleMoneyLeavesTheSkinLocked) {
    // One cent short of the price of 400, so TrySpend refuses and the money, the flag and the key
    // stay as they were.
    Buy(kWall, 1, "399.99");
    EXPECT_TRUE(PreviewOpen(kWall));
    EXPECT_EQ(Category(kWall).ObjMaterial->texture, Skin(kWall, 1).texture) << "previewed on the wall";
    EXPECT_EQ(panel->PriceText->text, "400");
    EXPECT_EQ(Line(), std::string(kRed) + "You don't have enough money!");
    EXPECT_FALSE(Skin(kWall, 1).IsUnlocked);
    EXPECT_FALSE(platform::Preferences::HasKey("Wall1Unlocked"));
    EXPECT_EQ(Money(), *Decimal::Parse("399.99"));
    EXPECT_TRUE(Shown(panel->BuyButton.get()));
    EXPECT_FALSE(Shown(panel->ApplyButton.get()));

    SetMoney("400");
    // Taken just before the purchase: the day may already hold other spending, so only the
    // difference is compared with 400.
    const Decimal spent = DataManager::Instance->Data().CurrentSummary->TotalSpending;
    panel->BuyButton->onClick.Invoke();
    EXPECT_TRUE(Skin(kWall, 1).IsUnlocked);
    EXPECT_EQ(platform::Preferences::GetInt("Wall1Unlocked"), 1);
    EXPECT_EQ(Money(), Decimal(0)) << "the price is taken from the money";
    EXPECT_EQ(DataManager::Instance->Data().CurrentSummary->TotalSpending - spent, Decimal(400)) << "as the day's spending";
    EXPECT_FALSE(Shown(panel->BuyButton.get()));
    EXPECT_TRUE(Shown(panel->ApplyButton.get()));
    EXPECT_EQ(Buttons(Entry(kWall, 1)), "Buy ") << "its entry is redrawn once a skin of the category is applied";
    panel->BuyButton->onClick.Invoke();
    EXPECT_EQ(Money(), Decimal(0)) << "an unlocked skin is not bought twice";
}

TEST_F(StoreSkinsTest, ApplyingSelectsOnlyThatSkinAndCloseRestoresTheSelectedLook) {
    Buy(kWall, 3, "1000");
    panel->ApplyButton->onClick.Invoke();
    EXPECT_TRUE(ListBack(kWall));
    EXPECT_EQ(Category(kWall).IconSprite->color, Skin(kWall, 3).Image_Color);
    EXPECT_EQ(Buttons(Entry(kWall, 3)), "Selected Frame");
    EXPECT_EQ(Buttons(Entry(kWall, 0)), "Select ");
    for (int i : {1, 2, 4, 5}) EXPECT_EQ(Buttons(Entry(kWall, i)), "Buy ") << i;
    for (const Data& skin : Category(kWall).StoreMain_Data) EXPECT_EQ(skin.IsSelected, &skin == &Skin(kWall, 3)) << skin.Index;
    EXPECT_EQ(Buttons(Entry(kFloor, 0)), "Selected Frame") << "other categories keep theirs";

    // Two previews in a row without a close between them: skin 4 leaves its colour on the
    // renderer, and closing from skin 0 has to bring back the colour of the applied skin 3.
    PreviewLocked(kWall, 4);
    EXPECT_EQ(Category(kWall).IconSprite->color, Skin(kWall, 4).Image_Color);
    Preview(kWall, 0);
    EXPECT_EQ(Category(kWall).ObjMaterial->texture, Skin(kWall, 0).texture);
    panel->ClossButton->onClick.Invoke();
    EXPECT_TRUE(ListBack(kWall));
    EXPECT_EQ(Category(kWall).IconSprite->color, Skin(kWall, 3).Image_Color) << "the selected colour again";

    PreviewLocked(kFloor, 2);
    EXPECT_EQ(Category(kFloor).ObjMaterial->texture, Skin(kFloor, 2).texture);
    panel->ClossButton->onClick.Invoke();
    EXPECT_EQ(Category(kFloor).ObjMaterial->texture, Skin(kFloor, 0).texture) << "the selected texture again";
}

TEST_F(StoreSkinsTest, AnUnlockedSkinStaysUnlockedAtTheNextStartAndTheLooksStartAsShipped) {
    Buy(kShelf, 1, "350");
    panel->ApplyButton->onClick.Invoke();
    EXPECT_EQ(Category(kShelf).ObjMaterial->texture, Skin(kShelf, 1).texture);

    // Loading again ends the first manager, whose OnDestroy puts the shipped shelf texture back;
    // the key for skin 1 stays in the preferences.
    Open();
    EXPECT_TRUE(Skin(kShelf, 1).IsUnlocked) << "its key stands, though the data does not unlock it";
    EXPECT_EQ(Buttons(Entry(kShelf, 1)), "Select ");
    EXPECT_EQ(Buttons(Entry(kShelf, 0)), "Selected Frame") << "the choice itself is not kept";
    EXPECT_EQ(Category(kShelf).ObjMaterial->texture, Skin(kShelf, 0).texture) << "and the shared material agrees";
}

TEST_F(StoreSkinsTest, ASkinNamingNoCategoryIsRefused) {
    // The categories run from 0 to 2, so these are the values just outside each end; the warning
    // count climbs from 1 to 2 as the log keeps both.
    for (int no : {-1, 3}) {
        skins->ApplySkin(no, Skin(kWall, 1));
        EXPECT_EQ(Warnings("which does not exist; not applied"), no == -1 ? 1 : 2);
    }
    // Floor is 1, a category that exists, so the range check lets it through and the search for
    // the skin in that category refuses it.
    skins->ApplySkin(kFloor, Skin(kWall, 1));
    EXPECT_EQ(Warnings("is not in category 1"), 1);
    EXPECT_FALSE(Skin(kWall, 1).IsSelected);
    EXPECT_TRUE(Skin(kWall, 0).IsSelected);
    EXPECT_TRUE(Skin(kFloor, 0).IsSelected);
    EXPECT_EQ(Category(kFloor).ObjMaterial->texture, Skin(kFloor, 0).texture);
}

// Makes texture skins, which need a material but no sprite renderer, so the check adds no line
// about a missing renderer. Indices may repeat and arrayIndex is taken as given, which lets a case
// hold wrong data.
Data2 CategoryOf(std::string title, std::initializer_list<int> indices, int arrayIndex) {
    Data2 category;
    category.Title = std::move(title);
    for (int index : indices) {
        Data skin;
        skin.Index = index;
        skin.arrayIndex = arrayIndex;
        skin.IsMaterial = true;
        category.StoreMain_Data.push_back(skin);
    }
    return category;
}

TEST(SkinCatalogueCheck, NamesSkinsWhoseKeysCollideAndSkinsInTheWrongCategory) {
    platform::Material material;
    struct Case {
        std::vector<Data2> catalogue;
        std::vector<std::string> problems;
    };
    // The last case is the near miss: "Wall" with 1 and 2 and "Wall1" with 0 give Wall1, Wall2 and
    // Wall10 before the suffix, all different, so no line is expected. In the third, the skin sits
    // in position 1 but says 5.
    const std::vector<Case> cases{
        {{CategoryOf("Wall1", {2}, 0), CategoryOf("Wall", {12}, 1)},
         {"skin 12 of \"Wall\" and skin 2 of \"Wall1\" share the unlock key \"Wall12Unlocked\": unlocking one unlocks both"}},
        {{CategoryOf("Floor", {1, 1}, 0)},
         {"skin 1 of \"Floor\" and skin 1 of \"Floor\" share the unlock key \"Floor1Unlocked\": unlocking one unlocks both"}},
        {{CategoryOf("Floor", {0}, 0), CategoryOf("Wall", {0}, 5)},
         {"skin 0 of \"Wall\" names category 5 but is listed in category 1: it cannot be applied"}},
        {{CategoryOf("Wall", {1, 2}, 0), CategoryOf("Wall1", {0}, 1)}, {}},
    };
    for (const Case& each : cases) {
        std::vector<Data2> catalogue = each.catalogue;
        // Done on a copy, as the cases are const; without a material each texture skin would add a
        // line of its own.
        for (Data2& category : catalogue) category.ObjMaterial = &material;
        EXPECT_EQ(CheckSkinCatalogue(catalogue), each.problems);
    }
    EXPECT_EQ(SkinUnlockKey("Wall", 12), "Wall12Unlocked");
}

// As a player: at the computer, the Skins tab, the Floor tab, a look bought and applied.
TEST_F(StoreSkinsTest, AtTheComputerASkinIsBoughtAppliedAndShownOnTheStore) {
    platform::testing::ScreenSizeScope screen({1280, 720});
    world.SetStep(0.125f);
    PC& pc = *PC::Instance();
    pc.Interact(*PlayerController::Instance);
    PCMonitor& monitor = *UIManager::Instance->PCMonitor();
    ASSERT_TRUE(world.StepUntil([&] { return monitor.gameObject().activeSelf(); }, 60));
    world.SetStep(0.02f);
    ASSERT_TRUE(platform::testing::Click(*monitor.tabs.at(5))) << "the Skins tab";
    EXPECT_TRUE(monitor.screens.at(5)->activeSelf());
    auto* floorTab = platform::testing::FindAt<platform::Button>(world.world(), "Computer/Order Program/Screens/Skins/Tabs/Floor");
    ASSERT_NE(floorTab, nullptr);
    ASSERT_TRUE(platform::testing::Click(*floorTab));
    // Checks each tab, not just Floor: the chosen one is opaque with its screen open, the others
    // half transparent with theirs closed.
    for (const SkinScreenData& pair : monitor.SkinsButton) {
        const bool floor = pair.Button.get() == &floorTab->gameObject();
        EXPECT_EQ(pair.Screen->activeSelf(), floor) << pair.Screen->name();
        EXPECT_FLOAT_EQ(pair.Button->GetComponent<platform::Image>()->color.a, floor ? 1.0f : 0.5f) << pair.Button->name();
    }

    // The floor skin costs 500, which leaves the 100 checked below.
    SetMoney("600");
    world.Step();
    ASSERT_TRUE(platform::testing::Click(*Entry(kFloor, 1).BuyButton)) << "the checker floor's Buy";
    EXPECT_TRUE(PreviewOpen(kFloor));
    ASSERT_TRUE(platform::testing::Click(*panel->BuyButton));
    EXPECT_EQ(Money(), Decimal(100));
    ASSERT_TRUE(platform::testing::Click(*panel->ApplyButton));
    EXPECT_TRUE(ListBack(kFloor));
    EXPECT_TRUE(monitor.gameObject().activeSelf()) << "back in the order program";
    auto* covering = platform::testing::FindAt<platform::SpriteRenderer>(world.world(), "Store Skins/Floor Covering");
    ASSERT_NE(covering, nullptr);
    EXPECT_EQ(covering->material->texture, "textures/skins/checker.png");
    EXPECT_NE(covering->material->mainTexture(), nullptr) << "the picture is there to draw";

    Buy(kShelf, 2, "300");
    panel->ApplyButton->onClick.Invoke();
    // Counted so that the loop cannot pass by finding no unit.
    int units = 0;
    for (ShelvingUnit* unit : world.world().FindObjectsOfType<ShelvingUnit>()) {
        // With position 0, rfind can only match at the very start, so this keeps the units whose
        // name begins with "Shelving Unit" and skips the rest.
        if (unit->gameObject().name().rfind("Shelving Unit", 0) != 0) continue;
        // A unit without a main renderer gives null and stops the test, instead of being skipped.
        const platform::Material* back = unit->mainRenderer ? unit->mainRenderer->material : nullptr;
        ASSERT_NE(back, nullptr) << unit->gameObject().name();
        EXPECT_EQ(back->texture, "textures/skins/red_paint.png") << unit->gameObject().name();
        ++units;
    }
    EXPECT_EQ(units, 4) << "every shelving unit of the store";
}

} // namespace
} // namespace Velmora::Brimstall
