/*
 * Drives the price panel in a store scene through its own slider and buttons, then reads back the
 * labels, the edited record and the price the data manager holds. Each test opens the panel first,
 * because opening sets the slider's limits and value from the product. Prices are whole cents, so
 * the expected limits and texts can be worked out by hand.
 */
#include "store/hud/price_customizer.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/money/decimal.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "store/catalog/product.h"
#include "store/hud/ui_manager.h"
#include "store/player/player_controller.h"
#include "store/state/data_manager.h"
#include "store/storefront/testing/store_scene.h"

namespace Velmora::Brimstall {
namespace {

using platform::Decimal;

struct PriceCustomizerTest : testing::StoreScene {
    PriceCustomizer& panel = *UIManager::Instance->PriceCustomizer();
    platform::Slider& slider = *panel.priceSlider;
    DataManager& data = *DataManager::Instance;

    // Refills and returns the fixture's one product, so a later opening with other cents is still
    // product 9001.
    Product& Priced(std::int64_t cents) {
        product.productId = 9001;
        product.name = "Test Soup";
        product.category = Product::Category::FoodAndBeverages;
        product.priceInCents = cents;
        return product;
    }
    std::string TextOf(const platform::Handle<platform::Text>& label) { return label->text; }
    bool Open() { return panel.gameObject().activeInHierarchy(); }

    Product product;
};

TEST_F(PriceCustomizerTest, OpensAtTheSellingPriceBetweenHalfAndTwiceTheBasePrice) {
    EXPECT_FALSE(Open()) << "closed at start";
    panel.Open(Priced(250));
    EXPECT_TRUE(Open());
    // The limits come from the base price of 250: 250 / 2 = 125 and 250 * 2 = 500.
    EXPECT_EQ(slider.minValue, 125);
    EXPECT_EQ(slider.maxValue, 500);
    EXPECT_EQ(slider.value(), 250);
    EXPECT_EQ(panel.customPrice->PriceInCents, 250);
    EXPECT_EQ(TextOf(panel.productNameText), "Test Soup");
    EXPECT_EQ(TextOf(panel.currentPriceText), "Current Price: $2.50");
    EXPECT_EQ(TextOf(panel.marketPriceText), "Market Price: $3.13");
}

TEST_F(PriceCustomizerTest, LimitsAreRoundedDownInCents) {
    struct Case {
        std::int64_t cents;
        float min, max;
    };
    // 199 / 2 is 99.5 and 125 / 2 is 62.5, and both lose the half cent. A free product gives an
    // empty range with both ends at zero.
    for (const Case& c : {Case{199, 99, 398}, Case{125, 62, 250}, Case{0, 0, 0}}) {
        SCOPED_TRACE(c.cents);
        panel.Open(Priced(c.cents));
        EXPECT_EQ(slider.minValue, c.min);
        EXPECT_EQ(slider.maxValue, c.max);
        panel.Close();
    }
}

TEST_F(PriceCustomizerTest, ThePriceAndItsProfitFollowTheSlider) {
    panel.Open(Priced(250));
    struct Case {
        float value;
        const char* price;
        const char* profit;
    };
    // Profit is the slider value less the base of 250, so 251 gives one cent and 249 loses one.
    // 250 comes last because the panel opens there: by then the slider has to move back to it.
    for (const Case& c : {Case{251, "$2.51", "<color=green>Profit: $0.01"}, Case{249, "$2.49", "<color=red>Profit: $-0.01"},
                          Case{250, "$2.50", "<color=white>Profit: $0.00"}}) {
        slider.SetValue(c.value);
        EXPECT_EQ(TextOf(panel.customPriceText), c.price);
        EXPECT_EQ(TextOf(panel.profitText), c.profit);
    }
}

TEST_F(PriceCustomizerTest, CentStepsStopAtTheLimitsAndAlwaysClick) {
    panel.Open(Priced(250));
    // The lower limit, so the decrease press that follows has no room to move.
    slider.SetValue(125);
    panel.decreaseButton->onClick.Invoke();
    EXPECT_EQ(slider.value(), 125);
    panel.increaseButton->onClick.Invoke();
    EXPECT_EQ(slider.value(), 126);
    slider.SetValue(500);
    panel.increaseButton->onClick.Invoke();
    EXPECT_EQ(slider.value(), 500);
    // Three presses, two of them stopped at a limit, still make three clicks.
    EXPECT_EQ(Played("Click"), 3);
}

TEST_F(PriceCustomizerTest, ConfirmingStoresThePriceAndLeavingStoresNothing) {
    // Starts at zero, so 9001 can only have come from the event.
    int changed = 0;
    data.OnPriceChanged.Subscribe([&](int id) { changed = id; });
    panel.Open(Priced(250));
    slider.SetValue(251);
    panel.confirmButton->onClick.Invoke();
    EXPECT_FALSE(Open());
    EXPECT_FALSE(panel.customPrice);
    EXPECT_EQ(changed, 9001);
    EXPECT_EQ(data.GetCustomProductPrice(product), *Decimal::Parse("2.51"));

    // The base price is still 250, so 251 here shows that opening reads the stored price.
    panel.Open(product);
    EXPECT_EQ(TextOf(panel.currentPriceText), "Current Price: $2.51");
    EXPECT_EQ(slider.value(), 251);
    // 300 lies within 125 to 500, so only the missing confirmation keeps it from being stored.
    slider.SetValue(300);
    PlayerController::Instance->LeavePriceCustomizer();
    EXPECT_FALSE(Open());
    EXPECT_EQ(data.GetCustomProductPrice(product), *Decimal::Parse("2.51"));
}

TEST_F(PriceCustomizerTest, ReopeningAtTheSameSliderValueShowsTheNewProductsProfit) {
    panel.Open(Priced(250));
    slider.SetValue(260);
    panel.Close();
    // The second product's base price equals the value the slider was left at. A refresh that
    // relied on the slider moving would keep the first product's figures, a profit of $0.10, so
    // opening has to update the labels itself.
    Product other;
    other.productId = 9002;
    other.priceInCents = 260;
    panel.Open(other);
    EXPECT_EQ(slider.value(), 260) << "the value did not move";
    EXPECT_EQ(TextOf(panel.customPriceText), "$2.60");
    EXPECT_EQ(TextOf(panel.profitText), "<color=white>Profit: $0.00");
    EXPECT_EQ(panel.customPrice->ProductId, 9002);
    EXPECT_EQ(panel.customPrice->PriceInCents, 260);
}

} // namespace
} // namespace Velmora::Brimstall
