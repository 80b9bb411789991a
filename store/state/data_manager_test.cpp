/*
 * Plays whole stores in a headless world and checks how the store's saved state is built, changed,
 * written and read back. Several tests put a GameData into the save slot, load the store scene or
 * wake a lone DataManager, then compare the live pieces, the boxes, the log and the next save with
 * what went in. A pause before the store's first frame writes nothing, so tests that read a save
 * back after a pause step the world first. DataManager::Instance, the save slot and the log
 * console are reached statically, beside the fixture's own world.
 */
#include "store/state/data_manager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <fstream>
#include <numeric>

#include "platform/console/log_console.h"
#include "platform/data/data_library.h"
#include "platform/serialization/nrbf_roots.h"
#include "platform/services/data_folder.h"
#include "platform/services/preferences.h"
#include "platform/testing/headless_world.h"
#include "store/catalog/license.h"
#include "store/catalog/product.h"
#include "store/furniture/shelving_unit.h"
#include "store/hub/store_manager.h"
#include "store/seams/tutorial.h"
#include "store/state/developer_keys.h"
#include "store/state/game_config.h"
#include "store/state/game_data_stream.h"
#include "store/state/level_curve.h"
#include "store/state/save_system.h"
#include "store/stock/box.h"
#include "store/stock/shelf.h"
#include "store/testing/crafted_save.h"

namespace Velmora::Brimstall {
namespace {

using platform::Decimal;
using platform::LogLevel;

// The parse result is dereferenced unchecked, so only well-formed literals may be passed. Amounts
// with cents go through text to stay exact, which a binary fraction would not.
Decimal Money(const char* text) { return *Decimal::Parse(text); }

// GoogleTest builds a new fixture for each test, so no test inherits another's world. UseData runs
// in the constructor, before a test body can write a save or load a scene.
struct DataManagerTest : ::testing::Test {
    DataManagerTest() { world.UseData(); }

    // The manager has read the save slot by the time this returns, so a save that a test wants
    // loaded has to be written before the call.
    DataManager& LoadStore() {
        EXPECT_TRUE(world.LoadScene(2));
        EXPECT_TRUE(DataManager::Instance);
        return *DataManager::Instance;
    }
    // A data manager on an object of the current scene, for listening from its creation step on.
    DataManager& Dormant() {
        // The object is switched off before the component is added. On an active object
        // AddComponent runs the creation step at once, and the events raised there would pass
        // before a test could subscribe.
        platform::GameObject* go = world.Create("Data Manager");
        go->SetActive(false);
        return *go->AddComponent<DataManager>();
    }
    static void Wake(DataManager& manager) { manager.gameObject().SetActive(true); }

    static GameData SavedGame() {
        GameData data;
        data.Initialize(GameConfig());
        return data;
    }
    // A failed ASSERT leaves only this helper, not the test that called it; the test is marked as
    // failed but carries on.
    static void Save(const GameData& data) { ASSERT_TRUE(SaveSystem::SaveData(data, "GameData").saved); }
    // Reads the slot from storage again, so it shows what a save has really written and not the
    // manager's live data.
    static GameData Saved() {
        LoadResult loaded = SaveSystem::LoadData("GameData");
        EXPECT_EQ(loaded.status, LoadResult::Status::Loaded) << loaded.error;
        return std::move(loaded.data);
    }

    platform::testing::HeadlessWorld world;
};

TEST_F(DataManagerTest, ANewGameStartsFromTheConfigurationWithTheDefaultLicences) {
    DataManager& manager = LoadStore();
    EXPECT_TRUE(manager.IsLoaded());
    const GameData& data = manager.Data();
    EXPECT_EQ(data.StoreName, "AWESOME MART");
    EXPECT_EQ(manager.PlayerMoney(), 2000);
    EXPECT_EQ(manager.PlayerPaidMoney(), 0);
    EXPECT_EQ(data.CurrentLevel, 1);
    EXPECT_EQ(data.CurrentExperience, 0);
    EXPECT_EQ(data.TotalDays, 1);
    EXPECT_EQ(data.TotalMinutes, 480) << "the shipped store opens at 08:00";
    ASSERT_TRUE(data.CurrentSummary);
    // The day's summary opens with the starting balance and nothing earned or spent, which is why
    // it equals a fresh SummaryData(2000).
    EXPECT_EQ(*data.CurrentSummary, SummaryData(2000));
    EXPECT_EQ(data.CurrentMission, MissionData(1));
    EXPECT_EQ(data.LicensedProducts.Elements(), (std::vector<std::int32_t>{1, 2, 3, 4, 6})) << "the starter licence";

    // The lists are compared whole, so the 26 products must come in rising id order without a gap.
    // The licences further down keep their load order instead.
    std::vector<int> productIds;
    for (const Product* p : manager.ProductDB()) productIds.push_back(p->ProductID());
    std::vector<int> everyId(26);
    std::iota(everyId.begin(), everyId.end(), 1);
    EXPECT_EQ(productIds, everyId);
    ASSERT_EQ(manager.FurnitureDB().size(), 4u);
    EXPECT_EQ(manager.GetFurnitureById(2)->Section(), Section::Fridge);
    EXPECT_EQ(manager.GetFurnitureById(5), nullptr);
    EXPECT_EQ(manager.GetProductById(8)->Name(), "Milk");
    EXPECT_EQ(manager.LicenseDB().front()->Name(), "Chilled Foods") << "load order";
    EXPECT_EQ(world.world().FindObjectsOfType<Furniture>().size(), 5u) << "the scene's pieces stay";
    // A single warning or error about the shipped data is enough to fail here, even if every value
    // above is right.
    for (const auto& entry : world.log().entries()) EXPECT_EQ(entry.level, LogLevel::Info) << entry.text;
}

// The manager pays the two amounts back one after the other while it wakes, orders first: 100 +
// 12.50 = 112.50, then 112.50 + 3.00 = 115.50. Each step raises OnMoneyChanged and counts as
// revenue, 15.50 together. Both sources must then be zero, or the next load would credit them
// again.
TEST_F(DataManagerTest, UndeliveredOrdersAndBasketsAreCreditedBackAsTodaysRevenue) {
    GameData saved = SavedGame();
    saved.PlayerMoney = 100;
    saved.PendingOrdersValue = Money("12.50");
    saved.UnpaidProductsValue = Money("3.00");
    Save(saved);
    DataManager& manager = Dormant();
    std::vector<Decimal> balances;
    manager.OnMoneyChanged.Subscribe([&](Decimal money) { balances.push_back(money); });
    Wake(manager);
    world.Step();
    EXPECT_EQ(balances, (std::vector<Decimal>{Money("112.50"), Money("115.50")}));
    EXPECT_EQ(manager.Data().CurrentSummary->TotalRevenues, Money("15.50"));
    EXPECT_EQ(manager.Data().PendingOrdersValue, 0);
    EXPECT_EQ(manager.Data().UnpaidProductsValue, 0);

    world.world().NotifyApplicationPause(true);
    // Comparing the text and not the value means that the trailing zero of 115.50 has to survive
    // the file too.
    const GameData written = Saved();
    EXPECT_EQ(written.PlayerMoney.ToString(), "115.50");
    EXPECT_EQ(written.PendingOrdersValue.ToString(), "0");
    EXPECT_EQ(written.UnpaidProductsValue.ToString(), "0");
}

// Setting the balance books the difference from the old one: 2000 to 1850 adds 150 to the
// spending, and the 20.25 on top goes to the revenues. A difference of zero still raises the event
// but leaves the summary untouched.
TEST_F(DataManagerTest, EveryChangeOfMoneyIsOneStepOfTheDaysBookkeeping) {
    DataManager& manager = LoadStore();
    int raised = 0;
    manager.OnMoneyChanged.Subscribe([&](Decimal) { ++raised; });
    manager.SetPlayerMoney(manager.PlayerMoney());
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(*manager.Data().CurrentSummary, SummaryData(2000));
    manager.SetPlayerMoney(manager.PlayerMoney() - 150);
    manager.SetPlayerMoney(manager.PlayerMoney() + Money("20.25"));
    EXPECT_EQ(manager.Data().CurrentSummary->TotalSpending, 150);
    EXPECT_EQ(manager.Data().CurrentSummary->TotalRevenues, Money("20.25"));

    std::vector<Decimal> paid;
    manager.OnPaidMoneyChanged.Subscribe([&](Decimal gems) { paid.push_back(gems); });
    manager.SetPlayerPaidMoney(35);
    EXPECT_EQ(paid, std::vector<Decimal>{35});
    EXPECT_EQ(manager.Data().CurrentSummary->TotalRevenues, Money("20.25")) << "premium money is not the day's";
}

// TrySpend refuses before it touches the balance: 10.51 against 10.50 fails without an event,
// while 10.50 goes through and leaves 0. Spend has no such limit, so 0 - 5 leaves -5.
TEST_F(DataManagerTest, SpendingRefusesOnlyWhenTheMoneyIsShort) {
    DataManager& manager = LoadStore();
    manager.SetPlayerMoney(Money("10.50"));
    std::vector<Decimal> raised;
    // Subscribed only after the opening balance is set, so that change is not among the events
    // compared at the end.
    manager.OnMoneyChanged.Subscribe([&](Decimal money) { raised.push_back(money); });

    EXPECT_FALSE(manager.TrySpend(Money("10.51")));
    EXPECT_EQ(manager.PlayerMoney(), Money("10.50"));
    EXPECT_TRUE(raised.empty()) << "a refusal changes nothing";
    EXPECT_TRUE(manager.TrySpend(Money("10.50"))) << "the exact amount is enough";
    EXPECT_EQ(manager.PlayerMoney(), 0);
    manager.Spend(5);
    EXPECT_EQ(manager.PlayerMoney(), -5) << "a plain spend may leave debt";
    EXPECT_EQ(raised, (std::vector<Decimal>{0, -5}));
}

// The expected needs match base * growth^(level - 1) rounded up: level 3 gives 5 * 1.21 = 6.05, so
// 7, and level 12 gives about 14.27, so 15.
TEST(LevelCurve, NeedsOfTheFirstTwentyLevelsAndNeverLessThanOne) {
    const std::vector<int> needs{5, 6, 7, 7, 8, 9, 9, 10, 11, 12, 13, 15, 16, 18, 19, 21, 23, 26, 28, 31};
    for (int level = 1; level <= 20; ++level) EXPECT_EQ(ExperienceForLevel(level, 5, 1.1f), needs[level - 1]) << level;
    // A zero base or a zero growth would make the need 0, and the floor of 1 takes over. A
    // negative growth is still computed: 5 * (-2)^2 = 20 at level 3.
    EXPECT_EQ(ExperienceForLevel(3, 0, 1.1f), 1);
    EXPECT_EQ(ExperienceForLevel(3, 5, 0.0f), 1);
    EXPECT_EQ(ExperienceForLevel(3, 5, -2.0f), 20);
    // The power is far beyond an int at this level, so the result has to stop at the largest int
    // and not wrap round.
    EXPECT_EQ(ExperienceForLevel(100000, 5, 1.1f), std::numeric_limits<int>::max());
}

TEST_F(DataManagerTest, ExperienceRisesThroughEveryLevelItPaysFor) {
    // One call of AddExperience: the state before it, the amount added, then the expected state,
    // the levels announced and the fraction of the next level reported.
    struct Case {
        int level, experience, added;
        int endLevel, endExperience;
        std::vector<int> levelUps;
        float progress;
    };
    // In the second row 20 points pay 5, 6 and 7 for levels 1 to 3, which leaves 2 of the 7 that
    // level 4 needs, hence 2/7. The first and last rows hit the need exactly (4 + 1 = 5 and 14 + 1
    // = 15): the level rises and nothing is carried over.
    const std::vector<Case> cases{
        {1, 4, 1, 2, 0, {2}, 0.0f},
        {1, 0, 20, 4, 2, {2, 3, 4}, 2.0f / 7.0f},
        {1, 0, 3, 1, 3, {}, 3.0f / 5.0f},
        {12, 14, 1, 13, 0, {13}, 0.0f},
    };
    // One manager serves all the cases, so each pass overwrites the level and experience that the
    // previous one left.
    DataManager& manager = LoadStore();
    for (const Case& c : cases) {
        manager.Data().CurrentLevel = c.level;
        manager.Data().CurrentExperience = c.experience;
        std::vector<std::string> order;
        std::vector<int> levelUps;
        float progress = -1;
        const auto up = manager.OnLevelUp.Subscribe([&](int level) {
            levelUps.push_back(level);
            order.push_back("level");
        });
        const auto gain = manager.OnExperienceGain.Subscribe([&](float p) {
            progress = p;
            order.push_back("gain");
        });
        manager.AddExperience(c.added);
        EXPECT_EQ(manager.Data().CurrentLevel, c.endLevel) << c.level << " + " << c.added;
        EXPECT_EQ(manager.Data().CurrentExperience, c.endExperience);
        EXPECT_EQ(levelUps, c.levelUps);
        EXPECT_FLOAT_EQ(progress, c.progress);
        // The gain event comes once and last, after all the level events, so the progress it
        // reports already belongs to the final level.
        EXPECT_EQ(order.back(), "gain");
        EXPECT_EQ(order.size(), c.levelUps.size() + 1);
        // The lambdas hold references to locals of this pass. Left subscribed, they would write to
        // dead variables when the next case adds experience.
        manager.OnLevelUp.Unsubscribe(up);
        manager.OnExperienceGain.Unsubscribe(gain);
    }
}

// The need is held at 1 even on a curve that yields nothing, so each pass of the loop uses up a
// point: 3 points lift level 1 to level 4 with 0 left. With a need of 0 the loop would never run
// out.
TEST(DataManagerCurve, ACurveWithoutExperienceStillEndsTheLevelLoop) {
    platform::testing::HeadlessWorld world;
    world.UseData(std::filesystem::path(BRIM_SOURCE_DIR) / "store/state/testdata/zero-curve");
    auto* manager = world.Create("Data Manager")->AddComponent<DataManager>();
    manager->AddExperience(3);
    EXPECT_EQ(manager->Data().CurrentLevel, 4);
    EXPECT_EQ(manager->Data().CurrentExperience, 0);
}

// The two lookups differ on purpose. ProductDB lists only what can be ordered, while
// GetProductById also finds ids 2 and 3, which are missing from that list, so that saved stock of
// them can be restored. A box quantity of -1 or 0 keeps a product off the list, and id 0 is not
// found at all.
TEST(DataManagerCatalogue, ProductsThatCannotBeOrderedOrShareAnIdAreLeftOutWithAWarning) {
    platform::testing::HeadlessWorld world;
    world.UseData(std::filesystem::path(BRIM_SOURCE_DIR) / "store/state/testdata/odd-catalogue");
    const auto* manager = world.Create("Data Manager")->AddComponent<DataManager>();
    std::vector<std::string> offered;
    for (const Product* p : manager->ProductDB()) offered.push_back(p->path());
    EXPECT_EQ(offered, std::vector<std::string>{"Products/Apple"});
    EXPECT_EQ(manager->GetProductById(1)->Name(), "Apple") << "the first of an id wins";
    ASSERT_NE(manager->GetProductById(2), nullptr) << "saved stock of a product not offered still comes back";
    EXPECT_EQ(manager->GetProductById(2)->GetBoxQuantity(), -1);
    ASSERT_NE(manager->GetProductById(3), nullptr);
    EXPECT_EQ(manager->GetProductById(3)->GetBoxQuantity(), 0) << "too big for its box";
    EXPECT_EQ(manager->GetProductById(0), nullptr);
    ASSERT_EQ(manager->FurnitureDB().size(), 1u);
    EXPECT_EQ(manager->FurnitureDB()[0]->Name(), "Bench");
    // Each product or piece that is left out has to be named in the log, since nothing else shows
    // why it is absent from the lists.
    for (const char* warning : {"Product id 1 is taken by Products/Apple; Products/Apricot is left out",
                                "Product Products/Loose has no box that holds it; it is not offered for ordering",
                                "Product Products/Melon has no box that holds it", "Product Products/Nothing has id 0",
                                "Furniture id 1 is taken by Bench; Stand is left out"})
        EXPECT_TRUE(world.log().Contains(LogLevel::Warning, warning)) << warning;
}

// A second price for the same product replaces the first, so the list keeps one entry, yet both
// calls raise the event. Prices are held in cents: 250 becomes 2.5. A product without an entry
// falls back to its cost.
TEST_F(DataManagerTest, ACustomPriceIsKeptOncePerProductAndOverridesTheCost) {
    DataManager& manager = LoadStore();
    std::vector<int> changed;
    manager.OnPriceChanged.Subscribe([&](int id) { changed.push_back(id); });
    const Product& pasta = *manager.GetProductById(2);
    const Product& milk = *manager.GetProductById(8);
    manager.AddCustomProductPrice({2, 199});
    manager.AddCustomProductPrice({2, 250});
    EXPECT_EQ(manager.Data().CustomPrices.count(), 1);
    EXPECT_EQ(manager.Data().CustomPrices[0].PriceInCents, 250);
    EXPECT_EQ(changed, (std::vector<int>{2, 2}));
    EXPECT_EQ(manager.GetCustomProductPrice(pasta), Money("2.5"));
    EXPECT_EQ(manager.GetCustomProductPrice(milk), Money("1.89")) << "its cost";
}

TEST_F(DataManagerTest, ASavedStoreComesBackPieceByPieceAndSavesTheSameAgain) {
    GameData saved = SavedGame();
    platform::ClrList<ShelfData> shelves;
    // Five entries for a unit with four shelves, each a different case: stock that fits, an empty
    // shelf, an unknown product, a product with no units, and stock for index 4, one past the last
    // shelf.
    for (const ShelfData& s : {ShelfData{1, 5}, ShelfData{0, 0}, ShelfData{99, 4}, ShelfData{3, 0}, ShelfData{2, 1}})
        shelves.Add(s);
    const Orientation quarterTurn(platform::EulerRotation({0, 90, 0}));
    saved.SavedFurnitures.Add({1, "Shelving Unit", Location({2, 0, 3}), quarterTurn, false, shelves});
    // The true flag says that the piece was being moved when saved. Its stored place and turn are
    // then not used, and it comes back at (0, -1, 0) without rotation.
    saved.SavedFurnitures.Add({2, "Fridge", Location({4, 0, 4}), quarterTurn, true, platform::ClrList<ShelfData>{}});
    // No catalogue entry has id 77, so this piece cannot be built; it has to wait in the save
    // unchanged.
    saved.SavedFurnitures.Add({77, "Lost", Location(), Orientation(), false, std::nullopt});
    saved.SavedBoxes.Add({"Box_Small", Location({1, 0, -2}), quarterTurn, 3, 10, true});
    // A product id with a quantity of 0 counts as an empty box, so id 8 is dropped on loading and
    // the next save writes 0 in its place.
    saved.SavedBoxes.Add({"Box_Medium", Location({1, 0, -3}), Orientation(), 8, 0, false});
    saved.SavedBoxes.Add({"Box_Nope", Location(), Orientation(), 0, 0, false});
    Save(saved);

    LoadStore();
    platform::World& w = world.world();
    EXPECT_EQ(w.Find("Shelving Unit 1"), nullptr) << "the scene's own pieces give way to the saved ones";
    const auto pieces = w.FindObjectsOfType<Furniture>();
    ASSERT_EQ(pieces.size(), 2u);
    auto* unit = dynamic_cast<ShelvingUnit*>(pieces[0]);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->transform().position(), platform::Vector3(2, 0, 3));
    ASSERT_EQ(unit->Shelves().size(), 4u);
    EXPECT_EQ(unit->Shelves()[0]->Product->ProductID(), 1);
    EXPECT_EQ(unit->Shelves()[0]->Quantity(), 5);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(unit->Shelves()[i]->Quantity(), 0) << i;
    EXPECT_EQ(pieces[1]->transform().position(), platform::Vector3(0, -1, 0)) << "it was being moved";
    EXPECT_EQ(pieces[1]->transform().rotation(), platform::IdentityRotation());

    const auto boxes = w.FindObjectsOfType<Box>();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0]->gameObject().name(), "Box_Small");
    EXPECT_EQ(boxes[0]->Product->ProductID(), 3);
    EXPECT_EQ(boxes[0]->Quantity(), 10);
    EXPECT_TRUE(boxes[0]->IsOpen());
    // No frame has been stepped since loading, so an open box must have its lids at the full 160
    // degrees at once. The angles are compared with a tolerance because rotations are floats.
    EXPECT_LT(platform::Angle(boxes[0]->lidFront->transform().localRotation(), platform::AngleAxis(160, platform::kRight)), 0.01f);
    EXPECT_LT(platform::Angle(boxes[0]->lidLeft->transform().localRotation(), platform::AngleAxis(-160, platform::kForward)), 0.01f);
    EXPECT_EQ(boxes[1]->Product, nullptr) << "a product but no units: empty";
    EXPECT_FALSE(boxes[1]->IsOpen());
    for (const char* warning : {"furniture id 77", "product id 99", "no shelf 4", "'Box_Nope'"})
        EXPECT_TRUE(world.log().Contains(LogLevel::Warning, warning)) << warning;

    // The manager starts listening for the pause with its first frame; without this step nothing
    // would be written.
    world.Step();
    world.world().NotifyApplicationPause(true);
    const GameData again = Saved();
    ASSERT_EQ(again.SavedFurnitures.count(), 3);
    EXPECT_EQ(again.SavedFurnitures[0].Location, Location({2, 0, 3}));
    std::vector<ShelfData> unitShelves(again.SavedFurnitures[0].SavedShelves->begin(),
                                       again.SavedFurnitures[0].SavedShelves->end());
    // Stock that could not be placed, {99, 4} and the surplus {2, 1}, returns at its old index.
    // The entry {3, 0} had no units to keep and comes back as {0, 0}.
    EXPECT_EQ(unitShelves, (std::vector<ShelfData>{{1, 5}, {0, 0}, {99, 4}, {0, 0}, {2, 1}}))
        << "stock the game cannot place stays in the save";
    EXPECT_EQ(again.SavedFurnitures[2], saved.SavedFurnitures[2]) << "kept as it was read";
    ASSERT_EQ(again.SavedBoxes.count(), 3);
    // The orientation is taken from the result itself, so this comparison covers every field
    // except the rotation.
    EXPECT_EQ(again.SavedBoxes[0], (BoxData{"Box_Small", Location({1, 0, -2}), again.SavedBoxes[0].Orientation, 3, 10, true}));
    EXPECT_EQ(again.SavedBoxes[1].Name, "Box_Medium");
    EXPECT_EQ(again.SavedBoxes[1].ProductID, 0);
    EXPECT_EQ(again.SavedBoxes[2], saved.SavedBoxes[2]);
}

// The shipped data with some of its files damaged, as a designer's slip would leave them.
struct DamagedData {
    explicit DamagedData(std::initializer_list<const char*> files) {
        // The folder name depends only on the process id, so a run that ended early under the same
        // id may have left files behind.
        std::filesystem::remove_all(folder);
        std::filesystem::copy(platform::testing::HeadlessWorld::GameDataFolder(), folder,
                              std::filesystem::copy_options::recursive);
        for (const char* file : files) {
            // Opening the stream for writing empties the file, so all that remains is the start of
            // a JSON object that never closes.
            std::ofstream(folder / file) << "{ \"type\": ";
        }
    }
    ~DamagedData() { std::filesystem::remove_all(folder); }
    // Members are initialised before the constructor body runs, so the path is ready there
    // although it is declared last. The process id keeps test processes that run side by side out
    // of each other's copy.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("brimstall-damaged-" + std::to_string(::getpid()));
};

// One run of the store on the given data with the given save; gives the save it leaves after
// two pauses.
struct StoreRun {
    // The save is written before the scene loads because the manager reads it during loading. The
    // two frames afterwards let the store start listening for pauses.
    StoreRun(const std::filesystem::path& data, const std::string& save) {
        world.UseData(data);
        std::string error;
        EXPECT_TRUE(platform::DataFolder::Write("GameData.dat", save, error)) << error;
        EXPECT_TRUE(world.LoadScene("Store"));
        world.Step(2);
    }
    // Saves twice with a frame between, so a record that was added again at each save would show
    // up doubled. A save that cannot be read gives an empty string.
    std::string Leave() {
        world.world().NotifyApplicationPause(true);
        world.Step();
        world.world().NotifyApplicationPause(true);
        std::string error;
        return platform::DataFolder::Read("GameData.dat", error).value_or("");
    }
    template <class T>
    std::vector<T*> All() {
        return world.world().FindObjectsOfType<T>();
    }
    platform::testing::HeadlessWorld world;
};

// On failure the test is marked as failed but receives a default GameData, so its later checks
// still have something to look at.
GameData ReadSave(const std::string& bytes) {
    auto read = ReadGameDataStream(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_TRUE(read) << read.error();
    return read ? std::move(*read) : GameData();
}

// A save passes through two runs on damaged data and then one on the shipped data. What the
// damaged runs cannot build must travel in the save unchanged, without loss or doubling, until the
// last run can build it.
TEST(DataManagerKeptRecords, PiecesAndStockOfABrokenTemplateComeBackWhenTheDataIsMended) {
    GameData game;
    game.Initialize(GameConfig());
    platform::ClrList<ShelfData> shelves;
    for (const ShelfData& s : {ShelfData{8, 5}, ShelfData{1, 2}}) shelves.Add(s);
    game.SavedFurnitures.Add({1, "Shelving Unit", Location({2, 0, 3}), Orientation(), false, shelves});
    game.SavedFurnitures.Add({2, "Fridge", Location({4, 0, 4}), Orientation(), false, platform::ClrList<ShelfData>{}});
    game.SavedBoxes.Add({"Box_Small", Location({1, 0, -2}), Orientation(), 3, 10, false});
    game.SavedBoxes.Add({"Box_Large", Location({1, 0, -4}), Orientation(), 0, 0, true});
    game.SavedBoxes.Add({"Box_Medium", Location({1, 0, -3}), Orientation(), 8, 4, false});
    std::string save;
    {
        const auto bytes = *WriteGameDataStream(game);
        save.assign(bytes.begin(), bytes.end());
    }

    // Each damaged file blocks a different kind of record: the fridge a whole piece, the large box
    // an empty box, and the milk both a shelf's stock and a filled box.
    const DamagedData broken({"templates/Furnitures/Fridge.json", "templates/Boxes/Box_Large.json",
                              "resources/Products/Milk.json"});
    // The second run starts from the save that the first one left, so records already kept once
    // must survive being read and kept again.
    for (int run = 0; run < 2; ++run) {
        StoreRun store(broken.folder, save);
        const auto pieces = store.All<Furniture>();
        ASSERT_EQ(pieces.size(), 1u) << "run " << run << ": the fridge's template is broken";
        auto* unit = dynamic_cast<ShelvingUnit*>(pieces[0]);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->Shelves()[0]->Product, nullptr) << "milk is not in the catalogue";
        EXPECT_EQ(unit->Shelves()[1]->Quantity(), 2);
        const auto boxes = store.All<Box>();
        ASSERT_EQ(boxes.size(), 1u) << "the large box and the box of milk wait in the save";
        // The shelf looks empty but is reserved for the five units of milk in the save. If the box
        // could put product 3 there, the milk would have no shelf to return to.
        EXPECT_FALSE(boxes[0]->Place(*unit->Shelves()[0], true)) << "the milk's shelf takes nothing else";
        EXPECT_EQ(unit->Shelves()[0]->Product, nullptr);
        for (const char* warning : {"furniture id 2 is not in the catalogue; the piece is kept in the save",
                                    "'Box_Large' is not among the box templates; it is kept in the save",
                                    "product id 8 is not in the catalogue; its box is kept in the save",
                                    "product id 8 is not in the catalogue; its shelf stays empty and keeps the stock"})
            EXPECT_TRUE(store.world.log().Contains(LogLevel::Warning, warning)) << warning;
        save = store.Leave();
        const GameData left = ReadSave(save);
        ASSERT_EQ(left.SavedFurnitures.count(), 2) << "run " << run << ": kept once, however often it saves";
        EXPECT_EQ(left.SavedFurnitures[0].SavedShelves->operator[](0), (ShelfData{8, 5}));
        EXPECT_EQ(left.SavedFurnitures[1], game.SavedFurnitures[1]);
        // The one live box is written first and the two kept ones follow in the order they were
        // read, which here is the same as the original order.
        ASSERT_EQ(left.SavedBoxes.count(), 3);
        EXPECT_EQ(left.SavedBoxes[1], game.SavedBoxes[1]);
        EXPECT_EQ(left.SavedBoxes[2], game.SavedBoxes[2]);
    }

    // This save was written by the second damaged run, so everything found below has been through
    // both.
    StoreRun mended(platform::testing::HeadlessWorld::GameDataFolder(), save);
    const auto pieces = mended.All<Furniture>();
    ASSERT_EQ(pieces.size(), 2u);
    auto* unit = dynamic_cast<ShelvingUnit*>(pieces[0]);
    ASSERT_NE(unit, nullptr);
    ASSERT_NE(unit->Shelves()[0]->Product, nullptr);
    EXPECT_EQ(unit->Shelves()[0]->Product->ProductID(), 8);
    EXPECT_EQ(unit->Shelves()[0]->Quantity(), 5);
    EXPECT_EQ(pieces[1]->FurnitureID(), 2);
    EXPECT_EQ(pieces[1]->transform().position(), platform::Vector3(4, 0, 4));
    const auto boxes = mended.All<Box>();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1]->gameObject().name(), "Box_Large");
    EXPECT_TRUE(boxes[1]->IsOpen());
    ASSERT_NE(boxes[2]->Product, nullptr);
    EXPECT_EQ(boxes[2]->Product->ProductID(), 8);
    EXPECT_EQ(boxes[2]->Quantity(), 4);
    // A record that has been built must leave the kept lists, or the next save would hold it
    // twice, once live and once kept.
    EXPECT_TRUE(DataManager::Instance->KeptFurniture().empty());
    EXPECT_TRUE(DataManager::Instance->KeptBoxes().empty());
}

// The four bad places cover NaN, infinity and finite values far off on either side (1e9 and -500).
// The fridge at (3, 0, 3) is the control: an ordinary place must not be moved.
TEST_F(DataManagerTest, PositionsThatAreNotNumbersOrLieFarOutsideTheStoreArePutAtTheDeliveryPoint) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    GameData saved = SavedGame();
    saved.SavedFurnitures.Add({1, "Shelving Unit", Location({nan, 0, 0}), Orientation(), false, platform::ClrList<ShelfData>{}});
    saved.SavedFurnitures.Add({4, "Plant", Location({1e9f, 0, 2}), Orientation(), false, std::nullopt});
    saved.SavedFurnitures.Add({2, "Fridge", Location({3, 0, 3}), Orientation(), false, platform::ClrList<ShelfData>{}});
    saved.SavedBoxes.Add({"Box_Small", Location({0, infinity, 0}), Orientation(), 0, 0, false});
    saved.SavedBoxes.Add({"Box_Medium", Location({-500, 0, 0}), Orientation(), 0, 0, false});
    Save(saved);
    LoadStore();
    world.Step();
    const platform::Vector3 drop = StoreManager::Instance->DeliveryPoint()->position();
    // Only x and z are compared; the height is left open.
    const auto onTheDrop = [&](const platform::Transform& t) {
        return std::abs(t.position().x - drop.x) < 0.01f && std::abs(t.position().z - drop.z) < 0.01f;
    };
    const auto pieces = world.world().FindObjectsOfType<Furniture>();
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_TRUE(onTheDrop(pieces[0]->transform()));
    EXPECT_TRUE(onTheDrop(pieces[1]->transform()));
    EXPECT_EQ(pieces[2]->transform().position(), platform::Vector3(3, 0, 3));
    const auto boxes = world.world().FindObjectsOfType<Box>();
    ASSERT_EQ(boxes.size(), 2u);
    for (const Box* box : boxes) EXPECT_TRUE(onTheDrop(box->transform())) << box->gameObject().name();
    for (const char* warning : {"Saved furniture id 1 lies nowhere in the store", "Saved furniture id 4 lies nowhere",
                                "Saved box 'Box_Small' lies nowhere", "Saved box 'Box_Medium' lies nowhere"})
        EXPECT_TRUE(world.log().Contains(LogLevel::Warning, warning)) << warning;
    world.world().NotifyApplicationPause(true);
    // The next save must carry the corrected place, not the NaN or 1e9 that was read. The loop
    // reference binds to a member of the temporary that Saved() returns, which keeps the whole
    // GameData alive until the loop ends.
    for (const FurnitureData& piece : Saved().SavedFurnitures)
        EXPECT_TRUE(std::isfinite(piece.Location.X) && std::abs(piece.Location.X) < 100) << piece.FurnitureID;
}

// No scene is loaded here; a box instantiated by hand stands in for one that the scene holds. The
// save has no Box_Small, so finding that name afterwards would mean the old box had stayed.
TEST_F(DataManagerTest, BoxesTheSceneHoldsGiveWayToTheSavedOnesToo) {
    GameData saved = SavedGame();
    saved.SavedBoxes.Add({"Box_Large", Location({3, 0, 3}), Orientation(), 0, 0, false});
    Save(saved);
    platform::GameObject* original = platform::DataLibrary::Of(world.world())->Template("Boxes/Box_Small");
    ASSERT_NE(original, nullptr);
    world.world().Instantiate(*original)->setName("Box_Small");
    Wake(Dormant());
    const auto boxes = world.world().FindObjectsOfType<Box>();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->gameObject().name(), "Box_Large");
}

// Each way of saving is proved by a value that no earlier save could have written: the first file
// appears only at the pause, 1234 only at the quit, and 77 only when the scene is left.
TEST_F(DataManagerTest, ItSavesWhenPausedNotWhenResumedAndWhenItQuitsOrItsSceneIsLeft) {
    DataManager& manager = LoadStore();
    world.world().NotifyApplicationPause(true);
    EXPECT_FALSE(platform::DataFolder::Exists("GameData.dat")) << "before the store's first frame nothing is listening";
    world.Step();
    world.world().NotifyApplicationPause(false);
    EXPECT_FALSE(platform::DataFolder::Exists("GameData.dat"));
    world.world().NotifyApplicationPause(true);
    EXPECT_EQ(Saved().SavedFurnitures.count(), 5);

    manager.SetPlayerMoney(1234);
    world.world().NotifyApplicationQuit();
    EXPECT_EQ(Saved().PlayerMoney, 1234);

    manager.SetPlayerMoney(77);
    // Past the tutorial: the home menu wipes the saves only during a first game.
    platform::Preferences::SetInt(kTutorialCompletedKey, 1);
    world.world().LoadScene(1);
    world.Step();
    EXPECT_FALSE(DataManager::Instance);
    const GameData left = Saved();
    EXPECT_EQ(left.PlayerMoney, 77);
    // All five pieces must still be in the file, so the save has to happen before leaving the
    // scene destroys them.
    EXPECT_EQ(left.SavedFurnitures.count(), 5) << "saved while the store still stood";
}

TEST_F(DataManagerTest, AnUnreadableSaveIsSetAsideAndANewGameStarts) {
    // A well-formed stream whose root is a bare integer, so the bytes can be read but do not hold
    // a game.
    const auto boxed = platform::nrbf::WriteInt32Root(7);
    const auto whole = [] {
        GameData data;
        data.Initialize(GameConfig());
        return *WriteGameDataStream(data);
    }();
    // Three ways to fail: bytes that are no stream at all, a stream with the wrong root, and a
    // real save cut off after 200 bytes.
    const std::vector<std::string> damaged{
        std::string("definitely not a save"),
        std::string(boxed->begin(), boxed->end()),
        std::string(whole.begin(), whole.begin() + 200),
    };
    for (const std::string& bytes : damaged) {
        platform::testing::HeadlessWorld fresh;
        fresh.UseData();
        std::string error;
        ASSERT_TRUE(platform::DataFolder::Write("GameData.dat", bytes, error));
        ASSERT_TRUE(fresh.LoadScene(2));
        DataManager& manager = *DataManager::Instance;
        EXPECT_TRUE(manager.IsLoaded());
        EXPECT_EQ(manager.PlayerMoney(), 2000);
        EXPECT_EQ(fresh.world().FindObjectsOfType<Furniture>().size(), 5u);
        EXPECT_TRUE(fresh.log().Contains(LogLevel::Error, "kept as GameData.dat.unreadable"));
        fresh.Step();
        // Quitting writes the new game to GameData.dat. The copy set aside must still match the
        // damaged bytes exactly, and the slot must be loadable again.
        fresh.world().NotifyApplicationQuit();
        std::string kept = platform::DataFolder::Read("GameData.dat.unreadable", error).value_or("");
        EXPECT_EQ(kept, bytes);
        EXPECT_EQ(SaveSystem::LoadData("GameData").status, LoadResult::Status::Loaded);
    }
}

// The size check makes sure that the file itself is small, so the time limit is about what the
// file stands for and not about reading a large one. The refusal must come before the boxes are
// built.
TEST_F(DataManagerTest, ASmallSaveStandingForAHugeStoreIsSetAsideAtOnce) {
    GameData game = SavedGame();
    game.SavedBoxes.Add({"Box_Small", Location({1, 0, -2}), Orientation(), 3, 10, false});
    const auto crafted = testing::SharingFirst(game, "BoxData", 100'000);
    ASSERT_LT(crafted.size(), 600'000u);
    std::string error;
    ASSERT_TRUE(platform::DataFolder::Write("GameData.dat", std::string(crafted.begin(), crafted.end()), error));
    const auto started = std::chrono::steady_clock::now();
    LoadStore();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    EXPECT_LT(took.count(), testing::RefusalBudget()) << "the whole store scene, refusal included";
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "kept as GameData.dat.unreadable"));
    EXPECT_EQ(world.world().FindObjectsOfType<Box>().size(), 0u) << "a new game";
}

TEST_F(DataManagerTest, DeveloperButtonsWorkOnlyInADeveloperBuildOrWithTheLogConsoleOn) {
    DataManager& manager = LoadStore();
    world.Step();
    // The money button is tapped once, while the experience button is held for three frames and
    // then released. A held button must still count as one press.
    const auto press = [&] {
        world.input().TapButton("Debug Money");
        world.input().SetButton("Debug Experience", true);
        world.Step(3);
        world.input().SetButton("Debug Experience", false);
        world.Step();
    };
    platform::LogConsole::SetVisible(false);
    press();
    const bool developer = DeveloperKeys::DeveloperBuild();
    // One press adds 1000 to the opening 2000. Its 100 experience pays for levels 1 to 11, which
    // need 97 in all, and so ends at level 12 with 3 left over; counting each of the three held
    // frames would go well past that.
    EXPECT_EQ(manager.PlayerMoney(), developer ? 3000 : 2000);
    EXPECT_EQ(manager.Data().CurrentLevel, developer ? 12 : 1);

    platform::LogConsole::SetVisible(true);
    // The first press has already changed these values in a developer build, so the second is
    // measured against them and not against fixed numbers.
    const int level = manager.Data().CurrentLevel;
    const Decimal revenues = manager.Data().CurrentSummary->TotalRevenues;
    press();
    // The console's visibility is static and would outlast this test, so it is switched off again.
    platform::LogConsole::SetVisible(false);
    EXPECT_EQ(manager.Data().CurrentSummary->TotalRevenues, revenues + 1000) << "once a press";
    EXPECT_GT(manager.Data().CurrentLevel, level) << "100 experience";
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "Added $1,000 to Player's money. REMOVE ON BUILD!"));
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "Added 100 experience points. REMOVE ON BUILD!"));
}

} // namespace
} // namespace Velmora::Brimstall
