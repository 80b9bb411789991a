/*
 * Drives the order screens in a headless store scene by pressing their buttons and reading back
 * the resulting text, visibility and interactability. Money, levels and prices are set on the
 * shared data and catalogue objects, so that expected amounts can be worked out by hand. Some
 * tests read the rows the monitor built with the scene, while others create single rows from
 * templates and initialise them. The category text test needs no scene and runs without the
 * fixture.
 */
#include "store/ordering/pc_monitor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio_service.h"
#include "platform/core/game_object.h"
#include "platform/data/data_library.h"
#include "platform/services/preferences.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_testing.h"
#include "store/catalog/expansion.h"
#include "store/catalog/license.h"
#include "store/catalog/product.h"
#include "store/furniture/furniture.h"
#include "store/hub/store_manager.h"
#include "store/hud/ui_manager.h"
#include "store/ordering/cart_item.h"
#include "store/ordering/expansion_listing.h"
#include "store/ordering/furniture_listing.h"
#include "store/ordering/license_listing.h"
#include "store/ordering/product_listing.h"
#include "store/seams/tutorial.h"
#include "store/state/data_manager.h"

namespace Velmora::Brimstall {
namespace {

using platform::Decimal;

struct PCMonitorTest : ::testing::Test {
    PCMonitorTest() {
        world.UseData();
        // Written before the scene loads, because the store acts on it while starting: without the
        // flag the computer begins switched off for the tutorial.
        platform::Preferences::SetInt(kTutorialCompletedKey, 1);
        EXPECT_TRUE(world.LoadScene("Store"));
        world.Step(2);
        monitor = UIManager::Instance->PCMonitor().get();
        EXPECT_NE(monitor, nullptr);
    }
    // Preferences are static and not tied to the world, so the flag is removed to keep it from
    // reaching the next test.
    ~PCMonitorTest() override { platform::Preferences::DeleteKey(kTutorialCompletedKey); }

    DataManager& Data() { return *DataManager::Instance; }
    // Builds a single row outside the monitor's lists. The template and component are dereferenced
    // directly, so the name must match Row, and the caller still has to call Initialize.
    template <class Row>
    Row& Make(const char* name) {
        auto* source = world.world().service<platform::DataLibrary>()->Template(std::string("Ordering/") + name);
        return *world.world().Instantiate(*source)->GetComponent<Row>();
    }
    Product* WithPieces(int pieces) {
        for (Product* product : Data().ProductDB()) {
            if (product->GetBoxQuantity() == pieces) return product;
        }
        return nullptr;
    }
    // Counts over all plays recorded so far, so a test compares the counts from before and after
    // its presses.
    std::size_t Clicks() {
        std::size_t count = 0;
        for (const auto& play : platform::AudioService::Of(world.world()).plays()) count += play.clip == "Click";
        return count;
    }
    static void Press(const platform::Handle<platform::Button>& button) { button->onClick.Invoke(); }
    // The true argument includes inactive objects, which matters for rows hidden because their
    // licence is not owned.
    template <class Row>
    std::vector<Row*> RowsOf() { return world.world().FindObjectsOfType<Row>(true); }

    platform::testing::HeadlessWorld world;
    // Belongs to the scene loaded in the constructor; a test that loads another must fetch it
    // again before using it.
    PCMonitor* monitor = nullptr;
};

TEST(ProductListingText, CategoriesReadAsWords) {
    // Words split at capitals and a separate And becomes an ampersand. Andirons guards the
    // opposite case: the same letters at the start of a longer word must stay.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"FoodAndBeverages", "Food & Beverages"},
        {"PersonalCareAndHygiene", "Personal Care & Hygiene"},
        {"HouseholdItems", "Household Items"},
        {"Miscellaneous", "Miscellaneous"},
        {"Andirons", "Andirons"},
    };
    for (const auto& [category, text] : cases) EXPECT_EQ(ProductListing::CategoryText(category), text) << category;
}

TEST_F(PCMonitorTest, AProductRowPricesPacksAndKeepsItsAmountWithinOneToTen) {
    Product* product = WithPieces(35);
    if (!product) GTEST_SKIP() << "no shipped product comes 35 to a box";
    // A pack costs 35 × $1.25 / 2 = $21.875, and that half cent shows whether rounding happens in
    // the text or in the charge.
    product->priceInCents = 125;
    auto& row = Make<ProductListing>("ProductListing");
    row.Initialize(*product);
    EXPECT_EQ(row.priceText->text, "Price: $21.88");
    EXPECT_EQ(row.quantityText->text, "<sprite=12> <size=30>35 pcs/pack");
    const std::size_t clicks = Clicks();
    Press(row.decreaseButton);
    EXPECT_EQ(row.amount, 1);
    Press(row.increaseButton);
    Press(row.increaseButton);
    EXPECT_EQ(row.amountText->text, "Amount: 3");
    EXPECT_EQ(row.totalText->text, "Total: $65.63");
    // From 3, seven presses reach 10 and five more are held there; with the three earlier presses
    // that makes 15 clicks.
    for (int i = 0; i < 12; ++i) Press(row.increaseButton);
    EXPECT_EQ(row.amount, 10);
    EXPECT_EQ(Clicks() - clicks, 15u) << "presses at a limit still click";

    // Back from 10 to 3, so the charge is 3 × $21.875 = $65.625, although the label rounds it to
    // $65.63.
    for (int i = 0; i < 7; ++i) Press(row.decreaseButton);
    Data().SetPlayerMoney(Decimal(1000));
    Press(row.BuyButton);
    EXPECT_EQ(Decimal(1000) - Data().PlayerMoney(), *Decimal::Parse("65.625"));
}

TEST_F(PCMonitorTest, TheCartScreenListsLinesTheirTotalAndTheUnitCount) {
    Product* product = WithPieces(12);
    if (!product) GTEST_SKIP() << "no shipped product comes twelve to a box";
    // Two packs cost 2 × 12 × $2.50 / 2 = $30.00. Furniture is not halved: two fridges cost 2 ×
    // $150.00 = $300.00.
    product->priceInCents = 250;
    Furniture* fridge = Data().GetFurnitureById(2);
    fridge->priceInCents = 15000;
    PC& pc = *PC::Instance();
    pc.AddToCart(*fridge, 2);
    pc.AddToCart(*product, 2);
    const std::vector<CartItem*> lines = RowsOf<CartItem>();
    ASSERT_EQ(lines.size(), 2u);
    std::vector<std::string> totals;
    for (CartItem* line : lines) totals.push_back(line->totalText->text);
    // Sorting as text removes any dependence on row order; $30.00 comes first because a full stop
    // sorts before a zero.
    std::ranges::sort(totals);
    EXPECT_EQ(totals, (std::vector<std::string>{"$30.00", "$300.00"}));
    EXPECT_EQ(monitor->totalPriceText->text, "Total: $330.00");
    EXPECT_EQ(monitor->cartLabel->text, "Cart<color=#FFB414> (4)");

    CartItem& fridgeLine = *(lines[0]->nameText->text == fridge->Name() ? lines[0] : lines[1]);
    Press(fridgeLine.removeButton);
    world.Step();
    ASSERT_EQ(RowsOf<CartItem>().size(), 1u);
    EXPECT_EQ(monitor->totalPriceText->text, "Total: $30.00");
    pc.ClearCart();
    EXPECT_EQ(monitor->cartLabel->text, "Cart");
    EXPECT_EQ(monitor->totalPriceText->text, "Total: $0.00");
}

TEST_F(PCMonitorTest, TabsShowTheirScreenAndTheCartBesideTheFirstTwo) {
    EXPECT_EQ(monitor->cashierPriceText->text, "Price: $1,000.00");
    EXPECT_EQ(monitor->cashierLVLText->text, "20.00 LEVEL REQUIRED");
    EXPECT_EQ(monitor->cleanerPriceText->text, "Price: $500.00");
    EXPECT_EQ(monitor->cleanerLVLText->text, "15.00 LEVEL REQUIRED");
    Press(monitor->tabs[2]);
    EXPECT_FALSE(monitor->CartScreen->activeSelf());
    for (std::size_t i = 0; i < monitor->screens.size(); ++i) {
        EXPECT_EQ(monitor->screens[i]->activeSelf(), i == 2) << i;
        EXPECT_EQ(monitor->tabs[i]->interactable, i != 2) << i;
    }
    Press(monitor->tabs[1]);
    EXPECT_TRUE(monitor->CartScreen->activeSelf());
}

TEST_F(PCMonitorTest, ALicenceBecomesBuyableOnTheLevelUpThatReachesIt) {
    Data().Data().CurrentLevel = 2;
    License license;
    license.name = "Test Goods";
    license.level = 3;
    license.price = 1000;
    license.products = {Data().GetProductById(5)};
    auto& row = Make<LicenseListing>("LicenseListing");
    row.Initialize(license);
    EXPECT_EQ(row.requirementText->text, "<color=red>UNAVAILABLE\nRequires Level 3");
    EXPECT_FALSE(row.purchaseButton->interactable);
    // The test does not write CurrentLevel again after setting it to 2, so the row has to refresh
    // from this event without a second Initialize.
    Data().OnLevelUp.Raise(3);
    EXPECT_EQ(row.requirementText->text, "<color=green>AVAILABLE\nRequires Level 3");
    EXPECT_TRUE(row.purchaseButton->interactable);

    // The licence price is in whole money units, unlike priceInCents: 999 is one short of 1000,
    // and the exact amount is enough.
    Data().SetPlayerMoney(Decimal(999));
    Press(row.purchaseButton);
    EXPECT_TRUE(row.purchaseButton->gameObject().activeSelf()) << "refused: still buyable";
    Data().SetPlayerMoney(Decimal(1000));
    Press(row.purchaseButton);
    EXPECT_EQ(row.requirementText->text, "You already own this license.");
    EXPECT_FALSE(row.priceText->gameObject().activeSelf());
    const auto listings = RowsOf<ProductListing>();
    EXPECT_EQ(std::ranges::count_if(listings, [](ProductListing* p) { return p->nameText->text == DataManager::Instance->GetProductById(5)->Name(); }), 1);
}

TEST_F(PCMonitorTest, OnlyTheNextExpansionCanBeBought) {
    Data().Data().CurrentLevel = 10;
    StoreManager& store = *StoreManager::Instance;
    ASSERT_EQ(store.Expansions().size(), 2u);
    // The counter is static and the scene's own rows have already advanced it, so it restarts
    // before two more rows draw icons from it.
    ExpansionListing::Icon_Number = 0;
    auto& first = Make<ExpansionListing>("ExpansionListing");
    auto& second = Make<ExpansionListing>("ExpansionListing");
    first.Initialize(*store.Expansions()[0]);
    second.Initialize(*store.Expansions()[1]);
    // Level 10 meets both level requirements, which leaves the unpurchased first expansion as the
    // only thing holding back the second.
    EXPECT_EQ(first.requirementText->text,
              "<color=green>AVAILABLE\n<color=green>Requires Level 3\n<color=green>Previous expansion purchased");
    EXPECT_EQ(second.requirementText->text,
              "<color=red>UNAVAILABLE\n<color=green>Requires Level 6\n<color=red>Purchase previous expansion");
    EXPECT_EQ(first.descriptionText->text, "• Add more room to your store\n• Customer capacity +2");
    EXPECT_FALSE(second.purchaseButton->interactable);

    Data().SetPlayerMoney(Decimal(100000));
    Press(first.purchaseButton);
    EXPECT_EQ(first.requirementText->text, "You already own this expansion.");
    EXPECT_TRUE(second.purchaseButton->interactable);
}

TEST_F(PCMonitorTest, ASecondStoreSceneGivesExpansionRowsTheSameIcons) {
    auto icons = [&] {
        std::vector<const platform::Sprite*> shown;
        for (ExpansionListing* row : RowsOf<ExpansionListing>()) shown.push_back(row->Icon_Image->sprite);
        return shown;
    };
    const auto first = icons();
    EXPECT_EQ(first.size(), 2u);
    // The icon counter outlives the scene. If building did not restart it, these rows would count
    // on from 2 instead of ending there.
    ASSERT_TRUE(world.LoadScene("Store"));
    world.Step(2);
    EXPECT_EQ(icons(), first);
    EXPECT_EQ(ExpansionListing::Icon_Number, 2);
}

TEST_F(PCMonitorTest, FurnitureOfUnownedLicencesIsHiddenAtBuild) {
    EXPECT_TRUE(world.log().Contains(platform::LogLevel::Info, ", Purchased: True"));
    const auto rows = RowsOf<FurnitureListing>();
    // Unowned furniture still gets a row and is merely hidden, so the count matches the whole
    // database.
    EXPECT_EQ(rows.size(), Data().FurnitureDB().size());
    for (FurnitureListing* row : rows) {
        const auto* piece = std::ranges::find_if(Data().FurnitureDB(), [&](Furniture* f) { return f->Name() == row->nameText->text; })[0];
        EXPECT_EQ(row->gameObject().activeSelf(), piece->licence_purchased) << piece->Name();
    }
}

} // namespace
} // namespace Velmora::Brimstall
