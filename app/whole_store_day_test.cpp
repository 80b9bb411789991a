/*
 * Plays one store day from the first order to the next morning, then checks that a restart of the
 * real binary keeps the save unchanged. The fixture's helpers work through the game's own buttons
 * and interactions and step the world until the effect shows. Each stage uses what the one before
 * left: the delivered unit holds the boxes' products, the stocked shelves feed the customers, and
 * their payments appear in the summary. Along the way the test keeps its own sums of money spent
 * and taken, to hold against that summary. SaveComparison then lists by name what differs between
 * the two saves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/run_game.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/money/decimal.h"
#include "platform/services/preferences.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "platform/ui/ui_testing.h"
#include "store/catalog/product.h"
#include "store/checkout/checkout_counter.h"
#include "store/checkout/testing/counter_service.h"
#include "store/customers/customer.h"
#include "store/customers/summary_screen.h"
#include "store/day/time_manager.h"
#include "store/furniture/furniture.h"
#include "store/furniture/shelving_unit.h"
#include "store/hub/store_manager.h"
#include "store/hud/price_customizer.h"
#include "store/hud/ui_manager.h"
#include "store/missions/mission_tracker.h"
#include "store/ordering/pc.h"
#include "store/ordering/pc_monitor.h"
#include "store/player/hold_button.h"
#include "store/player/player_controller.h"
#include "store/player/testing/store_floor.h"
#include "store/state/data_manager.h"
#include "store/state/game_config.h"
#include "store/state/save_system.h"
#include "store/stock/box.h"
#include "store/stock/shelf.h"
#include "store/stock/trash_can.h"
#include "store/storefront/store_sign.h"

namespace Velmora::Brimstall {
namespace {

using platform::Decimal;
using platform::Vector3;
using CounterState = CheckoutCounter::State;
using PlayerState = PlayerController::State;

// Products and furniture are looked up by separate calls, so both ids being 1 is no clash.
constexpr int kCornFlakes = 1;
constexpr int kShelvingUnit = 1;

// Every field of the saved game that differs, by name, with both values.
class SaveComparison {
public:
    // Stays empty when the two games agree.
    std::vector<std::string> differences;

    // T needs only == and a form that Show can print. The values are turned into text only when
    // they differ.
    template <class T>
    void Field(const std::string& name, const T& a, const T& b) {
        if (!(a == b)) differences.push_back(name + ": " + Show(a) + " / " + Show(b));
    }
    // A list's version counts its rewrites, one round per save, so it tells how often a game
    // saved rather than what it holds; it is left out.
    template <class T, class Each>
    void List(const std::string& name, const platform::ClrList<T>& a, const platform::ClrList<T>& b, Each each) {
        // A difference in length is reported here, because the loop below walks only the part both
        // lists have: 3 entries against 2 give one count line and two compared entries.
        Field(name + ".count", a.count(), b.count());
        Field(name + ".capacity", a.capacity(), b.capacity());
        for (std::int32_t i = 0; i < std::min(a.count(), b.count()); ++i)
            each(name + "[" + std::to_string(i) + "]", a[static_cast<std::size_t>(i)], b[static_cast<std::size_t>(i)]);
    }
    // Goes field by field rather than by one == so that a failure names the place, as in
    // `SavedBoxes[0].Quantity: 4 / 3`. A field added to GameData goes unchecked until it is added
    // here as well.
    void Compare(const GameData& a, const GameData& b) {
        Field("StoreName", a.StoreName, b.StoreName);
        Field("PlayerMoney", a.PlayerMoney, b.PlayerMoney);
        Field("PlayerPaidMoney", a.PlayerPaidMoney, b.PlayerPaidMoney);
        Field("CurrentLevel", a.CurrentLevel, b.CurrentLevel);
        Field("CurrentExperience", a.CurrentExperience, b.CurrentExperience);
        List("SavedFurnitures", a.SavedFurnitures, b.SavedFurnitures, [this](const std::string& at, const FurnitureData& x, const FurnitureData& y) {
            Field(at + ".FurnitureID", x.FurnitureID, y.FurnitureID);
            Field(at + ".Name", x.Name, y.Name);
            Field(at + ".Location", x.Location, y.Location);
            Field(at + ".Orientation", x.Orientation, y.Orientation);
            Field(at + ".WasMoving", x.WasMoving, y.WasMoving);
            // Presence is a field of its own, so shelves saved on one side only are still reported
            // although their contents are then skipped. The nested list extends the name, giving
            // `SavedFurnitures[2].SavedShelves[0].ProductID`.
            Field(at + ".SavedShelves.has_value", x.SavedShelves.has_value(), y.SavedShelves.has_value());
            if (x.SavedShelves && y.SavedShelves)
                List(at + ".SavedShelves", *x.SavedShelves, *y.SavedShelves, [this](const std::string& on, const ShelfData& s, const ShelfData& t) {
                    Field(on + ".ProductID", s.ProductID, t.ProductID);
                    Field(on + ".Quantity", s.Quantity, t.Quantity);
                });
        });
        List("SavedBoxes", a.SavedBoxes, b.SavedBoxes, [this](const std::string& at, const BoxData& x, const BoxData& y) {
            Field(at + ".Name", x.Name, y.Name);
            Field(at + ".Location", x.Location, y.Location);
            Field(at + ".Orientation", x.Orientation, y.Orientation);
            Field(at + ".ProductID", x.ProductID, y.ProductID);
            Field(at + ".Quantity", x.Quantity, y.Quantity);
            Field(at + ".IsOpen", x.IsOpen, y.IsOpen);
        });
        List("CustomPrices", a.CustomPrices, b.CustomPrices, [this](const std::string& at, const CustomPrice& x, const CustomPrice& y) {
            Field(at + ".ProductId", x.ProductId, y.ProductId);
            Field(at + ".PriceInCents", x.PriceInCents, y.PriceInCents);
        });
        Field("PendingOrdersValue", a.PendingOrdersValue, b.PendingOrdersValue);
        Field("UnpaidProductsValue", a.UnpaidProductsValue, b.UnpaidProductsValue);
        Field("LicensedProducts", a.LicensedProducts, b.LicensedProducts);
        Field("ExpansionLevel", a.ExpansionLevel, b.ExpansionLevel);
        Field("TotalDays", a.TotalDays, b.TotalDays);
        Field("TotalMinutes", a.TotalMinutes, b.TotalMinutes);
        // As with the shelves, a summary or mission on one side only shows up as has_value, and
        // its fields are compared only when both sides have one.
        Field("CurrentSummary.has_value", a.CurrentSummary.has_value(), b.CurrentSummary.has_value());
        if (a.CurrentSummary && b.CurrentSummary) {
            Field("CurrentSummary.TotalCustomers", a.CurrentSummary->TotalCustomers, b.CurrentSummary->TotalCustomers);
            Field("CurrentSummary.PreviousBalance", a.CurrentSummary->PreviousBalance, b.CurrentSummary->PreviousBalance);
            Field("CurrentSummary.TotalRevenues", a.CurrentSummary->TotalRevenues, b.CurrentSummary->TotalRevenues);
            Field("CurrentSummary.TotalSpending", a.CurrentSummary->TotalSpending, b.CurrentSummary->TotalSpending);
        }
        Field("CurrentMission.has_value", a.CurrentMission.has_value(), b.CurrentMission.has_value());
        if (a.CurrentMission && b.CurrentMission) {
            Field("CurrentMission.MissionID", a.CurrentMission->MissionID, b.CurrentMission->MissionID);
            Field("CurrentMission.Progress", a.CurrentMission->Progress, b.CurrentMission->Progress);
            Field("CurrentMission.IsComplete", a.CurrentMission->IsComplete, b.CurrentMission->IsComplete);
        }
    }

private:
    template <class T>
    static std::string Show(const T& value) {
        // The branch is chosen at compile time, and the others are not instantiated for T. So the
        // last one's `<<` has to exist only for the types that reach it; a plain `if` would demand
        // it of them all.
        if constexpr (std::is_same_v<T, Decimal>) {
            return value.ToString();
        } else if constexpr (std::is_same_v<T, Location>) {
            return "(" + std::to_string(value.X) + ", " + std::to_string(value.Y) + ", " + std::to_string(value.Z) + ")";
        } else if constexpr (std::is_same_v<T, Orientation>) {
            return "(" + std::to_string(value.X) + ", " + std::to_string(value.Y) + ", " + std::to_string(value.Z) + ", " +
                   std::to_string(value.W) + ")";
        } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            // The quotes tell an empty name from a missing one.
            return value ? "\"" + *value + "\"" : "none";
        } else if constexpr (std::is_same_v<T, platform::ClrIntSet>) {
            std::ostringstream text;
            for (const int element : value.Elements()) text << element << ' ';
            // Capacity and version are printed too, so that two sets with the same elements can
            // still be told apart in the message.
            text << "(capacity " << value.capacity() << ", version " << value.version() << ")";
            return text.str();
        } else {
            std::ostringstream text;
            text << value;
            return text.str();
        }
    }
};

// A new game in the shipped store, the tutorial done, played through one whole day by what
// the player has in hand: the ordering computer, the boxes, the shelves, the price panel, the
// counter and its payment panels, the shop, the mission tracker and the day's summary.
struct WholeStoreDay : testing::StoreFloor {
    // These look things up at each call, so nothing has to be bound before the store is loaded,
    // and a value such as the current mission is read as it stands now.
    StoreManager& Hub() { return *StoreManager::Instance; }
    DataManager& Data() { return *DataManager::Instance; }
    GameData& Game() { return Data().Data(); }
    CheckoutCounter& Counter() { return *Hub().checkoutCounter; }
    MissionTracker& Tracker() { return *platform::testing::FindAt<MissionTracker>(world.world(), "HUD/Mission Tracker"); }
    std::string Line() { return platform::testing::TextOf(world.world(), "HUD/Message/Text"); }
    SummaryScreen& Summary() { return *hud->summaryScreen; }
    bool SummaryShown() { return Summary().mainPanel->gameObject().activeInHierarchy(); }
    // 0 when there is no mission; a new game starts at 1.
    int MissionId() { return Game().CurrentMission ? Game().CurrentMission->MissionID : 0; }
    bool MissionDone() { return Game().CurrentMission && Game().CurrentMission->IsComplete; }

    // The id is read before the click because collecting moves the game on to the next mission,
    // whose id must be one higher. An ASSERT that fails here leaves only this helper, and the
    // calling test runs on.
    void CollectReward() {
        ASSERT_TRUE(MissionDone());
        const int mission = MissionId();
        ASSERT_TRUE(Tracker().rewardButton->gameObject().activeInHierarchy());
        ASSERT_TRUE(platform::testing::Click(*Tracker().rewardButton));
        EXPECT_EQ(Line(), "<color=#FFFFFFFF>Reward Collected!");
        EXPECT_EQ(MissionId(), mission + 1);
    }

    // Turns the computer on, orders what is given once the order program is up and leaves
    // it by the program's own button.
    void Order(const std::vector<std::pair<IPurchasable*, int>>& lines) {
        PC& pc = *PC::Instance();
        pc.Interact(*player);
        platform::GameObject& program = hud->PCMonitor()->gameObject();
        // The program does not come up within the Interact call itself, so the world is stepped
        // until it shows, for 200 steps at most.
        ASSERT_TRUE(world.StepUntil([&] { return program.activeInHierarchy(); }, 200)) << "the order program came up";
        // Furniture and products share one cart as IPurchasable, so this helper buys both the unit
        // and the boxes.
        for (const auto& [unit, amount] : lines) pc.AddToCart(*unit, amount);
        ASSERT_TRUE(platform::testing::Click(*platform::testing::FindAt<platform::Button>(world.world(), "Computer/Order Program/Cart/Checkout")));
        EXPECT_EQ(Line(), "<color=#FFFFFFFF>Checkout successful!");
        ASSERT_TRUE(platform::testing::Click(*platform::testing::FindAt<platform::Button>(world.world(), "Computer/Order Program/Leave")));
        EXPECT_FALSE(program.activeInHierarchy());
        // The next stage walks and picks things up, which needs the player free of the computer.
        EXPECT_EQ(player->CurrentState, PlayerState::Free);
    }

    // Entries whose object is gone are skipped, so boxes already thrown away drop out of the
    // result. The pointers hold only until a box is destroyed; the list is asked for again before
    // each pick.
    std::vector<Box*> Delivered() {
        std::vector<Box*> boxes;
        for (const auto& go : Hub().TotalProductsObj)
            if (go) boxes.push_back(go->GetComponent<Box>());
        return boxes;
    }

    // Where the player stands to face the unit's shelves from `distance` away.
    static Vector3 Before(const ShelvingUnit& unit, float distance) {
        // The way out of the unit, flattened so that `distance` is measured along the floor and
        // the player is not lifted. With the unit at (2, 0, 3), its front at (2, 1, 3.5) and a
        // distance of 1.9, the result is (2, 0, 4.9). The front must not lie straight above the
        // unit's position, as a zero vector cannot be normalised.
        Vector3 out = unit.Front() - unit.transform().position();
        out.y = 0;
        return unit.transform().position() + glm::normalize(out) * distance;
    }
    // A point 0.2 above the shelf's origin in the shelf's own space, so it follows the unit
    // however it is turned.
    static Vector3 Middle(const Shelf& shelf) { return shelf.transform().TransformPoint({0, 0.2f, 0}); }

    // Puts the held box's products on the unit's shelves with the place button, moving to the
    // next shelf once one takes no more.
    void Stock(Box& box, ShelvingUnit& unit) {
        Stand(Before(unit, 1.9f));
        for (Shelf* shelf : unit.Shelves()) {
            AimAt(Middle(*shelf));
            // A press counts as placed if the box gets emptier within 30 steps; one that changes
            // nothing means that the shelf takes no more. With 2 products left and room for 1, the
            // first press goes through, the second runs out of steps, and the next shelf gets the
            // last one. Once the box is empty, the remaining shelves are only aimed at.
            for (bool placed = true; placed && box.Quantity() > 0;) {
                const int left = box.Quantity();
                hud->placeButton->onClick.Invoke();
                placed = world.StepUntil([&] { return box.Quantity() < left; }, 30);
                world.StepSeconds(0.1);
            }
        }
        EXPECT_EQ(box.Quantity(), 0) << "the unit had room for the whole box";
    }

    // Throws the held box at the trash can from in front of it.
    void Trash(Box& box) {
        const platform::Transform& can = platform::testing::FindAt<TrashCan>(world.world(), "Trash Can")->transform();
        Stand(can.position() + Vector3(0, 0, 2.2f));
        AimAt(can.position() + Vector3(0, 1.2f, 0));
        // The handle turns false when the box is destroyed, which the reference cannot show. `box`
        // must not be used after the throw has landed.
        const platform::Handle<Box> thrown(&box);
        hud->throwButton->onClick.Invoke();
        EXPECT_TRUE(world.StepUntil([&] { return !thrown; }, 200)) << "the empty box went into the trash";
        EXPECT_EQ(player->CurrentState, PlayerState::Free);
    }

    // The player at the counter serves the next customer, by cash or by card.
    void Serve(bool byCash) {
        Decimal total;
        // A failure returns from here before the sums below change, so they count finished
        // checkouts only.
        ASSERT_NO_FATAL_FAILURE(testing::ServeAtTheCounter(world, Counter(), byCash, total));
        revenue += total;
        ++served;
    }

    // What the player's own customers paid. The cashier's takings are not in it.
    Decimal revenue;
    int served = 0;
};

// One long test, because no stage can start without the one before. ASSERT guards what later
// stages need, while EXPECT records a wrong result and lets the day go on.
TEST_F(WholeStoreDay, ANewStoreTradesAWholeDayAndTheRestartedGameReadsItsSaveBackUnchanged) {
    ASSERT_EQ(Game().TotalDays, 1);
    ASSERT_EQ(MissionId(), 1);
    Product& cornFlakes = *Data().GetProductById(kCornFlakes);
    Furniture& unitKind = *Data().GetFurnitureById(kShelvingUnit);
    // The baseline for the spending worked out below and for the summary's opening balance.
    const Decimal startingMoney = Data().PlayerMoney();
    // Customers come in quick succession, as the shop's boost makes them.
    GameConfig::Instance()->Initialize_Value(1, 13);
    // Closed by its sign until the shelves are stocked.
    StoreSign& sign = *platform::testing::FindAt<StoreSign>(world.world(), "Storefront/Sign");
    ASSERT_TRUE(Hub().isOpen) << "a new game opens at eight";
    // Interacting flips the sign, so the same call opens the store again later.
    sign.Interact(*player);
    ASSERT_FALSE(Hub().isOpen);

    const int offered = Hub().TotalSheilfNumbers();
    // A shelving unit, carried from the delivery point into the store and put down.
    Order({{&unitKind, 1}});
    // Remembered so that the delivered unit can be picked out as the one not in this list. Its
    // size also gives the number of units expected in the save at the end: these and the new one.
    const auto before = world.world().FindObjectsOfType<ShelvingUnit>();
    ASSERT_TRUE(world.StepUntil([&] { return world.world().FindObjectsOfType<ShelvingUnit>().size() > before.size(); },
                                60 * 50));
    ShelvingUnit* unit = nullptr;
    for (ShelvingUnit* found : world.world().FindObjectsOfType<ShelvingUnit>())
        if (std::ranges::find(before, found) == before.end()) unit = found;
    ASSERT_TRUE(unit);
    world.StepSeconds(1.5);
    Stand(unit->transform().position() + Vector3(0, 0, -1.5f));
    unit->Interact(*player);
    ASSERT_TRUE(unit->IsMoving());
    // Carried three steps ahead at a level look, onto the free floor by the computer.
    Stand({6, 0, -4});
    // Yaw sits on the player and pitch on the camera; rotationX is zeroed along with the camera's
    // angles so that the two agree on a level look.
    player->transform().SetEulerAngles({0, 0, 0});
    player->rotationX = 0;
    player->playerCamera->transform().SetLocalEulerAngles({0, 0, 0});
    world.StepSeconds(0.6);
    // The same button puts products on a shelf and sets down a carried unit; what the player holds
    // decides.
    hud->placeButton->onClick.Invoke();
    world.Step(2);
    ASSERT_FALSE(unit->IsMoving()) << "put down in the open";
    EXPECT_EQ(Hub().TotalSheilfNumbers(), offered + 1) << "offered to customers";

    // Three boxes of corn flakes: the first mission is to restock them.
    Order({{&cornFlakes, 3}});
    // The mission is done once the order is paid, before any box has arrived.
    EXPECT_TRUE(MissionDone());
    CollectReward();
    ASSERT_TRUE(world.StepUntil([&] { return Delivered().size() == 3; }, 60 * 50 * 3));
    world.StepSeconds(2);
    const Decimal spent = startingMoney - Data().PlayerMoney();
    // The unit costs its full price and the products half of theirs: at a price of 4 with 10 to a
    // box, three boxes come to 4 * 30 / 2 = 60. The reward was collected before this sum was
    // taken, so the equality also says that it paid no money.
    EXPECT_EQ(spent, unitKind.Price() + cornFlakes.Price() * Decimal(cornFlakes.GetBoxQuantity() * 3) / Decimal(2));

    // Each box onto a unit of its own, then into the trash.
    ShelvingUnit* shipped1 = platform::testing::FindAt<ShelvingUnit>(world.world(), "Shelving/Shelving Unit 1");
    ShelvingUnit* shipped3 = platform::testing::FindAt<ShelvingUnit>(world.world(), "Shelving/Shelving Unit 3");
    ASSERT_TRUE(shipped1 && shipped3);
    // shipped3 has to be among these, as its first shelf gets the new price below.
    const std::vector<ShelvingUnit*> stocked{unit, shipped1, shipped3};
    for (ShelvingUnit* target : stocked) {
        Box* box = nullptr;
        for (Box* found : Delivered())
            if (found && found->Quantity() > 0) box = found;
        ASSERT_TRUE(box);
        // Two metres from the box at floor height: taking away its own y turns a box at (3, 0.4,
        // 1) into a place at (3, 0, 3).
        Stand(box->transform().position() + Vector3(0, -box->transform().position().y, 2.0f));
        PickUp(*box);
        ASSERT_EQ(player->CurrentState, PlayerState::Holding);
        Stock(*box, *target);
        Trash(*box);
    }

    // The price a little above the catalogue's, set from the shelf just stocked.
    Shelf& priced = *shipped3->Shelves().front();
    Stand(Before(*shipped3, 1.9f));
    AimAt(Middle(priced));
    // The button being shown tells that the aim has found the shelf.
    ASSERT_TRUE(hud->setPriceButton->gameObject().activeInHierarchy());
    hud->setPriceButton->onClick.Invoke();
    PriceCustomizer& panel = *hud->PriceCustomizer();
    ASSERT_TRUE(panel.gameObject().activeInHierarchy());
    // Each press adds a cent, so ten make the 10 / 100 checked below. This also gives the save a
    // custom price to carry through the restart.
    for (int i = 0; i < 10; ++i) panel.increaseButton->onClick.Invoke();
    panel.confirmButton->onClick.Invoke();
    world.Step(2);
    EXPECT_EQ(Data().GetCustomProductPrice(cornFlakes), cornFlakes.Price() + Decimal(10) / Decimal(100));
    EXPECT_EQ(player->CurrentState, PlayerState::Free);

    // The sign says open; the player works the counter until the second mission (corn flakes
    // sold) is done, serving cash and card by turns.
    sign.Interact(*player);
    ASSERT_TRUE(Hub().isOpen);
    // Interact is called straight on the counter here, without the player's own aim, so the last
    // thing interacted with is set by hand.
    player->lastInteractable = &Counter();
    Counter().Interact(*player);
    ASSERT_EQ(player->CurrentState, PlayerState::Working);
    world.StepSeconds(1);
    // Even rounds pay in cash and odd ones by card, so two customers cover both ways. The limit of
    // 12 keeps the loop from running on when sales do not count towards the mission.
    for (int i = 0; i < 12 && !MissionDone(); ++i) {
        Serve(i % 2 == 0);
        // A failed ASSERT inside Serve ends only Serve, so the test has to stop itself.
        if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(MissionDone()) << "the customers bought five corn flakes";
    ASSERT_GE(served, 2) << "one paid in cash and one by card";
    ASSERT_EQ(MissionId(), 2);
    CollectReward();
    // Collecting has moved the game to mission 3. Its progress is noted before there is a cashier,
    // to show later that the cashier's work leaves it alone.
    const int playerCheckouts = Game().CurrentMission->Progress;
    ASSERT_TRUE(platform::testing::Click(*Counter().ReturnButton->GetComponent<platform::Button>()));
    EXPECT_EQ(player->CurrentState, PlayerState::Free);

    // A cashier from the shop (the store has grown to the cashier's level) serves the rest.
    Game().CurrentLevel = GameConfig::Instance()->CashierLVL();
    const Decimal beforeHire = Data().PlayerMoney();
    ASSERT_FALSE(hud->ShopeButtons.empty());
    ASSERT_TRUE(platform::testing::Click(*hud->ShopeButtons.front()));
    ASSERT_TRUE(platform::testing::Click(*platform::testing::FindAt<platform::Button>(world.world(), "Shop/Hire Cashier")));
    EXPECT_EQ(Line(), "<color=#FFFFFFFF>Cashier hired successfully!");
    EXPECT_EQ(Data().PlayerMoney(), beforeHire - Decimal(GameConfig::Instance()->CashierCost()));
    ASSERT_TRUE(platform::testing::Click(*hud->Shop_ClossButton));
    ASSERT_TRUE(Counter().HasCashier());
    // Read after the hire has been paid for, so the next rise in money can only be new income.
    const Decimal beforeCashier = Data().PlayerMoney();
    ASSERT_TRUE(world.StepUntil([&] { return Data().PlayerMoney() > beforeCashier; }, 25 * 120)) << "the cashier took a payment";
    EXPECT_EQ(Game().CurrentMission->Progress, playerCheckouts) << "the cashier's checkouts are not the player's";

    // The rest of the day on a fast clock, to the summary.
    world.SetStep(0.04f);
    TimeManager::Instance->SetTimeScale(3);
    // With steps of 0.04 s, 25 make a second, so the limit comes to 400 s.
    ASSERT_TRUE(world.StepUntil([&] { return SummaryShown(); }, 25 * 400)) << TimeManager::Instance->TotalMinutes();
    // A copy, since continuing to the next day puts a fresh summary in its place.
    const SummaryData day = *Game().CurrentSummary;
    // The summary also counts the cashier's customers and takings, so the player's own figures are
    // only lower bounds here and for the revenues.
    EXPECT_GT(day.TotalCustomers, served);
    EXPECT_EQ(day.PreviousBalance, startingMoney);
    EXPECT_GE(day.TotalRevenues, revenue);
    // `spent` was worked out before the hire, so the cashier's cost is added.
    EXPECT_EQ(day.TotalSpending, spent + Decimal(GameConfig::Instance()->CashierCost()));
    // The day must balance to the cent: a start of 1000, 300 taken and 450 spent would have to
    // leave 850.
    EXPECT_EQ(day.PreviousBalance + day.TotalRevenues - day.TotalSpending, Data().PlayerMoney());

    // The night skipped from the summary: day two opens at eight.
    Summary().skipToggle->SetIsOn(true);
    Summary().continueButton->onClick.Invoke();
    EXPECT_EQ(Game().TotalDays, 2);
    EXPECT_EQ(TimeManager::Instance->TotalMinutes(), 8 * 60);
    // The new day's summary starts from the present money with nothing else counted yet.
    EXPECT_EQ(*Game().CurrentSummary, SummaryData(Data().PlayerMoney()));

    // The game quits and saves; the real binary starts on the same folder, loads and saves again.
    world.world().NotifyApplicationQuit();
    ASSERT_TRUE(platform::Preferences::Save());
    // Read back before the binary runs, because the binary saves over the same data.
    const LoadResult quit = SaveSystem::LoadData("GameData");
    ASSERT_EQ(quit.status, LoadResult::Status::Loaded) << quit.error;
    EXPECT_EQ(quit.data.TotalDays, 2);
    // Only shelving units are expected among the saved furniture: those that came with the store
    // and the one bought.
    EXPECT_EQ(quit.data.SavedFurnitures.count(), static_cast<std::int32_t>(before.size()) + 1);
    EXPECT_TRUE(quit.data.SavedBoxes.count() == 0) << "every box went into the trash";

    // The binary is pointed at this world's own folder. RunGame returns only after the process has
    // ended, so its save is complete before it is loaded below.
    const auto run = brimstall::testing::RunGame("--headless --scene 2 --frames 3 --data-dir " + world.dataFolder().string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    const LoadResult restarted = SaveSystem::LoadData("GameData");
    ASSERT_EQ(restarted.status, LoadResult::Status::Loaded) << restarted.error;
    SaveComparison comparison;
    // This game's save goes first, so in a listed difference the value before the slash is the one
    // from before the restart.
    comparison.Compare(quit.data, restarted.data);
    std::string listed;
    for (const std::string& difference : comparison.differences) listed += "\n  " + difference;
    EXPECT_TRUE(comparison.differences.empty()) << "saved by this game / by the restarted binary:" << listed;
}

} // namespace
} // namespace Velmora::Brimstall
