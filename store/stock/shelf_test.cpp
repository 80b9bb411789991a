/*
 * Runs a shelf through stocking, emptying, refusal, repricing and moving in a headless world with
 * the store's shipped data. The fixture gives catalogue products box models of chosen sizes, so
 * that slot counts and positions can be worked out by hand, and most outcomes are read from the
 * price label, written as [quantity/capacity] and price. A shelf gets its product through
 * Initialize, which lays it out empty, or RestoreProducts, which also sets a quantity; models then
 * go in and out by PlaceProductModel and TakeProductModel.
 */
#include "store/stock/shelf.h"

#include <gtest/gtest.h>

#include "platform/data/data_library.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/render/outline.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/text.h"
#include "store/catalog/product.h"
#include "store/furniture/shelving_unit.h"
#include "store/hud/message.h"
#include "store/hud/ui_manager.h"
#include "store/state/data_manager.h"

namespace Velmora::Brimstall {
namespace {

using platform::GameObject;
using platform::Vector3;

// A shelf 0.5 x 0.25 x 0.5 with both labels, in the shipped store's data, holding cans of
// 0.25 x 0.125 x 0.25: 2 x 2 x 2 slots.
struct ShelfTest : ::testing::Test {
    // The data comes first and the manager second, since the can is looked up in the manager's
    // catalogue.
    ShelfTest() {
        world.UseData();
        manager = world.Create("Data Manager")->AddComponent<DataManager>();
        can = Modelled(*manager->GetProductById(3), {0.25f, 0.125f, 0.25f});
        GameObject* go = world.Create("Shelf");
        go->AddComponent<platform::BoxCollider>()->size = {0.5f, 0.25f, 0.5f};
        shelf = go->AddComponent<Shelf>();
        shelf->infoText = world.Create("Price", &go->transform())->AddComponent<platform::Text>();
        shelf->NameInfoText = world.Create("Name", &go->transform())->AddComponent<platform::Text>();
        shelf->NameInfoText->text = "blank";
    }
    // The catalogue's product, drawn at this size.
    Product* Modelled(Product& product, const Vector3& size) {
        // Changes the catalogue entry itself, for the whole test. The template's scale gives the
        // size that the shelf lays out by, so call this before the product goes on a shelf.
        GameObject* model = world.world().CreateTemplate(product.Name() + " model");
        model->transform().SetLocalScale(size);
        model->AddComponent<platform::MeshRenderer>();
        product.model = model;
        return &product;
    }
    GameObject* Unit() { return world.Create("Unit"); }
    std::string Label() const { return shelf->infoText->text; }

    platform::testing::HeadlessWorld world;
    DataManager* manager = nullptr;
    Product* can = nullptr;
    Shelf* shelf = nullptr;
};

TEST_F(ShelfTest, ModelsStackIntoTheNextFreeSlotAndLeaveFromTheTop) {
    shelf->Initialize(*can);
    world.Step();
    EXPECT_EQ(Label(), "[0/8] $1.29") << "a laid-out shelf shows its product before the first unit";
    std::vector<GameObject*> units;
    for (int i = 0; i < 3; ++i) {
        units.push_back(Unit());
        // No slot lies at (9, 9, 9), so a match below shows that the call wrote the position.
        Vector3 slot(9, 9, 9);
        ASSERT_TRUE(shelf->PlaceProductModel(*units.back(), slot));
        EXPECT_EQ(slot, shelf->ProductPositions()[static_cast<std::size_t>(i)]) << i;
    }
    const auto& log = world.log().entries();
    // Guards the subtraction below, which would wrap around with fewer than two entries. The third
    // placement found 2 units on the shelf, so 2 and 8 end the log.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2].text, "2") << "the quantity before the placement, then the capacity";
    EXPECT_EQ(log.back().text, "8");
    // Cans 0.25 wide on a 0.5 shelf have their centres 0.125 either side of the middle, and a
    // layer is 0.125 high. Two units stand at the bottom and the third goes above, before the
    // layer's other two places are filled.
    EXPECT_EQ(shelf->ProductPositions()[2], Vector3(-0.125f, 0.125f, -0.125f)) << "the third unit starts the second layer";
    EXPECT_EQ(Label(), "[3/8] $1.29");
    EXPECT_EQ(shelf->NameInfoText->text, "CannedBeans") << "the catalogue entry's name";

    EXPECT_EQ(shelf->TakeProductModel(), units[2]);
    EXPECT_EQ(shelf->TakeProductModel(), units[1]);
    EXPECT_EQ(Label(), "[1/8] $1.29");
    Vector3 slot;
    ASSERT_TRUE(shelf->PlaceProductModel(*units[1], slot));
    EXPECT_EQ(slot, shelf->ProductPositions()[1]) << "a returned unit goes back on top";

    EXPECT_EQ(shelf->TakeProductModel(), units[1]);
    EXPECT_EQ(shelf->TakeProductModel(), units[0]);
    // Clearing the product with the last unit frees the shelf for another one; a further take
    // gives null and leaves the dashes.
    EXPECT_EQ(shelf->Product, nullptr) << "the last unit takes the product along";
    EXPECT_EQ(Label(), "[-/-] $--.--");
    EXPECT_EQ(shelf->NameInfoText->text, "CannedBeans") << "the name label keeps its text";
    EXPECT_EQ(shelf->TakeProductModel(), nullptr);
    EXPECT_EQ(Label(), "[-/-] $--.--");
}

TEST_F(ShelfTest, AFullShelfRefusesAndStaysAsItWas) {
    // The refusal is told through the HUD's message line, so this test needs a HUD in the world.
    world.world().Instantiate(*platform::DataLibrary::Of(world.world())->Template("HUD"));
    shelf->RestoreProducts(*can, 8);
    world.Step();
    // A copy, since plain auto drops a reference; otherwise the comparison below could hold the
    // list against itself.
    const auto before = shelf->ProductModels();
    GameObject* extra = Unit();
    Vector3 slot(9, 9, 9);
    EXPECT_FALSE(shelf->PlaceProductModel(*extra, slot));
    // A refusal overwrites the caller's position with zero, so the position means something only
    // when the call returned true.
    EXPECT_EQ(slot, Vector3(0, 0, 0));
    EXPECT_EQ(shelf->ProductModels(), before);
    EXPECT_EQ(shelf->Product, can);
    EXPECT_EQ(Label(), "[8/8] $1.29");
    EXPECT_EQ(UIManager::Instance->Message()->messageText->text, "<color=#FFFFFFFF>Shelf is full!")
        << "in the message line's plain white";
}

TEST_F(ShelfTest, APlacementRefusedBecauseTheProductFitsNowhereLeavesTheShelfFree) {
    // At 0.3 high on a 0.25 shelf not one layer fits, so the capacity is 0 however many would fit
    // side by side.
    Product* tall = Modelled(*manager->GetProductById(1), {0.2f, 0.3f, 0.2f});
    world.Step();
    // How a box stocks an empty shelf: lay it out for the box's product, then place.
    shelf->Initialize(*tall);
    ASSERT_EQ(shelf->Capacity(), 0) << "taller than the shelf";
    Vector3 slot;
    EXPECT_FALSE(shelf->PlaceProductModel(*Unit(), slot));
    EXPECT_EQ(shelf->Product, nullptr) << "no shelf may claim a product it holds none of";
    EXPECT_EQ(Label(), "[-/-] $--.--");

    shelf->Initialize(*can);
    EXPECT_TRUE(shelf->PlaceProductModel(*Unit(), slot)) << "another product is welcome";
    EXPECT_EQ(Label(), "[1/8] $1.29");

    shelf->TakeProductModel();
    // The other way to a product without units: a restore with quantity zero. Refusing a unit must
    // clear the product here too.
    shelf->RestoreProducts(*tall, 0);
    ASSERT_EQ(shelf->Product, tall);
    EXPECT_FALSE(shelf->PlaceProductModel(*Unit(), slot));
    EXPECT_EQ(Label(), "[-/-] $--.--") << "the label lets go of it too";
}

TEST_F(ShelfTest, ThePriceLabelFollowsItsProductsPriceWhileTheShelfIsEnabled) {
    shelf->RestoreProducts(*can, 3);
    // The first subscription is made in the start step, so the world must step before a price
    // change can be heard. Prices are in cents: 450 shows as $4.50.
    world.Step();
    manager->AddCustomProductPrice({can->ProductID(), 450});
    EXPECT_EQ(Label(), "[3/8] $4.50");
    manager->AddCustomProductPrice({can->ProductID(), 199});
    EXPECT_EQ(Label(), "[3/8] $1.99");

    // A marker text shows whether the label was written at all; a rewrite with the same price
    // would otherwise go unseen.
    shelf->infoText->text = "untouched";
    manager->AddCustomProductPrice({can->ProductID() + 1, 999});
    EXPECT_EQ(Label(), "untouched") << "another product's price";

    shelf->SetEnabled(false);
    manager->AddCustomProductPrice({can->ProductID(), 300});
    EXPECT_EQ(Label(), "untouched");
    shelf->SetEnabled(true);
    // Enabling writes the label at once, with no step in between. The next price differs by one
    // cent, so $3.01 shows that the change itself was heard.
    EXPECT_EQ(Label(), "[3/8] $3.00") << "enabled again, it shows the price it missed";
    manager->AddCustomProductPrice({can->ProductID(), 301});
    EXPECT_EQ(Label(), "[3/8] $3.01") << "and listens again";
}

TEST_F(ShelfTest, AShelfGoesOnTheShelfLayerAndSwitchesItsColliderForMoving) {
    EXPECT_EQ(shelf->gameObject().layer(), 13) << "the shipped shelf mask is 1 << 13";
    shelf->ToggleInteraction(false);
    EXPECT_FALSE(shelf->GetComponent<platform::BoxCollider>()->enabled());
    shelf->ToggleInteraction(true);
    EXPECT_TRUE(shelf->GetComponent<platform::BoxCollider>()->enabled());
}

TEST_F(ShelfTest, AShelfWithoutLabelsOrDataManagerStillStocks) {
    shelf->infoText = nullptr;
    world.world().Destroy(&manager->gameObject());
    world.Step();
    Vector3 slot;
    shelf->Initialize(*can);
    EXPECT_TRUE(shelf->PlaceProductModel(*Unit(), slot));
    EXPECT_EQ(shelf->NameInfoText->text, "blank") << "nothing is written without the price label";
    shelf->infoText = world.Create("Price", &shelf->transform())->AddComponent<platform::Text>();
    shelf->UpdateInfoText();
    EXPECT_EQ(Label(), "[1/8] $1.29") << "the cost stands in for the selling price";
}

TEST_F(ShelfTest, TheShippedUnitsOwnShelvesWithTheirOwnLabelsAndOutlines) {
    for (const char* name : {"Furnitures/ShelvingUnit", "Furnitures/Fridge", "Furnitures/Freezer"}) {
        SCOPED_TRACE(name);
        GameObject* original = platform::DataLibrary::Of(world.world())->Template(name);
        ASSERT_NE(original, nullptr);
        GameObject* piece = world.world().Instantiate(*original);
        world.Step();
        const auto* unit = piece->GetComponent<ShelvingUnit>();
        ASSERT_NE(unit, nullptr);
        ASSERT_GE(unit->Shelves().size(), 2u);
        for (Shelf* each : unit->Shelves()) {
            EXPECT_EQ(each->ShelvingUnit, unit);
            EXPECT_EQ(each->gameObject().layer(), 13);
            ASSERT_TRUE(each->infoText && each->NameInfoText && each->BoxOutline && each->BarOutline);
            // A reference still pointing into the template would have another parent, so this
            // shows that the copy's references lead to its own children.
            EXPECT_EQ(each->infoText->transform().parent(), &each->transform()) << "the copy's own label";
            EXPECT_EQ(each->infoText->text, "[-/-] $--.--");
            EXPECT_EQ(each->BarOutline->transform().parent(), &each->transform());
            EXPECT_FALSE(each->BarOutline->enabled()) << "lit only while the set-price button is offered";
            EXPECT_EQ(each->BoxOutline->transform().parent(), &each->transform());
            EXPECT_FALSE(each->BoxOutline->activeSelf());
            ASSERT_NE(each->Box_Material, nullptr);
            // The outline object is inactive here, so inactive children must be included. A box
            // has 12 edges, with one renderer for each.
            const auto edges = each->BoxOutline->GetComponentsInChildren<platform::MeshRenderer>(true);
            EXPECT_EQ(edges.size(), 12u);
            for (const auto* edge : edges)
                EXPECT_EQ(edge->material, each->Box_Material) << "tinting the material tints the outline";
        }
    }
}

} // namespace
} // namespace Velmora::Brimstall
