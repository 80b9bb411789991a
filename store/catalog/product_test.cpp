/*
 * Checks the catalogue's arithmetic on products built in memory, then the shipped catalogue loaded
 * through a DataManager. The small cases draw one unit as a scaled template and follow its size
 * into container and box counts. Licence and level tests call UseData before they add the
 * DataManager, since its product and licence lists come from that data. The last test works on
 * plain scene objects and pins down how an expansion toggles its children.
 */
#include "store/catalog/product.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/data/data_library.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/testing/headless_world.h"
#include "store/catalog/expansion.h"
#include "store/catalog/license.h"
#include "store/furniture/furniture.h"
#include "store/state/data_manager.h"
#include "store/stock/box.h"
#include "store/stock/shelf.h"

namespace Velmora::Brimstall {
namespace {

using platform::Decimal;
using platform::Vector3;

// Each test gets its own world, so templates, log lines and licence data from one test never reach
// another.
struct CatalogueTest : ::testing::Test {
    // A product whose one unit is drawn as a box of the given size.
    Product Sized(const Vector3& size, const char* name = "Tea") {
        // No mesh is assigned, so the scale alone carries the wanted size: a scale of {0.2, 0.3,
        // 0.2} stands for a unit of that size.
        platform::GameObject* model = world.world().CreateTemplate(std::string(name) + " model");
        model->transform().SetLocalScale(size);
        model->AddComponent<platform::MeshRenderer>();
        Product product;
        product.name = name;
        product.model = model;
        return product;
    }
    Box* BoxTemplate(const Vector3& colliderSize) {
        platform::GameObject* box = world.world().CreateTemplate("Box");
        box->AddComponent<platform::BoxCollider>()->size = colliderSize;
        return box->AddComponent<Box>();
    }
    platform::testing::HeadlessWorld world;
};

// The strings pin the decimal scale as well as the value. A price drops trailing zeros (250 cents
// is "2.5"), while multiplying by a two-place factor adds two places: 2.5 x 1.35 = "3.375" and
// 0.01 x 1.30 = "0.0130". Comparing as floats would miss both a lost zero and a rounding error.
TEST_F(CatalogueTest, PricesAreExactCentsAndTheMarketPriceAddsTheCategorysMargin) {
    struct Case {
        std::int64_t cents;
        Product::Category category;
        const char* price;
        const char* market;
    };
    for (const Case& c : {Case{199, Product::Category::FoodAndBeverages, "1.99", "2.4875"},
                          Case{1, Product::Category::PersonalCareAndHygiene, "0.01", "0.0130"},
                          Case{250, Product::Category::HouseholdItems, "2.5", "3.375"},
                          Case{333, Product::Category::HealthAndWellness, "3.33", "4.6620"},
                          Case{100, Product::Category::ElectronicsAndAccessories, "1", "1.45"},
                          Case{1000, Product::Category::Miscellaneous, "10", "15.00"},
                          Case{0, Product::Category::Miscellaneous, "0", "0.00"}}) {
        Product product;
        product.priceInCents = c.cents;
        product.category = c.category;
        EXPECT_EQ(product.Price().ToString(), c.price) << c.cents;
        EXPECT_EQ(product.MarketPrice().ToString(), c.market) << c.cents;
    }
    const Product any;
    ASSERT_EQ(any.profitMargins().size(), 6u);
    EXPECT_EQ(any.profitMargins().at(Product::Category::PersonalCareAndHygiene).ToString(), "0.30") << "scale 2";
}

// Each axis is divided and cut to a whole number on its own: 0.6 / 0.2 gives 3 and 0.4 / 0.2 gives
// 2. Results that are no usable count, from a zero-sized model, a negative container or a quotient
// too big for int, must come out as 0.
TEST_F(CatalogueTest, UnitsFitAlongEachAxisInSinglePrecision) {
    struct Case {
        Vector3 product, container;
        std::array<int, 3> fit;
        const char* why;
    };
    for (const Case& c : {Case{{0.2f, 0.3f, 0.2f}, {0.6f, 0.3f, 0.4f}, {3, 1, 2}, "exact multiples"},
                          Case{{0.3f, 1, 1}, {0.9f, 1, 1}, {2, 1, 1}, "0.9f / 0.3f is just below 3"},
                          Case{{0.25f, 0.5f, 0.25f}, {0.2f, 0.5f, 0.6f}, {0, 1, 2}, "narrower than one unit"},
                          Case{{0.2f, 0, 0.2f}, {1, 1, 1}, {5, 0, 5}, "a flat model"},
                          Case{{0.2f, 0.2f, 0.2f}, {-1, 1, 0}, {0, 5, 0}, "a container of no size"},
                          Case{{1e-30f, 1, 1}, {1, 1, 1}, {0, 1, 1}, "a count past int"}}) {
        EXPECT_EQ(Sized(c.product).FitOnContainer(c.container), c.fit) << c.why;
    }
}

// The quantity is the product of the three axis counts. A collider of 0.65 x 0.39 x 0.4 holds 3 x
// 1 x 2 = 6 units. One of 0.9 x 0.9 x 0.2 holds 4 x 2 x 1 = 8, because 0.9f / 0.3f falls just
// short of 3. A single axis that is too narrow makes the whole box hold 0.
TEST_F(CatalogueTest, ABoxHoldsWhatFitsItsSizeInTenths) {
    Product tea = Sized({0.2f, 0.3f, 0.2f});
    EXPECT_EQ(tea.GetBoxQuantity(), -1) << "no box";
    struct Case {
        Vector3 collider;
        int units;
    };
    for (const Case& c : {Case{{0.65f, 0.39f, 0.4f}, 6}, Case{{0.9f, 0.9f, 0.2f}, 8}, Case{{0.1f, 0.3f, 0.3f}, 0}}) {
        tea.box = BoxTemplate(c.collider);
        EXPECT_EQ(tea.GetBoxQuantity(), c.units) << c.collider.x << " x " << c.collider.z;
    }
}

TEST_F(CatalogueTest, AProductWithoutAModelOrRendererHasNoSizeAndSaysWhy) {
    Product unnamed;
    unnamed.name = "Ghost";
    EXPECT_EQ(unnamed.Size(), Vector3(0, 0, 0));
    EXPECT_TRUE(world.log().Contains(platform::LogLevel::Warning, "Model is not assigned for product Ghost"));
    unnamed.model = world.world().CreateTemplate("Bare");
    EXPECT_EQ(unnamed.Size(), Vector3(0, 0, 0));
    EXPECT_TRUE(world.log().Contains(platform::LogLevel::Warning, "MeshRenderer is missing on the model for product Ghost"));
    // A size of zero must lead to no units rather than to a division by zero.
    EXPECT_EQ(unnamed.FitOnContainer({1, 1, 1}), (std::array<int, 3>{0, 0, 0}));
}

// The licence's answer follows the saved data at the time of the call: adding product 5 to
// LicensedProducts turns the same object from unpurchased to purchased. Product 3 is licensed from
// the start here and 5 is not, which is why one of the two holds the licence back.
TEST_F(CatalogueTest, ALicenceIsPurchasedWhenAllItsProductsAreLicensed) {
    world.UseData();
    world.Create("Data Manager")->AddComponent<DataManager>();
    DataManager& manager = *DataManager::Instance;
    License license;
    EXPECT_TRUE(license.CheckPurchased()) << "no products";
    license.products = {manager.GetProductById(3), nullptr, manager.GetProductById(5)};
    EXPECT_FALSE(license.IsPurchased());
    EXPECT_TRUE(manager.GetProductById(3)->HasLicense());
    EXPECT_FALSE(manager.GetProductById(5)->HasLicense());
    manager.Data().LicensedProducts.Add(5);
    EXPECT_TRUE(license.IsPurchased()) << "an entry whose product is missing does not hold it back";
}

// Every shipped product can be ordered, and stocked on a unit that is unlocked no later than
// the product itself.
TEST_F(CatalogueTest, TheShippedCatalogueCanBeOrderedAndShelvedLevelByLevel) {
    world.UseData();
    const DataManager& manager = *world.Create("Data Manager")->AddComponent<DataManager>();
    // Comparing against everything under "Products" catches a product asset that exists but was
    // left out of the database.
    ASSERT_EQ(manager.ProductDB().size(), platform::Resources::LoadAll<Product>("Products").size()) << "all offered";

    std::map<const Product*, int> unlockedAt;
    std::map<Section, int> unitAt;
    for (const License* license : manager.LicenseDB()) {
        const int level = license->IsOwnedByDefault() ? 1 : license->Level();
        EXPECT_EQ(license->IsOwnedByDefault(), license->Level() == 1) << license->Name();
        for (const Product* product : license->Products()) {
            // A product may belong to one licence only; otherwise the level that unlocks it would
            // be ambiguous.
            EXPECT_TRUE(unlockedAt.emplace(product, level).second) << product->Name() << " is in two licences";
        }
        for (const auto& piece : license->furniture()) {
            auto [it, added] = unitAt.emplace(piece->Section(), level);
            // Several licences can bring a unit for the same section, and the earliest one decides
            // when its products can be shelved.
            if (!added) it->second = std::min(it->second, level);
        }
    }
    std::map<Section, int> products;
    for (const Product* product : manager.ProductDB()) {
        SCOPED_TRACE(product->Name());
        ++products[product->Section()];
        EXPECT_NE(product->Icon(), nullptr);
        EXPECT_GT(product->GetBoxQuantity(), 0);
        // These two assertions must come before the comparison below: operator[] on a missing key
        // inserts 0, and a section without a unit would then pass as unlocked at level 0.
        ASSERT_TRUE(unlockedAt.count(product)) << "in no licence";
        ASSERT_TRUE(unitAt.count(product->Section())) << "no licence unlocks a unit for it";
        EXPECT_LE(unitAt[product->Section()], unlockedAt[product]);
        for (const Furniture* unit : manager.FurnitureDB()) {
            if (unit->Section() != product->Section()) continue;
            const auto shelves = unit->gameObject().GetComponentsInChildren<Shelf>(true);
            EXPECT_FALSE(shelves.empty()) << unit->Name();
            for (const Shelf* shelf : shelves) {
                const auto fit = product->FitOnContainer(shelf->Size());
                // One axis with no room makes the product 0, so each shelf of a matching unit must
                // take at least one unit of the product.
                EXPECT_GT(fit[0] * fit[1] * fit[2], 0) << unit->Name();
            }
        }
    }
    for (Section section : {Section::Shelf, Section::Fridge, Section::Freezer})
        EXPECT_GE(products[section], 3) << platform::EnumNames<Section>::names[static_cast<std::size_t>(section)];
}

// With true the call inverts each child's own active state instead of setting a fixed one, so the
// wall goes and the floor appears. Calling it twice undoes the purchase, which makes one call per
// purchase a rule for callers.
TEST_F(CatalogueTest, BuyingAnExpansionFlipsEachChildOnce) {
    platform::GameObject* room = world.Create("Room");
    auto* expansion = room->AddComponent<Expansion>();
    platform::GameObject* wall = world.Create("Wall", &room->transform());
    platform::GameObject* floor = world.Create("Floor", &room->transform());
    floor->SetActive(false);
    expansion->SetPurchasedState(false);
    EXPECT_TRUE(wall->activeSelf());
    EXPECT_FALSE(floor->activeSelf());
    expansion->SetPurchasedState(true);
    EXPECT_FALSE(wall->activeSelf());
    EXPECT_TRUE(floor->activeSelf());
    expansion->SetPurchasedState(true);
    EXPECT_TRUE(wall->activeSelf()) << "a second purchase swaps back";
}

} // namespace
} // namespace Velmora::Brimstall
