/*
 * Plays the mission chain through the real store scene: orders, scans and payments go in at one
 * end, and the saved mission, the tracker's text and the reward button are read at the other. The
 * fixture subscribes to the manager's event to count updates, and its helpers drive the ordering
 * PC and the checkout counter as a player would. Tests that need a later mission write it straight
 * into the game data instead of playing up to it. The expected texts and ids come from the shipped
 * catalogue, so a change to the first missions must be matched here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/text/format.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/placement.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_testing.h"
#include "store/catalog/product.h"
#include "store/checkout/checkout_counter.h"
#include "store/checkout/checkout_item.h"
#include "store/checkout/payment_terminal.h"
#include "store/customers/customer.h"
#include "store/furniture/furniture.h"
#include "store/hud/ui_manager.h"
#include "store/missions/mission_manager.h"
#include "store/missions/mission_tracker.h"
#include "store/ordering/pc.h"
#include "store/player/player_controller.h"
#include "store/player/testing/store_floor.h"
#include "store/seams/season_pass.h"
#include "store/state/data_manager.h"
#include "store/state/save_system.h"

namespace Velmora::Brimstall {
namespace {

using Goal = Mission::Goal;

// The expected state for comparisons once a mission has moved; an untouched mission is simply
// MissionData(id).
MissionData Progressed(int id, int progress, bool complete) {
    MissionData data(id);
    data.Progress = progress;
    data.IsComplete = complete;
    return data;
}

// Takes the pass experience in place of the season pass that is not built yet.
class PassExperience : public platform::Component, public ISeasonPass {
public:
    // From here on rewards reach this component, so a test must create it before collecting the
    // reward it wants to see.
    void Awake() override { Register(*this); }
    void AddXP(int amount) override { given.push_back(amount); }
    std::vector<int> given;
};

// The shipped store, from a new game with the tutorial done, with its missions read as the HUD shows them.
struct MissionsTest : testing::StoreFloor {
    MissionsTest() {
        // Counts raises of the event and not progress: a report that changes nothing still raises
        // it while the mission is open.
        updates = Missions().OnMissionUpdated.Subscribe([this](const Mission*, const MissionData*) { ++raised; });
    }
    ~MissionsTest() override {
        // The handler captures this fixture, so it has to leave the event before the fixture is
        // gone. The manager itself may have ended earlier.
        if (MissionManager* manager = MissionManager::Instance.get()) manager->OnMissionUpdated.Unsubscribe(updates);
    }

    MissionManager& Missions() { return *MissionManager::Instance; }
    DataManager& Data() { return *DataManager::Instance; }
    // A reference into the live game data: assigning to it changes the mission without raising the
    // event.
    std::optional<MissionData>& Current() { return Data().Data().CurrentMission; }
    MissionTracker& Tracker() { return *platform::testing::FindAt<MissionTracker>(world.world(), "HUD/Mission Tracker"); }
    std::string Text() { return Tracker().missionText->text; }
    bool RewardShown() { return Tracker().rewardButton->gameObject().activeInHierarchy(); }
    bool CompleteShown() { return Tracker().MissionCompleteIndecator->activeInHierarchy(); }
    // Reads the stored game back instead of the live one, so a test can tell what has been saved
    // from what has only happened.
    std::optional<MissionData> Saved() { return SaveSystem::LoadData("GameData").data.CurrentMission; }
    // The map is ordered by id, so this finds the lowest id with that goal.
    const Mission& FirstOf(Goal goal) {
        for (const auto& [id, mission] : Missions().Missions()) {
            if (mission->goalType == goal) return *mission;
        }
        ADD_FAILURE() << "no mission of that kind";
        // The failure is already recorded; the first mission only gives the function a reference
        // to return.
        return *Missions().Missions().begin()->second;
    }
    void StartOn(const Mission& mission) {
        Current() = MissionData(mission.missionId);
        // The assignment above tells nobody, so the tracker is redrawn by hand. Without this it
        // would go on showing the mission before.
        Tracker().UpdateDisplay(&mission, &*Current());
    }
    void Order(IPurchasable& unit, int amount) {
        PC& pc = *PC::Instance();
        pc.AddToCart(unit, amount);
        // Checkout is what buys the cart, so the mission reports have been made by the time this
        // returns.
        pc.Checkout();
    }
    PassExperience& Pass() { return *world.Create("Pass")->AddComponent<PassExperience>(); }

    CheckoutCounter& Counter() { return *platform::testing::FindAt<CheckoutCounter>(world.world(), "Counter"); }
    // A customer at the counter whose basket the player lays out and scans.
    Customer& ScanAtTheCounter(std::vector<Product*> basket) {
        CheckoutCounter& counter = Counter();
        // Takes the counter only when nobody is working it, so a test may already have stepped up
        // to it.
        if (!counter.WorkingPlayer()) counter.Interact(*player);
        platform::GameObject* body = world.Create("Shopper");
        body->transform().SetPosition(counter.transform().TransformPoint(counter.checkoutPoint));
        Customer* customer = body->AddComponent<Customer>();
        // Lets the new customer start before its own routines are stopped below. Stopped any
        // earlier, they could still begin afterwards and compete with the counter's.
        world.Step();
        customer->StopAllCoroutines();
        customer->Inventory() = std::move(basket);
        // From here only the counter's routine moves the customer's basket, which the test has
        // just set.
        customer->StartCoroutine(counter.PlaceProducts(*customer));
        // EXPECT and not ASSERT, because a fatal assertion can only return from a void function
        // and this one returns the customer.
        EXPECT_TRUE(world.StepUntil([&] { return counter.CurrentState() == CheckoutCounter::State::Scanning; }, 300));
        // The last scan draws how the customer pays: by card.
        for (int seed = 1;; ++seed) {
            platform::Random::InitState(seed);
            // Testing a seed uses up its first value, so a seed that fits is set again and the
            // next draw repeats that value. A seed whose first value is 0.3 is passed over; one
            // that gives 0.7 is kept. Another draw between here and the payment choice would undo
            // this.
            if (platform::Random::value() >= 0.6f) {
                platform::Random::InitState(seed);
                break;
            }
        }
        while (!counter.CheckoutItems().empty()) counter.CheckoutItems().front()->Scan();
        return *customer;
    }
    // The customer hands a card over at a tap and the player types the exact total.
    void PayByCard() {
        CheckoutCounter& counter = Counter();
        platform::Camera* camera = platform::Camera::main();
        platform::GameObject* card = world.Create("Card");
        card->setLayer(10);
        card->AddComponent<platform::BoxCollider>();
        // Straight ahead of the camera, so that the card projects onto the screen and the tap can
        // hit its collider.
        card->transform().SetPosition(camera->transform().position() + camera->transform().forward() * 2.0f);
        // The collider has to be stepped into its new place before a tap can find it.
        world.Step();
        const platform::Vector3 centre = camera->WorldToScreenPoint(card->transform().position());
        platform::testing::TapAt(world.world(), {centre.x, centre.y});
        world.Step(3);
        world.world().Destroy(card);
        // A fatal assertion here leaves only this helper; the calling test runs on to its own
        // checks.
        ASSERT_EQ(counter.CurrentState(), CheckoutCounter::State::CardPay);
        PaymentTerminal& terminal = *hud->PaymentTerminal();
        // Typed one character at a time, as the terminal's keys would send it, with two decimals:
        // a total of 12.5 goes in as 1, 2, point, 5, 0.
        for (char digit : platform::Format("{0:F2}", counter.TotalPrice())) terminal.Append(std::string(1, digit));
        terminal.ConfirmAmount();
        // Waits until the counter is back in standby, so the checkout has been reported when the
        // helper returns.
        ASSERT_TRUE(world.StepUntil([&] { return counter.CurrentState() == CheckoutCounter::State::Standby; }, 300));
    }

    int raised = 0;
    platform::EventToken updates = 0;
};

TEST_F(MissionsTest, TheShippedChainStartsAtOneWithEveryGoalAndItsTargetsInTheCatalogue) {
    std::set<Goal> kinds;
    for (const auto& [id, mission] : Missions().Missions()) {
        kinds.insert(mission->goalType);
        // Names the mission in a failure message, since the checks below run once for each mission
        // in the catalogue.
        SCOPED_TRACE(mission->path());
        if (mission->goalType == Goal::Sell || mission->goalType == Goal::Restock) {
            const Product* product = Data().GetProductById(mission->targetId);
            ASSERT_TRUE(product);
            // Being found by id is not enough: the same product object must also stand in the list
            // of products.
            EXPECT_NE(std::ranges::find(Data().ProductDB(), product), Data().ProductDB().end()) << "it can be ordered";
        }
        if (mission->goalType == Goal::Furnish) {
            EXPECT_TRUE(Data().GetFurnitureById(mission->targetId));
        }
        EXPECT_GT(mission->goalAmount, 0);
    }
    // A set keeps each kind once, so five entries mean that Checkout, Revenue, Sell, Restock and
    // Furnish each have at least one mission.
    EXPECT_EQ(kinds.size(), 5u);
    ASSERT_TRUE(Missions().Missions().contains(1));
    // A new player starts with the starter licence only: the first mission must be one they can do.
    const Mission& first = *Missions().Missions().at(1);
    EXPECT_EQ(first.goalType, Goal::Restock);
    EXPECT_TRUE(Data().Data().LicensedProducts.Contains(first.targetId));

    EXPECT_EQ(Current(), MissionData(1));
    EXPECT_EQ(Text(), "<u>Mission #001</u>\n<align=left>Restock Product:\nCorn Flakes\n<align=center>0 / 1");
    EXPECT_FALSE(RewardShown());
    EXPECT_FALSE(CompleteShown());
}

TEST_F(MissionsTest, OrderingScanningAndPayingAdvanceTheChainAndEachRewardIsSavedAtOnce) {
    PassExperience& pass = Pass();
    Product& cornFlakes = *Data().GetProductById(1);
    // Mission 1 asks for product 1. Ordering product 2 is still a report of the restock kind, so
    // the event is raised once while the progress stays at 0.
    Order(*Data().GetProductById(2), 1);
    EXPECT_EQ(Current(), MissionData(1)) << "another product restocks nothing";
    EXPECT_EQ(raised, 1);
    // The goal is a single unit, so one box completes the mission.
    Order(cornFlakes, 1);
    EXPECT_TRUE(Current()->IsComplete);
    EXPECT_EQ(Text(), "<u>Mission #001</u>\n<align=left>Restock Product:\nCorn Flakes\n<align=center>1 / 1\n"
                      "<align=left>Collect Reward:");
    EXPECT_TRUE(RewardShown());
    EXPECT_TRUE(CompleteShown());
    EXPECT_EQ(Tracker().rewardText->text, "REWARD");
    // The button must hold one listener however often the display was redrawn, or one click would
    // collect more than once.
    EXPECT_EQ(Tracker().rewardButton->onClick.runtimeListenerCount(), 1u);

    // Earlier steps may have played the same sound, so only the difference across the click
    // counts.
    const int kachings = Played("Kaching");
    ASSERT_TRUE(platform::testing::Click(*Tracker().rewardButton));
    EXPECT_EQ(pass.given, std::vector<int>{50});
    EXPECT_TRUE(world.log().Contains("AddBattlePassExpe"));
    EXPECT_EQ(platform::testing::TextOf(world.world(), "HUD/Message/Text"), "<color=#FFFFFFFF>Reward Collected!");
    EXPECT_EQ(Played("Kaching"), kachings + 1);
    EXPECT_EQ(Current(), MissionData(2));
    EXPECT_EQ(Saved(), MissionData(2)) << "saved the moment the reward was paid";
    EXPECT_EQ(Text(), "<u>Mission #002</u>\n<align=left>Sell Product:\nCorn Flakes\n<align=center>0 / 5");
    EXPECT_FALSE(RewardShown());
    EXPECT_FALSE(CompleteShown());

    // Six boxes of product 1 and one of another product: the other product does not count, the
    // first five boxes reach the goal, and the last finds the mission already complete.
    Customer& shopper = ScanAtTheCounter({&cornFlakes, Data().GetProductById(3), &cornFlakes, &cornFlakes, &cornFlakes,
                                          &cornFlakes, &cornFlakes});
    EXPECT_EQ(*Current(), Progressed(2, 5, true)) << "the sixth is past the goal";
    // Collected before the customer pays, so that mission 3 is current when the checkout is
    // reported and counts it as 1 of 3.
    ASSERT_TRUE(platform::testing::Click(*Tracker().rewardButton));
    EXPECT_EQ(Current(), MissionData(3));
    PayByCard();
    EXPECT_TRUE(shopper.Inventory().empty());
    EXPECT_EQ(*Current(), Progressed(3, 1, false));
    EXPECT_EQ(Text(), "<u>Mission #003</u>\n<align=left>Perform Checkout:\n<align=center>1 / 3");
    EXPECT_EQ(pass.given, (std::vector<int>{50, 50}));
    EXPECT_EQ(Saved(), MissionData(3)) << "the progress since the reward waits for the next save";
}

TEST_F(MissionsTest, RevenueCountsScannedCentsAndFurnishingCountsOrderedPieces) {
    StartOn(FirstOf(Goal::Revenue));
    // Looks for a part of the text, because the heading carries the mission's number, which
    // depends on where the catalogue places it.
    EXPECT_NE(Text().find("\n<align=left>Collect Revenue:\n<align=center>$0.00 / $25.00"), std::string::npos) << Text();
    Product& beans = *Data().GetProductById(3);
    // Set before the scan, so that the expected revenue is known: one unit at 249 cents gives a
    // progress of 249, shown as $2.49.
    Data().AddCustomProductPrice(CustomPrice{3, 249});
    ScanAtTheCounter({&beans});
    EXPECT_EQ(Current()->Progress, 249);
    EXPECT_NE(Text().find("$2.49 / $25.00"), std::string::npos) << Text();

    const Mission& furnish = FirstOf(Goal::Furnish);
    StartOn(furnish);
    Furniture& piece = *Data().GetFurnitureById(furnish.targetId);
    // A product's box is reported as restocking, so it must leave a furnishing mission at 0.
    Order(beans, 1);
    EXPECT_EQ(Current()->Progress, 0);
    // Each ordered piece counts as one, so ordering the goal's amount completes the mission in one
    // checkout.
    Order(piece, furnish.goalAmount);
    EXPECT_TRUE(Current()->IsComplete);
    EXPECT_NE(Text().find("Furnish The Store:\n" + piece.Name() + "\n"), std::string::npos) << Text();
}

TEST_F(MissionsTest, TheTrackerHearsTheMissionsAgainAfterItWasHidden) {
    Tracker().gameObject().SetActive(false);
    // Hiding drops the subscription and showing takes it again. The order below would leave the
    // text unchanged if the second half failed.
    Tracker().gameObject().SetActive(true);
    Order(*Data().GetProductById(1), 1);
    EXPECT_TRUE(RewardShown());
    EXPECT_NE(Text().find("1 / 1"), std::string::npos);
    Tracker().gameObject().SetActive(false);
    // Raised while the tracker is not listening, so mission 2 can only appear through the redraw
    // on being enabled.
    Missions().AdvanceMission();
    Tracker().gameObject().SetActive(true);
    EXPECT_EQ(Text(), "<u>Mission #002</u>\n<align=left>Sell Product:\nCorn Flakes\n<align=center>0 / 5") << "redrawn when shown";
}

// The counter's view puts its monitor right where the tracker stands on the HUD.
TEST_F(MissionsTest, AtTheCounterTheTrackerKeepsOffTheMonitorUntilARewardWaits) {
    // Hidden means invisible or not taking taps; the object itself stays active, so its active
    // flag would tell nothing.
    const auto showing = [&] {
        const platform::CanvasGroup::Effect seen = platform::CanvasGroup::On(Tracker().gameObject());
        return seen.alpha > 0 && seen.blocksRaycasts;
    };
    // The monitor's bezel as the counter's camera sees it.
    const auto monitor = [&] {
        const platform::GameObject* shown = platform::testing::FindPath(world.world(), "Counter/Monitor/Bezel");
        EXPECT_TRUE(shown) << "the counter has no monitor";
        // The lambda has to return a rectangle, so the missing monitor is reported by the check
        // above and not by stopping the test.
        if (!shown) return platform::Rect{};
        const platform::Transform& bezel = shown->transform();
        const platform::Camera& camera = *platform::Camera::main();
        // The bounds start inside out, so the first projected corner replaces both. The four
        // corners then widen them to the monitor's box on the screen.
        platform::Vector2 lo(1e9f), hi(-1e9f);
        for (float x : {-0.5f, 0.5f}) {
            for (float y : {-0.5f, 0.5f}) {
                const platform::Vector3 p = camera.WorldToScreenPoint(bezel.TransformPoint({x, y, 0}));
                lo = glm::min(lo, platform::Vector2(p.x, p.y));
                hi = glm::max(hi, platform::Vector2(p.x, p.y));
            }
        }
        return platform::Rect::FromCorners(lo, hi);
    };
    // Worked out anew on each call, since both the camera and the tracker move during the test.
    const auto overMonitor = [&] {
        return !platform::Locate(Tracker().gameObject()).screenRect().Intersect(monitor()).empty();
    };
    ASSERT_TRUE(showing());
    // Kept from before the counter is taken, to check at the end that the tracker returns to this
    // very place.
    const platform::Rect placed = platform::Locate(Tracker().gameObject()).screenRect();
    Counter().Interact(*player);
    world.Step(2);
    // Either way of keeping clear will do: standing elsewhere or being hidden.
    EXPECT_FALSE(overMonitor() && showing()) << "the tracker covers the counter's monitor";

    // Completes mission 1 while the player is still at the counter, so the tracker has to reappear
    // there.
    Order(*Data().GetProductById(1), 1);
    world.Step(1);
    EXPECT_TRUE(showing()) << "a reward waits: the tracker shows to be collected";
    EXPECT_TRUE(RewardShown());
    EXPECT_FALSE(overMonitor()) << "the waiting reward covers the counter's monitor";
    Missions().AdvanceMission();
    // Checked without a step between, because the tracker redraws inside the event that the
    // advance raises.
    EXPECT_FALSE(overMonitor() && showing()) << "collected: the monitor shows again";

    Counter().ActivateReturnButton();
    world.Step(1);
    EXPECT_TRUE(showing()) << "away from the counter";
    const platform::Rect back = platform::Locate(Tracker().gameObject()).screenRect();
    EXPECT_EQ(back.x, placed.x);
    EXPECT_EQ(back.y, placed.y);
}

TEST_F(MissionsTest, WithoutASeasonPassTheRewardIsLoggedAndTheChainStillAdvancesButOnlyOnce) {
    world.world().Destroy(platform::testing::FindPath(world.world(), "Season Pass"));
    // The pass must really be gone before a reward looks for it, so the destruction gets a step to
    // take effect.
    world.Step();
    Order(*Data().GetProductById(1), 1);
    // Called directly and not through the button, so that the second call below can ask for a
    // reward when none waits.
    Missions().AdvanceMission();
    EXPECT_TRUE(world.log().Contains(platform::LogLevel::Warning, "There is no season pass"));
    EXPECT_EQ(Current(), MissionData(2));
    Missions().AdvanceMission();
    EXPECT_EQ(Current(), MissionData(2)) << "mission 2 is not complete: nothing to collect";
    EXPECT_TRUE(world.log().Contains(platform::LogLevel::Warning, "No mission reward is waiting"));
}

TEST_F(MissionsTest, AGameSavedOnAMissionTheCatalogueLacksShowsNothingAvailableAndIgnoresReports) {
    Current() = MissionData(99);
    // Saved first, so that the scene loaded next reads mission 99 from the stored game, as a
    // returning player's would.
    Data().SaveGameData();
    ASSERT_TRUE(world.LoadScene("Store"));
    world.Step();
    EXPECT_TRUE(world.log().Contains(platform::LogLevel::Warning, "Mission with ID 99 not found."));
    EXPECT_EQ(Text(), "<align=left>Mission not available.\nPlease wait for new update!");
    EXPECT_FALSE(RewardShown());
    int heard = 0;
    // The fixture's own count was subscribed before the scene was loaded again, so a fresh handler
    // listens to the manager that stands now.
    Missions().OnMissionUpdated.Subscribe(Tracker(), [&](const Mission*, const MissionData*) { ++heard; });
    // Tries each kind, so that the silence cannot come from a kind that merely fails to match.
    for (Goal goal : {Goal::Checkout, Goal::Revenue, Goal::Sell, Goal::Restock, Goal::Furnish}) Missions().UpdateMission(goal, 5, 1);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(Current(), MissionData(99));
}

} // namespace
} // namespace Velmora::Brimstall
