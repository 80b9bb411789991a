#include "store/catalog/product.h"

#include <gtest/gtest.h>

#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/testing/headless_world.h"
#include "store/catalog/expansion.h"
#include "store/catalog/license.h"
#include "store/state/data_manager.h"
#include "store/stock/box.h"

namespace Velmora::Brimstall {
namespace {

using platform::Decimal;
using platform::Vector3;

struct CatalogueTest : ::testing::Test {
    // A product whose one unit is drawn as a box of the given size.
    Product Sized(const Vector3& size, const char* name = "Tea") {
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

TEST_F(CatalogueTest, PricesAreExactCentsAndTheMarketPriceAddsTheCategorysMargin) {
    struct Case {
        std::int64_t cents;
        Product::Category category;
        const char* price;
        const char* market;
    };
    for (const Case& c : {Case{199, Product::Category::FoodAndBeverages, "1.99", "2.4875"},
                          Case{250, Product::Category::HouseholdItems, "2.5", "3.375"},
                          Case{1000, Product::Category::Miscellaneous, "10", "15.00"},
                          Case{100, Product::Category::ElectronicsAndAccessories, "1", "1.45"}}) {
        Product product;
        product.priceInCents = c.cents;
        product.category = c.category;
        EXPECT_EQ(product.Price().ToString(), c.price) << c.cents;
        EXPECT_EQ(product.MarketPrice().ToString(), c.market) << c.cents;
    }
    EXPECT_EQ(Product::Margin(Product::Category::PersonalCareAndHygiene).ToString(), "0.30");
}

TEST_F(CatalogueTest, UnitsFitAlongEachAxisInSinglePrecision) {
    const Product tea = Sized({0.2f, 0.3f, 0.2f});
    EXPECT_EQ(tea.FitOnContainer({0.6f, 0.3f, 0.4f}), (std::array<int, 3>{3, 1, 2}));
    EXPECT_EQ(Sized({0.3f, 1, 1}).FitOnContainer({0.9f, 1, 1})[0], 2) << "0.9f / 0.3f is just below 3";
    EXPECT_EQ(Sized({0.2f, 0, 0.2f}).FitOnContainer({1, 1, 1}), (std::array<int, 3>{5, 0, 5}));

    Product boxed = tea;
    EXPECT_EQ(boxed.GetBoxQuantity(), -1) << "no box";
    boxed.box = BoxTemplate({0.65f, 0.39f, 0.4f});
    EXPECT_EQ(boxed.GetBoxQuantity(), 6) << "the box's size counts in tenths";
}

TEST_F(CatalogueTest, AProductWithoutAModelOrRendererHasNoSizeAndSaysWhy) {
    Product unnamed;
    unnamed.name = "Ghost";
    EXPECT_EQ(unnamed.Size(), Vector3(0, 0, 0));
    EXPECT_TRUE(world.log().Contains(platform::LogLevel::Warning, "Model is not assigned for product Ghost"));
    unnamed.model = world.world().CreateTemplate("Bare");
    EXPECT_EQ(unnamed.Size(), Vector3(0, 0, 0));
    EXPECT_TRUE(world.log().Contains(platform::LogLevel::Warning, "MeshRenderer is missing on the model for product Ghost"));
    EXPECT_EQ(unnamed.FitOnContainer({1, 1, 1}), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(CatalogueTest, ALicenceIsPurchasedWhenAllItsProductsAreLicensed) {
    world.UseData();
    world.Create("Data Manager")->AddComponent<DataManager>();
    DataManager& manager = *DataManager::Instance;
    License license;
    EXPECT_TRUE(license.CheckPurchased()) << "no products";
    license.products = {manager.GetProductById(3), manager.GetProductById(5)};
    EXPECT_FALSE(license.IsPurchased());
    EXPECT_TRUE(manager.GetProductById(3)->HasLicense());
    EXPECT_FALSE(manager.GetProductById(5)->HasLicense());
    manager.Data().LicensedProducts.Add(5);
    EXPECT_TRUE(license.IsPurchased());
}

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
