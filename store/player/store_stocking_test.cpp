/*
 * Tests what a player with a box in hand sees and hears at shelves and at the trash can: unit
 * doors, outlines and the buttons offered. The tests share one sequence: stand somewhere, create a
 * box nearby, pick it up, then aim at or away from a target and read the state. Buttons are
 * pressed by invoking their click handlers, followed by world steps where the result needs time to
 * show. Aim and held box together decide what is offered, so the tests change one while keeping
 * the other.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/data/data_library.h"
#include "platform/render/outline.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_testing.h"
#include "store/furniture/shelving_unit.h"
#include "store/hud/price_customizer.h"
#include "store/hud/ui_manager.h"
#include "store/player/hold_button.h"
#include "store/player/player_controller.h"
#include "store/player/testing/store_floor.h"
#include "store/stock/box.h"
#include "store/stock/shelf.h"
#include "store/stock/trash_can.h"

namespace Velmora::Brimstall {
namespace {

using platform::Vector3;
using State = PlayerController::State;

constexpr int kMilk = 8;        // a fridge product
constexpr int kFrozenPeas = 15; // a freezer product

struct StoreStockingTest : testing::StoreFloor {
    // A null component counts as not shown, and a button under an inactive parent does too,
    // because the whole hierarchy is asked.
    static bool Shown(const platform::Component* c) { return c && c->gameObject().activeInHierarchy(); }
    // The 0.2 is in the shelf's own space, so the aim point follows the shelf's position and
    // rotation.
    static Vector3 Middle(const Shelf& shelf) { return shelf.transform().TransformPoint({0, 0.2f, 0}); }
    Shelf& ShelfOf(const std::string& unit, std::size_t index) {
        ShelvingUnit* found = platform::testing::FindAt<ShelvingUnit>(world.world(), unit);
        EXPECT_TRUE(found) << unit;
        return *found->Shelves().at(index);
    }
};

TEST_F(StoreStockingTest, HoldingAnOpenBoxAtACooledShelfOpensItsUnitAndLookingAwayClosesIt) {
    // The shipped fridge, and a freezer put up in the store beside it.
    platform::GameObject* freezer =
        world.world().Instantiate(*world.world().service<platform::DataLibrary>()->Template("Furnitures/Freezer"));
    // ShelfOf looks units up by name, and the second case below relies on this one.
    freezer->setName("Freezer");
    freezer->transform().SetPositionAndRotation({-4.5f, 0, 9.4f}, platform::EulerRotation({0, 180, 0}));
    world.Step();
    struct Case {
        const char* unit;
        int product;
        Vector3 feet;
        const char* openSound;
        const char* closeSound;
    };
    // The freezer uses one sound for both opening and closing, so the counts have to be read just
    // before each aim and compared as differences, not as totals.
    for (const Case& c : {Case{"Shelving/Fridge", kMilk, {-7, 0, 7.6f}, "DoorOpen", "DoorClose"},
                          Case{"Freezer", kFrozenPeas, {-4.5f, 0, 8.0f}, "SlidingDoor", "SlidingDoor"}}) {
        SCOPED_TRACE(c.unit);
        Stand(c.feet);
        // The box starts to one side of the feet and away from the unit: for the fridge case,
        // (-8.2, 0.2, 6.1).
        Box& box = BoxOf(c.product, 4, c.feet + Vector3(-1.2f, 0.2f, -1.5f));
        PickUp(box);
        ASSERT_EQ(player->CurrentState, State::Holding);
        ASSERT_TRUE(box.IsOpen());
        Shelf& shelf = ShelfOf(c.unit, 0);
        ShelvingUnit& unit = *shelf.ShelvingUnit;
        ASSERT_FALSE(unit.IsOpen());

        const int opened = Played(c.openSound);
        AimAt(Middle(shelf));
        world.StepSeconds(0.5);
        EXPECT_TRUE(unit.IsOpen());
        EXPECT_EQ(Played(c.openSound), opened + 1) << "one door sound, not one a frame until the doors stand open";
        EXPECT_TRUE(Shown(hud->placeButton.get()));
        EXPECT_TRUE(shelf.BoxOutline->activeSelf());

        const int closed = Played(c.closeSound);
        // The new aim point lies at foot height on the side away from the unit, so the shelf drops
        // out of view while the box stays in hand.
        AimAt(player->transform().position() + Vector3(-2, 0, -1));
        world.StepSeconds(0.5);
        EXPECT_FALSE(unit.IsOpen());
        EXPECT_EQ(Played(c.closeSound), closed + 1);
        EXPECT_FALSE(Shown(hud->placeButton.get()));
        EXPECT_FALSE(shelf.BoxOutline->activeSelf());

        // Looking away before the doors have finished swinging still shuts them.
        AimAt(Middle(shelf));
        // No half second of stepping separates these two aims, unlike in the pass above, so the
        // doors get the order to close while still opening.
        AimAt(player->transform().position() + Vector3(-2, 0, -1));
        world.StepSeconds(0.5);
        EXPECT_FALSE(unit.IsOpen());

        // The hands must be empty before the next case picks up its own box.
        hud->throwButton->onClick.Invoke();
        world.Step();
    }
}

TEST_F(StoreStockingTest, SetPriceComesUpOnTheShelfJustStockedAndTheStockingOutlineGoes) {
    Stand({-7, 0, 7.6f});
    Box& box = BoxOf(kMilk, 4, {-8.2f, 0.2f, 6.1f});
    PickUp(box);
    Shelf& shelf = ShelfOf("Shelving/Fridge", 1);
    AimAt(Middle(shelf));
    // The wait after each press gives one product time to settle before the next is placed. Two of
    // the four go on the shelf, so the box is still partly full when it is thrown.
    for (int i = 0; i < 2; ++i) {
        hud->placeButton->onClick.Invoke();
        world.StepSeconds(0.6);
    }
    ASSERT_EQ(shelf.Quantity(), 2);
    EXPECT_TRUE(shelf.BoxOutline->activeSelf());
    EXPECT_FALSE(Shown(hud->setPriceButton.get())) << "not while the box is in the hands";

    // Thrown away from the shelf while the aim stays on it.
    hud->throwButton->onClick.Invoke();
    world.Step(2);
    EXPECT_EQ(player->CurrentState, State::Free);
    EXPECT_FALSE(shelf.BoxOutline->activeSelf());
    EXPECT_FALSE(Shown(hud->placeButton.get()));
    EXPECT_TRUE(Shown(hud->setPriceButton.get()));
    EXPECT_TRUE(shelf.BarOutline->enabled());

    // Priced, and offered again once the panel closes, still without aiming away.
    hud->setPriceButton->onClick.Invoke();
    // The state is read before any step, so the press itself has to make the player busy.
    EXPECT_EQ(player->CurrentState, State::Busy);
    world.Step();
    player->LeavePriceCustomizer();
    world.Step(2);
    EXPECT_EQ(player->CurrentState, State::Free);
    EXPECT_TRUE(Shown(hud->setPriceButton.get()));
}

TEST_F(StoreStockingTest, TheTrashCanLightsUpWhenAimedAtWithABoxInHand) {
    TrashCan* trash = platform::testing::FindAt<TrashCan>(world.world(), "Trash Can");
    ASSERT_TRUE(trash);
    const platform::GameObject& can = trash->gameObject();
    platform::Outline& outline = *trash->_outline;
    const Vector3 opening = can.transform().position() + Vector3(0, 0.5f, 0);
    // The player stands 2.2 in front of the can, so a point 6 out along the same axis lies behind
    // the player, and aiming there means turning round.
    const Vector3 away = opening + Vector3(0, 0, 6);
    Stand(can.transform().position() + Vector3(0, 0, 2.2f));
    Box& box = BoxOf(kMilk, 1, player->transform().position() + Vector3(-1.2f, 0.2f, 1.5f));
    PickUp(box);
    ASSERT_EQ(player->CurrentState, State::Holding);
    EXPECT_FALSE(outline.enabled());

    AimAt(opening);
    EXPECT_TRUE(outline.enabled());
    AimAt(away);
    EXPECT_FALSE(outline.enabled());
    // The outline is lit again before the throw, so the last check covers an outline that was on
    // when the box left the hands.
    AimAt(opening);
    EXPECT_TRUE(outline.enabled());
    hud->throwButton->onClick.Invoke();
    AimAt(away);
    EXPECT_FALSE(outline.enabled()) << "thrown, and aimed away";

    // Empty-handed the aim finds it too, but there is nothing to use.
    AimAt(can.transform().position() + Vector3(0, 0.3f, 0.2f));
    // The can is still the aimed-at object with empty hands; what changes is that no interact
    // button is offered for it.
    EXPECT_EQ(player->lastInteractable.component(), trash);
    EXPECT_FALSE(Shown(hud->interactButton.get()));
}

} // namespace
} // namespace Velmora::Brimstall
