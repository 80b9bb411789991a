#include <gtest/gtest.h>

#include "platform/testing/headless_world.h"
#include "store/catalog/license.h"
#include "store/catalog/product.h"
#include "store/state/game_config.h"

namespace Velmora::Brimstall {
namespace {

using platform::LogLevel;

// A negative price or sum of money in the catalogue would pay the player for buying: refused,
// with the file and the field named, and the code default kept.
TEST(CatalogBounds, NegativePricesAndMoneyAreRefused) {
    platform::testing::HeadlessWorld world;
    world.UseData(std::filesystem::path(BRIM_SOURCE_DIR) / "store/catalog/testdata");
    const Product* soap = platform::Resources::Load<Product>("Refunds/Soap");
    const License* licence = platform::Resources::Load<License>("Refunds/Licence");
    const GameConfig* config = platform::Resources::Load<GameConfig>("GameConfig");
    ASSERT_TRUE(soap && licence && config);
    EXPECT_EQ(soap->priceInCents, 0);
    EXPECT_EQ(soap->Name(), "Refund Soap");
    EXPECT_EQ(licence->Price(), 0);
    EXPECT_EQ(licence->Level(), 2);
    EXPECT_EQ(config->StartingMoney(), 2000);
    EXPECT_EQ(config->CashierCost(), 1000);
    EXPECT_EQ(config->CleanerCost(), 300);
    for (const char* message : {"resources/Refunds/Soap.json, field 'priceInCents': -250 is refused: it must be 0 or more",
                                "resources/Refunds/Licence.json, field 'price': -1000 is refused: it must be 0 or more",
                                "resources/GameConfig.json, field 'startingMoney': -2000 is refused: it must be 0 or more",
                                "resources/GameConfig.json, field 'cashierCost': -1 is refused: it must be 0 or more"}) {
        EXPECT_TRUE(world.log().Contains(LogLevel::Warning, message)) << message;
    }
}

} // namespace
} // namespace Velmora::Brimstall
