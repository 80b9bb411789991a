/*
 * Runs the store hub inside a headless world, mostly on the shipped store scene, and checks what a
 * player would notice: the money left, the line on the HUD, the sounds started and the objects
 * switched on or off. A typical case loads the scene, sets the money just below and then exactly
 * at a price, calls the hub and compares. The sound helper hands out only what has started since
 * it was last asked, so the order of those checks is part of each expectation. The opening cases
 * step the world frame by frame instead, because there the moment at which something happens is
 * what is tested.
 */
#include "store/hub/store_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/audio/audio_service.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/data/data_library.h"
#include "platform/navigation/navigation_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/application.h"
#include "platform/services/preferences.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_testing.h"
#include "store/audio/audio_manager.h"
#include "store/catalog/expansion.h"
#include "store/catalog/license.h"
#include "store/catalog/product.h"
#include "store/checkout/checkout_counter.h"
#include "store/customers/customer.h"
#include "store/day/testing/saved_day.h"
#include "store/furniture/furniture.h"
#include "store/furniture/shelving_unit.h"
#include "store/hud/ui_manager.h"
#include "store/player/player_controller.h"
#include "store/state/data_manager.h"
#include "store/state/game_config.h"
#include "store/state/save_system.h"
#include "store/stock/box.h"

namespace Velmora::Brimstall {
namespace {

using platform::Decimal;

// The parse result is dereferenced unchecked, so the text has to be a valid decimal. Going through
// text keeps amounts such as 999.99 exact, where a binary float would not.
Decimal Money(const char* text) { return *Decimal::Parse(text); }

// Line() returns the label's raw text, markup included, so an expected message begins with its
// colour tag.
constexpr const char* kRed = "<color=#FF0000FF>";
constexpr const char* kWhite = "<color=#FFFFFFFF>";
constexpr const char* kGreen = "<color=#00FF00FF>";

// GoogleTest builds a new fixture for every test, so the world and the sound cursor start afresh
// together.
struct StoreManagerTest : ::testing::Test {
    StoreManagerTest() {
        world.UseData();
        // This has to go before the scene loads: a stored 1 makes the opening sequence bring in
        // the manager and disable the hire button, which would spoil the purchase test.
        platform::Preferences::DeleteKey("MannagerPurchased");
    }

    // The store scene as shipped, two frames on: the hub has seen the data loaded.
    StoreManager& LoadStore() {
        // ASSERT_TRUE returns without a value and so cannot be used in a function that returns a
        // reference. After a failed load the code therefore runs on to the dereference below.
        EXPECT_TRUE(world.LoadScene("Store"));
        // The first frame opens the store and the second applies the loaded data, such as the
        // bought expansions. One step would leave the hub half set up.
        world.Step(2);
        EXPECT_TRUE(StoreManager::Instance);
        return *StoreManager::Instance;
    }
    DataManager& Data() { return *DataManager::Instance; }
    void SetMoney(const char* amount) { Data().SetPlayerMoney(Money(amount)); }
    std::string Line() { return platform::testing::TextOf(world.world(), "HUD/Message/Text"); }
    // The effects started since the last call.
    std::vector<std::string> Effects() {
        // The cursor also moves past plays that are filtered out, so nothing is looked at twice.
        // Two purchases with no call in between come back as one list.
        std::vector<std::string> started;
        const auto& plays = platform::AudioService::Of(world.world()).plays();
        for (; heardPlays < plays.size(); ++heardPlays) {
            // One-shot plays of the "Effects" source count; music and other sources are skipped,
            // so they cannot disturb an exact comparison.
            if (plays[heardPlays].oneShot && plays[heardPlays].source == "Effects") started.push_back(plays[heardPlays].clip);
        }
        return started;
    }

    // An expansion whose one child starts active, as a wall that buying it takes away.
    Expansion& MakeExpansion(const std::string& name, int price) {
        // The child matters as much as the expansion: Flipped() reads the first child, so an
        // expansion made without one could not be tested.
        platform::GameObject* go = world.Create(name);
        Expansion* expansion = go->AddComponent<Expansion>();
        expansion->unlockPrice = price;
        world.Create(name + " Wall", &go->transform());
        return *expansion;
    }
    static bool Flipped(const Expansion& e) {
        // activeSelf is the child's own switch, so an inactive parent does not pass for a
        // purchase. The child list must not be empty.
        return !e.transform().children().front()->gameObject().activeSelf();
    }
    Box& MakeBox(int products, const std::string& name) {
        // The box is cloned from the shipped template, so it brings the rigidbody and collider the
        // tests look at.
        platform::GameObject* go = world.world().Instantiate(*world.world().service<platform::DataLibrary>()->Template("Boxes/Box_Small"));
        go->setName(name);
        Box* box = go->GetComponent<Box>();
        // With 0 the box is left without a product, which is what the cleaner takes for an empty
        // one. Otherwise it is filled with product 1, which the data must contain.
        if (products > 0) box->RestoreProducts(*Data().GetProductById(1), products);
        return *box;
    }

    platform::testing::HeadlessWorld world;
    // Index of the first play that Effects() has not looked at yet.
    std::size_t heardPlays = 0;
};

using Sounds = std::vector<std::string>;

TEST_F(StoreManagerTest, ALicenceIsBoughtWithEnoughMoneyAndUnlocksItsProductsAndFurniture) {
    StoreManager& store = LoadStore();
    License license;
    license.price = 1000;
    license.products = {Data().GetProductById(5), Data().GetProductById(7)};
    Furniture* fridge = Data().GetFurnitureById(2);
    // Cleared by hand, so that the true expected later can only come from the purchase.
    fridge->licence_purchased = false;
    license.Furniture = {fridge};
    int raised = 0;
    // Comparing addresses counts the event only if it passes on this very licence and not a copy.
    store.OnLicensePurchased.Subscribe([&](const License& bought) { raised += &bought == &license; });

    // One cent short of 1000. The refusal must leave money, products, event and sound untouched.
    SetMoney("999.99");
    EXPECT_FALSE(store.PurchaseLicense(license));
    EXPECT_EQ(Line(), std::string(kRed) + "You don't have enough money!");
    EXPECT_EQ(Data().PlayerMoney(), Money("999.99"));
    EXPECT_FALSE(Data().Data().LicensedProducts.Contains(5));
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(Effects(), Sounds{});

    // Exactly the price is enough, and the balance ends at 0.
    SetMoney("1000");
    // The day's spending may already hold something, so the test compares the difference and not
    // the total.
    const Decimal spentBefore = Data().Data().CurrentSummary->TotalSpending;
    EXPECT_TRUE(store.PurchaseLicense(license));
    EXPECT_EQ(Data().PlayerMoney(), 0);
    EXPECT_EQ(Data().Data().CurrentSummary->TotalSpending - spentBefore, 1000) << "counted as the day's spending";
    EXPECT_TRUE(Data().Data().LicensedProducts.Contains(5));
    EXPECT_TRUE(Data().Data().LicensedProducts.Contains(7));
    EXPECT_TRUE(fridge->licence_purchased);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Effects(), Sounds{"Kaching"});
}

// Uses the scene's own expansions, so it also pins their order: the first purchase is the East
// Wing, and the West Wing keeps its wall.
TEST_F(StoreManagerTest, TheShippedEastWingOpensTheRightWallOntoItsFloor) {
    StoreManager& store = LoadStore();
    ASSERT_EQ(store.expansions.size(), 2u);
    SetMoney("5000");
    EXPECT_TRUE(store.PurchaseExpansion());
    // Buying flips the children both ways: the wall that was on goes off and the floor behind it
    // comes on.
    EXPECT_FALSE(platform::testing::FindPath(world.world(), "Expansions/East Wing/Right Wall")->activeSelf());
    EXPECT_TRUE(platform::testing::FindPath(world.world(), "Expansions/East Wing/East Floor")->activeSelf());
    EXPECT_TRUE(platform::testing::FindPath(world.world(), "Expansions/West Wing/Left Wall")->activeSelf());
    EXPECT_EQ(Effects(), (std::vector<std::string>{"Kaching", "Construction"}));
}

TEST_F(StoreManagerTest, ExpansionsAreBoughtInOrderUntilNoneIsLeft) {
    StoreManager& store = LoadStore();
    Expansion& first = MakeExpansion("Back Room", 500);
    Expansion& second = MakeExpansion("Garden", 800);
    // Never put in the store's list. Such an expansion counts as purchased but is never the
    // current one.
    Expansion& elsewhere = MakeExpansion("Elsewhere", 1);
    // Replaces the shipped pair. The new game is at expansion level 0, so index 0 is the next to
    // buy.
    store.expansions = {&first, &second};
    std::vector<int> levels;
    store.OnExpansionPurchased.Subscribe([&](int level) { levels.push_back(level); });

    EXPECT_TRUE(store.IsCurrentExpansion(first));
    EXPECT_TRUE(store.IsExpansionPurchased(elsewhere));
    EXPECT_FALSE(store.IsCurrentExpansion(elsewhere));

    SetMoney("499");
    EXPECT_FALSE(store.PurchaseExpansion());
    EXPECT_EQ(Line(), std::string(kRed) + "You don't have enough money!");
    EXPECT_FALSE(Flipped(first));
    EXPECT_EQ(Effects(), Sounds{});

    // Covers both prices exactly: 1300 - 500 leaves 800, and 800 - 800 leaves 0.
    SetMoney("1300");
    EXPECT_TRUE(store.PurchaseExpansion());
    EXPECT_TRUE(Flipped(first));
    EXPECT_FALSE(Flipped(second));
    EXPECT_EQ(Data().Data().ExpansionLevel, 1);
    EXPECT_EQ(Data().PlayerMoney(), 800);
    EXPECT_TRUE(store.IsExpansionPurchased(first));
    EXPECT_TRUE(store.IsCurrentExpansion(second));
    EXPECT_EQ(Effects(), (Sounds{"Kaching", "Construction"}));

    EXPECT_TRUE(store.PurchaseExpansion());
    EXPECT_EQ(Data().PlayerMoney(), 0);
    EXPECT_EQ(levels, (std::vector<int>{1, 2}));

    // Plenty of money, so the refusal can only come from the level: 2 bought out of a list of 2.
    SetMoney("5000");
    EXPECT_FALSE(store.PurchaseExpansion()) << "every expansion is bought";
    EXPECT_EQ(Data().PlayerMoney(), 5000);
    // The sounds were last read after the first purchase, so this list covers the second one and
    // the refused third, which adds nothing.
    EXPECT_EQ(Effects(), (Sounds{"Kaching", "Construction"})) << "the second purchase only";
    EXPECT_EQ(Data().Data().ExpansionLevel, 2);
}

TEST_F(StoreManagerTest, ACashierNeedsTheMoneyAndTheLevelAndIsHiredOnce) {
    StoreManager& store = LoadStore();
    // A counter of the test's own, so that it surely starts without a cashier.
    CheckoutCounter* counter = world.Create("Checkout")->AddComponent<CheckoutCounter>();
    store.checkoutCounter = counter;
    struct Case {
        int level;
        const char* money;
    };
    // Each case misses one condition only: level 19 with ample money, then level 20 with 1 too
    // little. Both get the same message, and neither may be charged.
    for (const Case& c : {Case{19, "5000"}, Case{20, "999"}}) {
        SCOPED_TRACE(c.level);
        Data().Data().CurrentLevel = c.level;
        SetMoney(c.money);
        store.HireCashier();
        EXPECT_EQ(Line(), std::string(kRed) + "You don't have enough money! OR Dont Have Enough Level");
        EXPECT_EQ(Data().PlayerMoney(), Money(c.money));
        EXPECT_FALSE(counter->HasCashier());
    }
    // The log keeps the lines of both refusals, so it does not matter here which of them wrote
    // which.
    EXPECT_TRUE(world.log().Contains("PriceTrue"));
    EXPECT_TRUE(world.log().Contains("LvlTrue"));
    EXPECT_EQ(Effects(), Sounds{});

    // Both limits are inclusive: level 20 and 1000 are just enough.
    Data().Data().CurrentLevel = 20;
    SetMoney("1000");
    store.HireCashier();
    EXPECT_EQ(Line(), std::string(kWhite) + "Cashier hired successfully!");
    EXPECT_EQ(Data().PlayerMoney(), 0);
    EXPECT_TRUE(counter->HasCashier());
    EXPECT_EQ(Effects(), Sounds{"Kaching"});

    // Enough for a second cashier, so the unchanged 5000 shows that the hub stops at the one
    // already hired.
    SetMoney("5000");
    store.HireCashier();
    EXPECT_EQ(Line(), std::string(kWhite) + "A cashier is already hired.");
    EXPECT_EQ(Data().PlayerMoney(), 5000);
    EXPECT_EQ(Effects(), Sounds{});
}

TEST_F(StoreManagerTest, ACleanerClearsTheEmptyBoxesButNotTheOneInThePlayersHands) {
    StoreManager& store = LoadStore();
    PlayerController* player = PlayerController::Instance.get();
    // Builds a player only if the scene brought none. The body stays inactive until holdPoint is
    // set, so the component does not wake without it.
    if (!player) {
        platform::GameObject* body = world.Create("Player");
        platform::GameObject* hands = world.Create("Hands", &body->transform());
        body->SetActive(false);
        player = body->AddComponent<PlayerController>();
        player->holdPoint = hands;
        body->SetActive(true);
    }
    ASSERT_TRUE(player->HoldPoint());

    // With no money at all the answer is still "already clean", so the search for empty boxes
    // comes before the price check. The full box does not count as dirt.
    SetMoney("0");
    Box& full = MakeBox(3, "Full Box");
    store.HireCleaner();
    EXPECT_EQ(Line(), std::string(kWhite) + "Your store is already clean.");

    Box& empty1 = MakeBox(0, "Empty Box 1");
    Box& empty2 = MakeBox(0, "Empty Box 2");
    Box& held = MakeBox(0, "Held Box");
    // Hanging under the hold point is what marks this box as held; it is as empty as the other
    // two.
    held.transform().SetParent(player->HoldPoint(), false);

    // The money suffices here, as the same 500 pays for the cleaner at level 15. Only the level is
    // short, although the message speaks of money.
    Data().Data().CurrentLevel = 14;
    SetMoney("500");
    store.HireCleaner();
    EXPECT_EQ(Line(), std::string(kRed) + "You don't have enough money!");
    EXPECT_TRUE(empty1.alive() && empty2.alive());
    EXPECT_EQ(Data().PlayerMoney(), 500);
    EXPECT_EQ(Effects(), Sounds{}) << "nor when the store was already clean";

    Data().Data().CurrentLevel = 15;
    store.HireCleaner();
    EXPECT_EQ(Line(), std::string(kWhite) + "Cleaner hired successfully!");
    EXPECT_EQ(Data().PlayerMoney(), 0);
    EXPECT_EQ(Effects(), Sounds{"Kaching"});
    // No frame is stepped after hiring: the boxes must be gone as soon as the call returns.
    EXPECT_FALSE(empty1.alive());
    EXPECT_FALSE(empty2.alive());
    EXPECT_TRUE(full.alive());
    EXPECT_TRUE(held.alive()) << "the box in the player's hands stays";
}

TEST_F(StoreManagerTest, TheManagerIsBoughtOnceAndRestoredFreeOnTheNextVisit) {
    StoreManager& store = LoadStore();
    platform::GameObject* manager = world.Create("Manager");
    // The test supplies its own inactive character, since activating it is how a purchase shows.
    manager->SetActive(false);
    store.Mannager = manager;
    platform::Button& hire = *UIManager::Instance->hireMannagerButton;

    SetMoney("999");
    store.ActivateMannager(true);
    EXPECT_EQ(Line(), std::string(kRed) + "You don't have enough money!");
    EXPECT_FALSE(manager->activeSelf());
    EXPECT_TRUE(hire.interactable);
    // A refused purchase must not write the key, or the next load would restore a manager that was
    // never paid for.
    EXPECT_FALSE(platform::Preferences::HasKey("MannagerPurchased"));

    SetMoney("1000");
    store.ActivateMannager(true);
    EXPECT_EQ(Line(), std::string(kGreen) + "Mannager Activated");
    EXPECT_TRUE(manager->activeSelf());
    EXPECT_FALSE(hire.interactable);
    EXPECT_EQ(Data().PlayerMoney(), 0);
    EXPECT_EQ(platform::Preferences::GetInt("MannagerPurchased"), 1);

    // Topped up again, because with 0 left a second charge could not be told from a refusal.
    SetMoney("1000");
    store.ActivateMannager(true);
    EXPECT_EQ(Data().PlayerMoney(), 1000) << "a second purchase charges nothing";
    // First read of the sounds in this test, so it covers the refusal and both later calls.
    EXPECT_EQ(Effects(), Sounds{}) << "the manager comes without the till's ring";
}

TEST_F(StoreManagerTest, ShelvingUnitsRegisterInsideTheStoreFacesIncluded) {
    StoreManager& store = LoadStore();
    // The scene registers units of its own, so the checks count from this number.
    const int shipped = store.TotalSheilfNumbers();
    platform::GameObject* go = world.Create("Unit");
    ShelvingUnit* unit = go->AddComponent<ShelvingUnit>();
    // Centre plus half the width along x lies exactly on the boundary, which still belongs to the
    // store.
    const platform::Vector3 face = store.storeBounds.center + platform::Vector3(store.storeBounds.extents.x, 0, 0);

    go->transform().SetPosition(face);
    store.ValidateShelvingUnit(*unit);
    // Validating twice must add the unit once: a duplicate would give shipped + 2 and double its
    // chance of being picked.
    store.ValidateShelvingUnit(*unit);
    EXPECT_EQ(store.TotalSheilfNumbers(), shipped + 1);
    // A step of 0.01 past the face is outside, and validating now takes the unit off the list.
    go->transform().SetPosition(face + platform::Vector3(0.01f, 0, 0));
    store.ValidateShelvingUnit(*unit);
    EXPECT_EQ(store.TotalSheilfNumbers(), shipped);

    // Registering directly does not look at the position: the unit still stands outside the
    // bounds, yet it is accepted.
    store.RegisterShelvingUnit(*unit);
    for (ShelvingUnit* other : world.world().FindObjectsOfType<ShelvingUnit>()) {
        // With every other unit off the list, the random pick has one candidate and the draws
        // below can be compared.
        if (other != unit) store.UnregisterShelvingUnit(*other);
    }
    for (int i = 0; i < 5; ++i) EXPECT_EQ(store.GetShelvingUnit(), unit);
    store.UnregisterShelvingUnit(*unit);
    // An empty list gives null, which callers have to expect.
    EXPECT_EQ(store.GetShelvingUnit(), nullptr);
}

TEST_F(StoreManagerTest, TheSaveCountsWhatCustomersCarryAtTheirPrices) {
    StoreManager& store = LoadStore();
    Product& a = *Data().GetProductById(1);
    Product& b = *Data().GetProductById(2);
    // Custom prices are whole cents, so 250 is 2.50 and 100 is 1.00.
    Data().AddCustomProductPrice(CustomPrice{a.ProductID(), 250});
    Data().AddCustomProductPrice(CustomPrice{b.ProductID(), 100});
    Customer* first = world.Create("Shopper 1")->AddComponent<Customer>();
    Customer* second = world.Create("Shopper 2")->AddComponent<Customer>();
    first->Inventory() = {&a, &b};
    second->Inventory() = {&a};
    // The saved sum goes by this list, so shoppers made by hand have to be put in it.
    store.customers = {first, second};

    // Pausing the application triggers the save, and the hub adds its figure while the data is
    // written. The baskets hold 2.50 + 1.00 + 2.50 = 6.00.
    world.world().NotifyApplicationPause(true);
    const LoadResult saved = SaveSystem::LoadData("GameData");
    ASSERT_EQ(saved.status, LoadResult::Status::Loaded) << saved.error;
    EXPECT_EQ(saved.data.UnpaidProductsValue, Money("6.00"));
}

TEST_F(StoreManagerTest, TheOpeningSequenceWaitsForTheSaveThenShowsItsExpansionsRebuildsAndRestoresTheManager) {
    // Save and preference are written before the scene loads, because the opening reads them.
    // Level 2 with three expansions leaves the third one unbought.
    GameData save;
    save.Initialize(*GameConfig::Instance());
    save.ExpansionLevel = 2;
    save.PlayerMoney = 1234;
    ASSERT_TRUE(SaveSystem::SaveData(save, "GameData").saved);
    platform::Preferences::SetInt("MannagerPurchased", 1);

    ASSERT_TRUE(world.LoadScene("Store"));
    // LoadStore() would already run both frames, and this test needs to look between them.
    StoreManager& store = *StoreManager::Instance;
    std::vector<Expansion*> expansions;
    for (const char* name : {"Back Room", "Garden", "Roof"}) expansions.push_back(&MakeExpansion(name, 100));
    store.expansions.clear();
    for (Expansion* e : expansions) store.expansions.emplace_back(e);
    // Buying the first expansion takes a wall off the middle of the floor.
    platform::GameObject& wall = expansions[0]->transform().children().front()->gameObject();
    // The wall stands on walkable floor and has a collider, so its removal must change the
    // navigation mesh.
    wall.transform().SetPosition({0, 1, -4});
    wall.transform().SetLocalScale({8, 2, 0.4f});
    wall.AddComponent<platform::BoxCollider>();
    platform::GameObject* manager = world.Create("Manager");
    manager->SetActive(false);
    store.Mannager = manager;
    EXPECT_FALSE(store.isOpen) << "the sequence begins with the start step";

    world.Step();
    EXPECT_TRUE(store.isOpen);
    EXPECT_FALSE(Flipped(*expansions[0])) << "the expansions wait until the data is seen loaded";
    // The wall was added after the scene loaded, so the mesh is rebuilt here to include it.
    // Without this the polygon count below would have no valid baseline.
    store.UpdateNavMeshSurface();
    const int walledPolygons = platform::NavigationWorld::Of(world.world()).polygonCount();

    world.Step();
    EXPECT_TRUE(Flipped(*expansions[0]));
    EXPECT_TRUE(Flipped(*expansions[1]));
    EXPECT_FALSE(Flipped(*expansions[2]));
    EXPECT_NE(platform::NavigationWorld::Of(world.world()).polygonCount(), walledPolygons)
        << "the mesh is rebuilt without the wall at the end of that frame";
    EXPECT_FALSE(manager->activeSelf());

    // The manager is still absent after 0.2 seconds and there after 0.3, so the restore waits for
    // a short delay of its own.
    world.StepSeconds(0.2);
    EXPECT_FALSE(manager->activeSelf());
    world.StepSeconds(0.1);
    EXPECT_TRUE(manager->activeSelf());
    // 1234 would have covered the price of 1000, so a wrong charge would show as 234.
    EXPECT_EQ(Data().PlayerMoney(), 1234) << "a restored manager costs nothing";
    EXPECT_FALSE(UIManager::Instance->hireMannagerButton->interactable);
    EXPECT_EQ(AudioManager::Instance->CurrentBGM(), GameConfig::Instance()->BackgroundMusic())
        << "the store opens at 08:00 with its day music";
}

TEST_F(StoreManagerTest, AStoreLoadedOutsideItsOpeningHoursStartsWithTheNightMusic) {
    GameData save;
    save.Initialize(*GameConfig::Instance());
    // 23 × 60 = 1380 minutes, an hour past closing at 22:00.
    save.TotalMinutes = 23 * 60;
    ASSERT_TRUE(SaveSystem::SaveData(save, "GameData").saved);
    LoadStore();
    world.StepSeconds(0.5);
    EXPECT_EQ(AudioManager::Instance->CurrentBGM(), GameConfig::Instance()->NightBackgroundMusic());
}

TEST_F(StoreManagerTest, TheTutorialsBoxCheckFreesTheBoxThatArrivesWhileItWaits) {
    StoreManager& store = LoadStore();
    // The scene's own boxes are removed and CurrentBox is emptied, as the check would otherwise
    // find a box at once and never wait.
    for (platform::GameObject* go : world.world().FindGameObjectsWithTag("Box")) world.world().Destroy(go);
    world.Step();
    store.CurrentBox = nullptr;
    store.CheckBox(true);
    world.Step(3);
    EXPECT_TRUE(world.log().Contains("CheckBox: True"));
    // Matches the whole text, so "CheckBox: True" is not counted. Three frames have passed, and a
    // line per frame would give 3.
    const auto waiting = std::count_if(world.log().entries().begin(), world.log().entries().end(),
                                       [](const platform::LogEntry& e) { return e.text == "CheckBox"; });
    EXPECT_EQ(waiting, 1) << "the wait is logged once, not every frame";

    Box& box = MakeBox(0, "Delivered Box");
    platform::Rigidbody& body = *box.GetComponent<platform::Rigidbody>();
    // Freezes the box as the tutorial does. The two assertions prove it is frozen, or the release
    // below would show nothing.
    box.toggleInteraction(false);
    ASSERT_TRUE(body.isKinematic);
    ASSERT_FALSE(box.enabled());
    // A single frame has to be enough for the waiting check to notice the box and free it.
    world.Step();
    EXPECT_TRUE(box.enabled()) << "free in the frame after it arrives, for the player's first try";
    EXPECT_FALSE(body.isKinematic);
    EXPECT_TRUE(box.GetComponent<platform::BoxCollider>()->enabled());
}

TEST_F(StoreManagerTest, ReleasingTheBoxesFreesEveryFrozenOneAndLeavesTheRestAlone) {
    StoreManager& store = LoadStore();
    // Two frozen boxes, because freeing just the latest one would leave the other stuck.
    Box& first = MakeBox(0, "First Order");
    Box& second = MakeBox(0, "Second Order");
    Box& binned = MakeBox(0, "On Its Way Into The Bin");
    first.toggleInteraction(false);
    second.toggleInteraction(false);
    // This box is disabled but not frozen. It shows that ReleaseBoxes() goes by the frozen state;
    // going by enabled() would wake it as well.
    binned.toggleInteraction(true);
    binned.SetEnabled(false);
    store.ReleaseBoxes();
    for (Box* box : {&first, &second}) {
        EXPECT_TRUE(box->enabled()) << box->gameObject().name();
        EXPECT_FALSE(box->IsFrozen());
        EXPECT_FALSE(box->GetComponent<platform::Rigidbody>()->isKinematic);
    }
    EXPECT_FALSE(binned.enabled()) << "only what the tutorial froze is freed";
}

// Has no fixture, since every case needs a world loaded at its own time. 08:00 is minute 480 and
// 22:00 is 1320, so the cases are the last open minute, the first closed one and the last before
// opening.
TEST(StoreOpening, PlaysTheDayMusicUpToTheLastMinuteOfOpeningHours) {
    struct Case {
        int minute;
        bool music;
    };
    // Opening hours run from 08:00 to 22:00, the end outside.
    for (const Case& c : {Case{1319, true}, Case{1320, false}, Case{479, false}}) {
        SCOPED_TRACE(c.minute);
        // Created inside the loop, so one case's world is gone before the next is loaded.
        platform::testing::HeadlessWorld at;
        ASSERT_TRUE(testing::LoadStoreAt(at, 1, c.minute));
        testing::LeaveTheNightToTheClock();
        at.Step();
        EXPECT_EQ(AudioManager::Instance->CurrentBGM(), nullptr) << "asked for once the floor plan is built";
        // The music is requested in the second frame; outside opening hours it stays null.
        at.Step();
        EXPECT_EQ(AudioManager::Instance->CurrentBGM(), c.music ? GameConfig::Instance()->BackgroundMusic() : nullptr);
        // Leaves time for the fade-in, so the volume can be compared with its full value.
        at.StepSeconds(2);
        const platform::AudioSource& music = *AudioManager::Instance->BGMPlayer;
        EXPECT_EQ(music.isPlaying(), c.music);
        if (c.music) {
            EXPECT_TRUE(music.loop);
            EXPECT_FLOAT_EQ(music.volume, AudioManager::Instance->OriginalBGMVolume()) << "faded in";
        }
    }
    EXPECT_EQ(platform::Application::vSyncCount(), 0) << "the store paces itself";
    EXPECT_EQ(platform::Application::targetFrameRate(), 60);
}

} // namespace
} // namespace Velmora::Brimstall
