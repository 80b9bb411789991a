/*
 * Checks the slot grid through shelves and boxes, with a made-up can in place of catalogue data.
 * Sizes are chosen so that the slot counts can be worked out by hand.
 */
#include "store/stock/product_container.h"

#include <gtest/gtest.h>

#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/testing/headless_world.h"
#include "store/catalog/product.h"
#include "store/stock/box.h"
#include "store/stock/shelf.h"

namespace Velmora::Brimstall {
namespace {

using platform::Vector3;

// The can measures 0.25 x 0.125 x 0.25. These fractions are exact in binary, so positions can be
// compared with EXPECT_EQ.
struct ContainerTest : ::testing::Test {
    ContainerTest() {
        platform::GameObject* model = world.world().CreateTemplate("Can");
        model->transform().SetLocalScale({0.25f, 0.125f, 0.25f});
        model->AddComponent<platform::MeshRenderer>();
        can.name = "Can";
        can.model = model;
    }
    template <class T>
    T* Container(const Vector3& size) {
        // The collider is added before the container, which takes its size from it.
        platform::GameObject* go = world.Create("Container");
        go->AddComponent<platform::BoxCollider>()->size = size;
        return go->AddComponent<T>();
    }
    platform::testing::HeadlessWorld world;
    Product can;
};

// The shelf holds 4 x 4 x 2 = 32 cans. Slot n is (i * 4 + j) * 2 + k, so slot 7 is the top layer
// of the first column (j = 3, k = 1) and slot 8 starts the next column.
TEST_F(ContainerTest, SlotsFillRowsAlongZThenLayersThenColumns) {
    Shelf* shelf = Container<Shelf>({1.0f, 0.5f, 0.5f});
    shelf->Initialize(can);
    ASSERT_EQ(shelf->Capacity(), 32);
    const auto& slots = shelf->ProductPositions();
    EXPECT_EQ(slots[0], Vector3(-0.375f, 0, -0.125f));
    EXPECT_EQ(slots[1], Vector3(-0.375f, 0, 0.125f));
    EXPECT_EQ(slots[2], Vector3(-0.375f, 0.125f, -0.125f));
    EXPECT_EQ(slots[7], Vector3(-0.375f, 0.375f, 0.125f));
    EXPECT_EQ(slots[8], Vector3(-0.125f, 0, -0.125f));
    EXPECT_EQ(shelf->Quantity(), 0);
    EXPECT_EQ(shelf->Product, &can);
}

TEST_F(ContainerTest, RestoringPlacesModelsInTheFirstSlotsAndNeverBeyondTheLast) {
    // Room for 2 x 1 x 1 cans.
    Shelf* shelf = Container<Shelf>({0.5f, 0.125f, 0.25f});
    shelf->RestoreProducts(can, 2);
    ASSERT_EQ(shelf->Quantity(), 2);
    const platform::GameObject& second = *shelf->ProductModels()[1];
    EXPECT_EQ(second.transform().parent(), &shelf->transform());
    EXPECT_EQ(second.transform().localPosition(), shelf->ProductPositions()[1]);

    Shelf* small = Container<Shelf>({0.5f, 0.125f, 0.25f});
    small->RestoreProducts(can, 40);
    EXPECT_EQ(small->Quantity(), 2);
    EXPECT_TRUE(world.log().Contains(platform::LogLevel::Warning, "40 of Can"));
    // A height of 0.1 is below the can's 0.125, so no layer fits and the capacity is 0.
    Shelf* low = Container<Shelf>({0.5f, 0.1f, 0.25f});
    low->RestoreProducts(can, 3);
    EXPECT_EQ(low->Product, nullptr) << "a saved product that no longer fits is not claimed";
    EXPECT_TRUE(world.log().Contains(platform::LogLevel::Warning, "3 of Can asked for Container, which holds 0"));
    Shelf* empty = Container<Shelf>({0.5f, 0.125f, 0.25f});
    empty->RestoreProducts(can, 0);
    EXPECT_EQ(empty->Product, &can);
    EXPECT_EQ(empty->Capacity(), 2) << "no models, yet the product and its grid";
}

// 0.55 and 0.25 go down to 0.5 and 0.2; the exact 0.5 must not slip to 0.4 through float error.
TEST_F(ContainerTest, ABoxMeasuresItselfInTenths) {
    Box* box = Container<Box>({0.55f, 0.25f, 0.5f});
    const Vector3 size = box->Size();
    EXPECT_FLOAT_EQ(size.x, 0.5f);
    EXPECT_FLOAT_EQ(size.y, 0.2f);
    EXPECT_FLOAT_EQ(size.z, 0.5f);
}

} // namespace
} // namespace Velmora::Brimstall
