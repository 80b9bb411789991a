/*
 * Plays the shipped store scene as a new player would and checks that the tutorial moves on at the
 * right moments. The long test goes through the tasks in order, and its steps depend on one
 * another: the cart filled at the computer becomes the box that is stocked, thrown away and priced
 * for. The shorter tests cover a skip, a reset and actions taken during the intro. They all build
 * on the FirstGame fixture, where WatchIntro must run before Open can name a task.
 */
#include <gtest/gtest.h>

#include "platform/money/decimal.h"
#include "platform/ui/ui_testing.h"
#include "store/checkout/checkout_counter.h"
#include "store/checkout/testing/counter_service.h"
#include "store/furniture/shelving_unit.h"
#include "store/hud/price_customizer.h"
#include "store/ordering/pc_monitor.h"
#include "store/player/hold_button.h"
#include "store/stock/shelf.h"
#include "store/stock/trash_can.h"
#include "store/storefront/store_sign.h"
#include "tutorial/tasks/testing/first_game.h"

namespace {

using namespace Velmora::Brimstall;
using platform::Vector3;
using platform::testing::Click;
using platform::testing::FindAt;
using platform::testing::FindPath;

using tutorial_testing::FirstGame;

// Before an action the open task is usually checked with ASSERT_EQ, since a wrong task would make
// the rest of the walk-through meaningless.
TEST_F(FirstGame, ANewPlayerLearnsTheStoreTaskByTaskAndIsThenHandedIt) {
    // The intro greets the player while the tutorial is held off, then hands over at its end.
    platform::GameObject& intro = *FindPath(world.world(), "Intro Cut-Scene");
    platform::GameObject& manager = *FindPath(world.world(), "Tutorial");
    EXPECT_TRUE(intro.activeSelf());
    EXPECT_FALSE(manager.activeSelf());
    // The manager's object is still inactive, so there may be no instance yet; the first operand
    // guards the call.
    EXPECT_FALSE(TutorialTaskManager::instance() && TutorialTaskManager::instance()->IsTutorialActive());
    world.StepSeconds(1);
    EXPECT_TRUE(FindPath(world.world(), "Intro Cut-Scene/Message Box")->activeSelf());
    // A failed ASSERT inside a helper only returns from that helper; this wrapper stops the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(WatchIntro());
    EXPECT_FALSE(intro.activeSelf());
    EXPECT_FALSE(FindPath(world.world(), "Intro Cut-Scene/Message Box")->activeSelf());
    EXPECT_TRUE(manager.activeSelf());
    PC& pc = *PC::Instance();
    StoreSign& sign = *FindAt<StoreSign>(world.world(), "Storefront/Sign");
    CheckoutCounter& counter = *Hub().checkoutCounter;
    EXPECT_FALSE(pc.enabled()) << "the computer waits for its task";
    EXPECT_FALSE(Hub().isOpen) << "the store stays shut while the player learns";
    EXPECT_EQ(platform::testing::TextOf(world.world(), "Tutorial/Panels/Steps/Text"), "Step 1/ 14");

    // Walk: the joystick pushed forward.
    ASSERT_EQ(Open(), "Walk");
    EXPECT_TRUE(Lit("HUD/Joystick"));
    EXPECT_TRUE(FindPath(world.world(), "Tutorial/Fade")->activeSelf());
    world.input().SetAxis("Vertical", 1);
    // The axis is set again on each check, so the push lasts until the task changes. It is
    // released afterwards, so that the player does not walk on into the next task.
    ASSERT_TRUE(world.StepUntil([&] {
        world.input().SetAxis("Vertical", 1);
        return Open() != "Walk";
    }, 400));
    world.input().SetAxis("Vertical", 0);

    // Over to the computer, by the marker: no dimming while the player finds the way.
    ASSERT_EQ(Open(), "Reach Computer");
    EXPECT_FALSE(FindPath(world.world(), "Tutorial/Fade")->activeSelf());
    EXPECT_FALSE(pc.enabled()) << "the computer waits until the player is there";
    const platform::GameObject& spot = *FindPath(world.world(), "Tutorial Spots/By The Computer");
    world.Step();
    EXPECT_TRUE(FindPath(world.world(), "Player/Main Camera/Reach Marker/Marker")->activeSelf()) << "the marker shows the way";
    // The walk ends when the task changes, not when a position is reached; the next check then
    // confirms that this happened within one unit of the spot. The limit is 60 * 20 = 1200 frames.
    ASSERT_TRUE(WalkTowards(spot.transform().position(), [&] { return Open() != "Reach Computer"; }, 60 * 20));
    EXPECT_LE(platform::Distance(player->transform().position(), spot.transform().position()), 1.0f);
    world.Step();
    EXPECT_FALSE(FindPath(world.world(), "Player/Main Camera/Reach Marker/Marker")->activeSelf());
    EXPECT_FALSE(Lit("HUD/Joystick"));

    // The computer, switched on by its task.
    ASSERT_EQ(Open(), "Use Computer");
    EXPECT_TRUE(pc.enabled());
    EXPECT_TRUE(Lit("HUD/Interact"));
    pc.Interact(*player);
    ASSERT_EQ(Open(), "Add To Cart");
    platform::GameObject& program = hud->PCMonitor()->gameObject();
    // The order program does not appear at once after the interaction, so the test waits for its
    // object to become active before looking for products.
    ASSERT_TRUE(world.StepUntil([&] { return program.activeInHierarchy(); }, 200));
    EXPECT_TRUE(Lit("Computer/Order Program/Screens/Products"));
    // Takes the first listing whose button is active in the hierarchy, passing over those on
    // hidden screens. The pointer is used again for the second order at the end.
    ProductListing* row = nullptr;
    for (ProductListing* found : world.world().FindObjectsOfType<ProductListing>())
        if (!row && found->addToCartButton && found->addToCartButton->gameObject().activeInHierarchy()) row = found;
    ASSERT_TRUE(row) << "the order program lists products";
    ASSERT_TRUE(Click(*row->addToCartButton));
    ASSERT_EQ(Open(), "Checkout");
    EXPECT_TRUE(Lit("Computer/Order Program/Cart/Checkout"));
    ASSERT_TRUE(Click(ButtonAt("Computer/Order Program/Cart/Checkout")));
    ASSERT_EQ(Open(), "Leave Computer");
    ASSERT_TRUE(Click(ButtonAt("Computer/Order Program/Leave")));

    // The delivery: its box thawed by the task, picked up, put on a shelf, thrown away.
    ASSERT_EQ(Open(), "Pick Up Box");
    // FullBox returns null until a box with something in it is in the store's list, so this waits
    // for the delivery, up to 3000 frames.
    ASSERT_TRUE(world.StepUntil([&] { return FullBox() != nullptr; }, 60 * 50)) << "the box arrived";
    Box& box = *FullBox();
    world.Step();
    ASSERT_TRUE(box.enabled()) << "free to be taken as soon as it is there";
    // Subtracting the box's own height puts the feet at y = 0, two units along +Z: a box at (4,
    // 0.3, 1) gives (4, 0, 3).
    Stand(box.transform().position() + Vector3(0, -box.transform().position().y, 2.0f));
    AimAt(box.transform().TransformPoint({0, 0.1f, 0}));
    world.input().TapButton("Interact");
    world.Step();
    // Time for the pick-up to finish before the player's state is read.
    world.StepSeconds(0.7);
    ASSERT_EQ(player->CurrentState, PlayerController::State::Holding);
    ASSERT_EQ(Open(), "Stock Shelf");
    EXPECT_TRUE(Lit("HUD/Context/Place"));

    ShelvingUnit& unit = *FindAt<ShelvingUnit>(world.world(), "Shelving/Shelving Unit 3");
    // The direction from the unit to its front, flattened so that the player is placed level with
    // the unit. It must not be zero after that, as it is normalized below.
    Vector3 out = unit.Front() - unit.transform().position();
    out.y = 0;
    Stand(unit.transform().position() + glm::normalize(out) * 1.9f);
    for (Shelf* shelf : unit.Shelves()) {
        AimAt(shelf->transform().TransformPoint({0, 0.2f, 0}));
        // Presses Place until the box is empty or a press no longer lowers the quantity within 30
        // frames, then turns to the next shelf. With 5 left, a press that brings it to 4 keeps the
        // loop going; one that leaves 5 ends it for this shelf.
        for (bool placed = true; placed && box.Quantity() > 0;) {
            const int left = box.Quantity();
            hud->placeButton->onClick.Invoke();
            placed = world.StepUntil([&] { return box.Quantity() < left; }, 30);
            world.StepSeconds(0.1);
        }
    }
    ASSERT_EQ(box.Quantity(), 0);
    ASSERT_EQ(Open(), "Throw Box");
    const platform::Transform& can = FindAt<TrashCan>(world.world(), "Trash Can")->transform();
    Stand(can.position() + Vector3(0, 0, 2.2f));
    AimAt(can.position() + Vector3(0, 1.2f, 0));
    // The handle turns empty when the box is destroyed, which is how the throw is seen to end. The
    // plain reference box must not be used after that.
    const platform::Handle<Box> thrown(&box);
    ASSERT_TRUE(Click(*hud->throwButton)) << "its task shows the button again";
    ASSERT_TRUE(world.StepUntil([&] { return !thrown; }, 200));

    // A price of the player's own, from the shelf just stocked.
    ASSERT_EQ(Open(), "Set Price");
    // Back to the same place in front of the unit, looking at the first shelf, so that the Set
    // Price button is offered.
    Stand(unit.transform().position() + glm::normalize(out) * 1.9f);
    AimAt(unit.Shelves().front()->transform().TransformPoint({0, 0.2f, 0}));
    ASSERT_TRUE(hud->setPriceButton->gameObject().activeInHierarchy());
    hud->setPriceButton->onClick.Invoke();
    PriceCustomizer& panel = *hud->PriceCustomizer();
    panel.increaseButton->onClick.Invoke();
    // Changing the amount alone reports nothing; only the confirm button may close the task.
    EXPECT_EQ(Open(), "Set Price") << "until the price is confirmed";
    panel.confirmButton->onClick.Invoke();
    world.Step();

    // The store opened by its sign, and a customer served at the counter.
    ASSERT_EQ(Open(), "Open Store");
    sign.Interact(*player);
    ASSERT_TRUE(Hub().isOpen);
    ASSERT_EQ(Open(), "Take Counter");
    // The test calls Interact directly instead of aiming and pressing the button, so it sets the
    // player's last interactable itself.
    player->lastInteractable = &counter;
    counter.Interact(*player);
    ASSERT_EQ(Open(), "Serve Customer");
    platform::Decimal taken;
    ASSERT_NO_FATAL_FAILURE(Velmora::Brimstall::testing::ServeAtTheCounter(world, counter, true, taken));
    ASSERT_TRUE(world.StepUntil([&] { return Open() != "Serve Customer"; }, 100));

    // The last word closes by itself, and the store is the player's.
    ASSERT_EQ(Open(), "Done");
    EXPECT_EQ(platform::testing::TextOf(world.world(), "Tutorial/Panels/Steps/Text"), "Step 14/ 14");
    EXPECT_FALSE(platform::Preferences::HasKey(kTutorialCompletedKey));
    // The last task needs no action from the player. The key is absent before this wait and 1
    // after it, so completion is saved only when that task ends.
    world.StepSeconds(4.1);
    EXPECT_EQ(platform::Preferences::GetInt(kTutorialCompletedKey), 1);
    EXPECT_FALSE(tutorial->IsTutorialActive());
    EXPECT_FALSE(FindPath(world.world(), "Tutorial/Panels")->activeSelf());
    EXPECT_FALSE(FindPath(world.world(), "Tutorial/Fade")->activeSelf());
    ASSERT_TRUE(Click(*counter.ReturnButton->GetComponent<platform::Button>()));
    EXPECT_TRUE(pc.enabled());

    // The next delivery's boxes can be taken at once.
    const std::size_t before = Hub().TotalProductsObj.size();
    pc.Interact(*player);
    ASSERT_TRUE(world.StepUntil([&] { return program.activeInHierarchy(); }, 200));
    ASSERT_TRUE(Click(*row->addToCartButton));
    ASSERT_TRUE(Click(ButtonAt("Computer/Order Program/Cart/Checkout")));
    ASSERT_TRUE(Click(ButtonAt("Computer/Order Program/Leave")));
    // Compared with the count taken before ordering, so that entries already in the list cannot
    // satisfy the wait.
    ASSERT_TRUE(world.StepUntil([&] { return Hub().TotalProductsObj.size() > before; }, 60 * 50));
    world.Step();
    EXPECT_TRUE(Hub().TotalProductsObj.back()->GetComponent<Box>()->enabled());
}

TEST_F(FirstGame, ASkipHandsTheStoreOverAtOnce) {
    ASSERT_NO_FATAL_FAILURE(WatchIntro());
    ASSERT_EQ(Open(), "Walk");
    ASSERT_TRUE(Click(ButtonAt("Tutorial/Panels/Skip")));
    EXPECT_EQ(platform::Preferences::GetInt(kTutorialCompletedKey), 1);
    EXPECT_EQ(platform::testing::TextOf(world.world(), "HUD/Message/Text"), "<color=#00FF00FF>Tutorial skipped.");
    EXPECT_FALSE(FindPath(world.world(), "Tutorial/Panels")->activeSelf());
    EXPECT_TRUE(PC::Instance()->enabled()) << "the computer is switched on for a skipped tutorial too";
    EXPECT_TRUE(StoreManager::Instance->isOpen);
    PC::Instance()->Interact(*player);
    // Open goes by the task index alone and ignores whether the tutorial is active. It therefore
    // still names Walk, which shows that using the computer did not move the index.
    EXPECT_EQ(Open(), "Walk") << "the store's milestones no longer step it";
}

TEST_F(FirstGame, AResetForgetsTheTutorialButTheRunningStoreCarriesOn) {
    ASSERT_NO_FATAL_FAILURE(WatchIntro());
    ASSERT_TRUE(Click(ButtonAt("Tutorial/Panels/Skip")));
    // The reset removes the saved key but does not restart anything: the tutorial stays inactive
    // and its panels stay hidden.
    tutorial->ResetTutorial();
    EXPECT_FALSE(platform::Preferences::HasKey(kTutorialCompletedKey));
    EXPECT_FALSE(tutorial->IsTutorialActive()) << "it runs again at the next start of the store";
    EXPECT_FALSE(FindPath(world.world(), "Tutorial/Panels")->activeSelf());
}

TEST_F(FirstGame, DuringTheIntroTheStoresMilestonesDoNothing) {
    // The computer is normally off until its task, so it is switched on by hand to make an early
    // interaction possible. The tutorial must still begin at its first task.
    PC::Instance()->toggleInteraction(true);
    PC::Instance()->Interact(*player);
    world.Step();
    ASSERT_NO_FATAL_FAILURE(WatchIntro());
    EXPECT_EQ(Open(), "Walk");
}

} // namespace
