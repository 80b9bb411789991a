/*
 * Runs the helper in the full store floor, with real walking, physics and interface, and checks
 * where boxes end up. The fixture buys the manager through the Shop, which switches the helper on.
 * Tests then drop boxes and step the world until a condition holds or a time limit passes.
 * Outcomes are read from the helper's public state, the shelves, the box's parent and the log. A
 * table of cases covers boxes that no unit takes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/preferences.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_testing.h"
#include "store/catalog/product.h"
#include "store/furniture/shelving_unit.h"
#include "store/helper/placing_obj.h"
#include "store/helper/wandering_ai.h"
#include "store/hub/held_box.h"
#include "store/hub/store_manager.h"
#include "store/hud/ui_manager.h"
#include "store/player/player_controller.h"
#include "store/player/testing/store_floor.h"
#include "store/state/data_manager.h"
#include "store/stock/box.h"
#include "store/stock/shelf.h"

namespace Velmora::Brimstall {
namespace {

using platform::Vector3;

constexpr int kCannedBeans = 3; // a shelf product
constexpr int kMilk = 8;        // a fridge product
constexpr int kOrangeJuice = 9; // another
constexpr int kFrozenPeas = 15; // a freezer product: the store has no freezer
// The preference that is deleted after each test.
constexpr const char* kBoughtKey = "MannagerPurchased";

// The shipped store, the manager bought through the Shop's button.
struct HelperAtWork : testing::StoreFloor {
    // The money has to be there before the click, and the panel gets a step to become active.
    // After the last step the helper's Awake has run, so Instance can be read.
    HelperAtWork() {
        DataManager::Instance->SetPlayerMoney(platform::Decimal(5000));
        hud->ShopPanel->SetActive(true);
        world.Step();
        EXPECT_TRUE(platform::testing::Click(*hud->hireMannagerButton));
        world.Step();
        helper = WanderingAI::Instance.get();
        EXPECT_TRUE(helper);
    }
    // Preferences outlive the world, so without this the next test would begin with the manager
    // already bought.
    ~HelperAtWork() override { platform::Preferences::DeleteKey(kBoughtKey); }

    // The limit is simulated time turned into steps: 30 seconds at a step of 0.25 make 120 steps.
    // It returns as soon as the condition holds, so generous limits cost nothing when a test
    // passes.
    bool StepFor(double seconds, const std::function<bool()>& done) {
        return world.StepUntil(done, static_cast<int>(seconds / world.step()));
    }
    bool Busy() const { return helper->state == WanderingAI::HelperState::Busy; }
    static bool Gone(const platform::Handle<Box>& box) { return !box; }
    int Logged(const std::string& line) {
        int count = 0;
        // Counts entries whose whole text equals the line; a message that merely contains it adds
        // nothing.
        for (const platform::LogEntry& entry : world.log().entries()) count += entry.text == line;
        return count;
    }
    ShelvingUnit& Unit(const std::string& path) { return *platform::testing::FindAt<ShelvingUnit>(world.world(), path); }
    // Adds up one product over all shelves of the unit, so a test need not know which shelf the
    // helper chose.
    static int Stocked(const ShelvingUnit& unit, int productId) {
        int count = 0;
        for (const Shelf* shelf : unit.Shelves()) {
            if (shelf->Product && shelf->Product->ProductID() == productId) count += shelf->Quantity();
        }
        return count;
    }
    // Fills every shelf of the unit with the product.
    void Fill(ShelvingUnit& unit, int productId) {
        Product& product = *DataManager::Instance->GetProductById(productId);
        for (Shelf* shelf : unit.Shelves()) {
            shelf->Initialize(product);
            // Filled to capacity, so HasRoomFor turns the unit down for this same product too.
            shelf->RestoreProducts(product, shelf->Capacity());
        }
    }

    WanderingAI* helper = nullptr;
};

TEST_F(HelperAtWork, TheShopsButtonChargesThePriceAndSwitchesTheHelperOn) {
    EXPECT_EQ(DataManager::Instance->PlayerMoney(), platform::Decimal(5000) - platform::Decimal::FromFloat(hud->MannagerPrice));
    EXPECT_TRUE(helper->gameObject().activeInHierarchy());
    EXPECT_FALSE(hud->hireMannagerButton->interactable);
    // Nothing to fetch: it wanders, a fresh destination every few seconds.
    world.StepSeconds(0.5);
    const Vector3 first = helper->agent->destination();
    // The margin of 0.1 carries the clock past wanderTimer, so a second destination must have been
    // chosen by now.
    world.StepSeconds(helper->wanderTimer + 0.1);
    EXPECT_NE(helper->agent->destination(), first);
    EXPECT_EQ(helper->state, WanderingAI::HelperState::Free);
}

TEST_F(HelperAtWork, StocksTwoDeliveredBoxesOfDifferentSectionsAndBinsThem) {
    // Closed, so that no customer buys the stock meanwhile.
    StoreManager::Instance->ToggleOpenState(false);
    // Longer than the 0.25 seconds before the helper's first look, so that look is over when the
    // boxes arrive.
    world.StepSeconds(0.5);
    const platform::Handle<Box> beans = &BoxOf(kCannedBeans, 5, {-2, 0.2f, -7.5f});
    const platform::Handle<Box> milk = &BoxOf(kMilk, 3, {-1, 0.2f, -7.5f});
    ASSERT_EQ(helper->Boxes.size(), 2u);
    ASSERT_EQ(beans->Quantity() + milk->Quantity(), 8) << "both boxes full";

    // Each throw is followed by 15 seconds of Busy, so the two rests alone take 30 of the 150
    // seconds; the remainder is for walking, searching and placing.
    ASSERT_TRUE(StepFor(150, [&] { return Gone(beans) && Gone(milk) && !Busy(); }))
        << "beans " << (beans ? "left" : "gone") << ", milk " << (milk ? "left" : "gone");
    EXPECT_EQ(Stocked(Unit("Shelving/Shelving Unit 1"), kCannedBeans), 5) << "the first unit of the section";
    EXPECT_EQ(Stocked(Unit("Shelving/Fridge"), kMilk), 3);
    EXPECT_EQ(helper->_anim->GetLayerWeight(1), 0) << "the carrying pose is off again";
}

// No unit has the section of the peas, so the helper tries units at random, is refused by their
// shelves and turns to a rack once its choices are used up.
TEST_F(HelperAtWork, ABoxNoUnitTakesEndsOnARackAndThePlayerCanPickItUpThere) {
    world.StepSeconds(0.5);
    Box& peas = BoxOf(kFrozenPeas, 5, {4, 0.2f, 3});
    const int held = peas.Quantity();
    ASSERT_GT(held, 0);
    ASSERT_TRUE(StepFor(120, [&] { return peas.transform().parent() && !Busy(); }));
    const auto* spot = peas.transform().parent()->gameObject().GetComponent<PlacingObj>();
    ASSERT_TRUE(spot) << "on a rack's storage area";
    EXPECT_EQ(peas.Quantity(), held) << "nothing placed on the wrong units";
    // Leaves time for the placing to finish before the collider and the angle are checked.
    world.StepSeconds(1);
    EXPECT_TRUE(peas.GetComponent<platform::BoxCollider>()->enabled());
    // The dot product of two unit vectors is 1 when they point the same way, so this holds only
    // for a box that is not tilted.
    EXPECT_NEAR(glm::dot(peas.transform().up(), Vector3(0, 1, 0)), 1, 1e-4) << "upright";
    EXPECT_TRUE(helper->Boxes.empty()) << "a racked box is not fetched again";

    const Vector3 at = peas.transform().position();
    // Puts the player on the floor 1.8 in front of the box along z: for a box at (3, 1, 5) that is
    // (3, 0, 3.2).
    Stand({at.x, 0, at.z - 1.8f});
    PickUp(peas);
    EXPECT_EQ(player->CurrentState, PlayerController::State::Holding);
    EXPECT_TRUE(IsHeld(peas));
}

TEST_F(HelperAtWork, LeavesTheBoxInThePlayersHandsAloneAndFetchesItOnceThrownDown) {
    // Far from the helper, so that the player is there first.
    Stand({-2, 0, -6});
    Box& beans = BoxOf(kCannedBeans, 5, {-2, 0.2f, -7.8f});
    PickUp(beans);
    ASSERT_EQ(player->CurrentState, PlayerController::State::Holding);
    // Two full wander periods, so at least one refresh happens while the box is in the player's
    // hands; its parent makes IsFree reject it.
    world.StepSeconds(helper->wanderTimer * 2);
    EXPECT_TRUE(helper->Boxes.empty());
    EXPECT_EQ(helper->state, WanderingAI::HelperState::Free);
    EXPECT_TRUE(IsHeld(beans));

    hud->throwButton->onClick.Invoke();
    // The helper may need a whole wander period to notice the box, and the 20 seconds on top are
    // for the walk to it.
    EXPECT_TRUE(StepFor(helper->wanderTimer + 20, [&] { return Busy(); })) << "noticed on its next round";
}

// Where a box ends when there is nothing in it, or no unit with room for it.
struct NowhereToGo {
    const char* name;
    // Zero products sends the box to the bin branch; any other number sends it to the unit search.
    int quantity;
    // Changes the store before the box appears, so the helper meets the final situation.
    std::function<void(HelperAtWork&)> setUp;
    enum End { Binned, Racked, SetDown } end;
};
// Filled with another product of the milk's section. The section is then stocked but has no room,
// so the helper goes to the racks without trying a random unit.
void FillFridge(HelperAtWork& t) { t.Fill(t.Unit("Shelving/Fridge"), kOrangeJuice); }
const NowhereToGo kNowhereToGo[] = {
    {"EmptyBoxGoesStraightToTheBin", 0, [](HelperAtWork&) {}, NowhereToGo::Binned},
    {"NoTrashCanTheEmptyBoxIsSetDown", 0,
     [](HelperAtWork& t) { t.world.world().Destroy(t.world.world().FindWithTag("Trash")); }, NowhereToGo::SetDown},
    {"FridgeFullTheMilkIsRacked", 3, FillFridge, NowhereToGo::Racked},
    {"FridgeFullAndNoRackTheMilkIsSetDown", 3,
     [](HelperAtWork& t) {
         FillFridge(t);
         // Racks that are not active are passed over, which leaves the milk with nowhere to go but
         // the floor.
         platform::testing::FindPath(t.world.world(), "Storage")->SetActive(false);
     },
     NowhereToGo::SetDown},
};

// Lets a failing case print its name instead of the raw bytes of the struct.
void PrintTo(const NowhereToGo& c, std::ostream* os) { *os << c.name; }

struct HelperWithNowhereToGo : HelperAtWork, ::testing::WithParamInterface<NowhereToGo> {};

TEST_P(HelperWithNowhereToGo, NeverStaysBusy) {
    const NowhereToGo& c = GetParam();
    c.setUp(*this);
    world.StepSeconds(0.5);
    const platform::Handle<Box> box = &BoxOf(kMilk, c.quantity, {4, 0.2f, 3});
    // The contact is awaited first. Without it the next line would pass at once, because the
    // helper is not Busy before it reaches the box.
    ASSERT_TRUE(StepFor(30, [&] { return Logged("TriggerEnter: Box_Medium") > 0; })) << "picked up";
    ASSERT_TRUE(StepFor(60, [&] { return !Busy(); }));
    // This line is logged on arrival at a unit, so a count of zero shows that the box went
    // straight to its end.
    EXPECT_EQ(Logged("Product placing started"), 0) << "no unit is visited";
    world.StepSeconds(2);
    if (c.end == NowhereToGo::Binned) {
        EXPECT_FALSE(box);
        return;
    }
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Quantity(), c.quantity);
    if (c.end == NowhereToGo::Racked) {
        EXPECT_TRUE(box->transform().parent() && box->transform().parent()->gameObject().GetComponent<PlacingObj>());
        return;
    }
    EXPECT_FALSE(box->transform().parent()) << "on the floor";
    // Long enough for further refreshes, in which the box lies free on the floor and only the
    // setDown list keeps it from being fetched.
    world.StepSeconds(helper->wanderTimer * 2);
    EXPECT_FALSE(Busy()) << "a box set down is not fetched again";
    EXPECT_EQ(box->transform().parent(), nullptr);
}

// GoogleTest builds test names from these, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HelperWithNowhereToGo, ::testing::ValuesIn(kNowhereToGo),
                         [](const ::testing::TestParamInfo<NowhereToGo>& info) { return std::string(info.param.name); });

TEST_F(HelperAtWork, AFullUnitIsPassedOverForOneWithRoom) {
    Fill(Unit("Shelving/Shelving Unit 1"), kCannedBeans);
    world.StepSeconds(0.5);
    BoxOf(kCannedBeans, 5, {4, 0.2f, 3});
    // The unit is chosen one second after the pick-up, so the handle is still empty when the box
    // is first touched.
    ASSERT_TRUE(StepFor(30, [&] { return static_cast<bool>(helper->shelvingUnit); }));
    EXPECT_EQ(helper->shelvingUnit->gameObject().name(), "Shelving Unit 2");
}

TEST_F(HelperAtWork, AContactWithNothingListedIsIgnoredAndADestroyedListedBoxIsSkipped) {
    Box& passing = BoxOf(kCannedBeans, 5, {4, 0.2f, 3});
    // Emptied by hand and followed by a direct call of the callback, so that no frame can list the
    // box again in between.
    helper->Boxes.clear();
    helper->OnTriggerEnter(*passing.GetComponent<platform::BoxCollider>());
    EXPECT_EQ(helper->state, WanderingAI::HelperState::Free);
    EXPECT_FALSE(passing.transform().parent());

    // The first look falls within this half second and lists the passing box again, which makes
    // two with the next one.
    world.StepSeconds(0.5);
    Box& second = BoxOf(kMilk, 3, {5, 0.2f, 3});
    ASSERT_EQ(helper->Boxes.size(), 2u);
    // The front entry now points at nothing. The helper has to drop it and go on to the second
    // box.
    world.world().Destroy(&passing.gameObject());
    ASSERT_TRUE(StepFor(30, [&] { return Busy(); }));
    EXPECT_EQ(helper->_Box.get(), &second);
}

} // namespace
} // namespace Velmora::Brimstall
