/*
 * Loads the "Store" scene without a window and checks where customers are sent on shelving units,
 * how saved stock is restored and written back, and how fridge and freezer doors move. The fixture
 * parks the player away from the furniture, and the tests then either call the units directly or
 * turn the player towards one and let the aim do the work. Doors move over simulated time, so
 * their pose is read only after the world has been stepped. Sound checks read one list of plays
 * that keeps growing through a test, so earlier sounds still count later on.
 */
#include "store/furniture/shelving_unit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/audio_service.h"
#include "platform/core/world.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_testing.h"
#include "store/catalog/product.h"
#include "store/furniture/freezer.h"
#include "store/furniture/fridge.h"
#include "store/hud/ui_manager.h"
#include "store/player/player_controller.h"
#include "store/seams/testing/tutorial_done.h"
#include "store/state/data_manager.h"
#include "store/stock/shelf.h"

namespace Velmora::Brimstall {
namespace {

using platform::Vector3;

// Folds the angle into -180..180 so that a door turned the negative way compares as a negative
// number. An angle reported as 270 becomes 270 - 360 = -90, and 450 becomes 90 after the fmod.
// fmod keeps the sign of its input, hence the second correction for values below -180.
float LocalYaw(const platform::GameObject& door) {
    float y = std::fmod(door.transform().localEulerAngles().y, 360.0f);
    if (y > 180) y -= 360;
    if (y < -180) y += 360;
    return y;
}

struct ShelvingUnitTest : ::testing::Test {
    ShelvingUnitTest() {
        world.UseData();
        // ASSERT macros return from the function and so cannot be used in a constructor; a failed
        // load is recorded here and the body carries on.
        EXPECT_TRUE(world.LoadScene("Store"));
        world.Step(2);
        player = PlayerController::Instance.get();
        // Out of the way and looking at nothing, so that only the tests open doors.
        Aim({6, 0, -8}, 180, 0);
    }
    // The body takes the yaw and the camera the pitch, positive being down. rotationX gets the
    // same pitch, so that the controller's own value and the camera agree.
    void Aim(const Vector3& at, float yaw, float pitch) {
        player->transform().SetPosition(at);
        player->transform().SetRotation(platform::EulerRotation({0, yaw, 0}));
        player->rotationX = pitch;
        player->playerCamera->transform().SetLocalEulerAngles({pitch, 0, 0});
    }
    ShelvingUnit& Unit(int n) {
        return *platform::testing::FindAt<ShelvingUnit>(world.world(), "Shelving/Shelving Unit " + std::to_string(n));
    }
    // Puts a copy of a catalogue furniture piece into the running scene. Neither the id lookup nor
    // the component is checked, so the id must exist and T must be a component on that piece.
    template <class T>
    T& Order(int id, const Vector3& at, float yaw = 0) {
        const Furniture* original = DataManager::Instance->GetFurnitureById(id);
        platform::GameObject* go =
            world.world().Instantiate(original->gameObject(), at, platform::EulerRotation({0, yaw, 0}));
        return *go->GetComponent<T>();
    }
    Product& Stock(int id) { return *DataManager::Instance->GetProductById(id); }
    // The clips of one-shot plays from the "Effects" source, oldest first, since the world was
    // created. Tests rely on this: a silent action shows as an unchanged list.
    std::vector<std::string> Effects() {
        std::vector<std::string> clips;
        for (const platform::AudioPlay& play : platform::AudioService::Of(world.world()).plays())
            if (play.oneShot && play.source == "Effects") clips.push_back(play.clip);
        return clips;
    }

    platform::testing::HeadlessWorld world;
    ::Velmora::Brimstall::testing::TutorialDone tutorialDone;
    PlayerController* player = nullptr;
};

TEST_F(ShelvingUnitTest, CustomersAreSentOnlyToShelvesWithGoodsOnThem) {
    ShelvingUnit& unit = Unit(3);
    ASSERT_EQ(unit.Shelves().size(), 4u);
    EXPECT_EQ(unit.GetShelf(), nullptr) << "every shelf empty";
    EXPECT_TRUE(unit.IsOpen()) << "a plain unit is always open";

    unit.Shelves()[1]->Product = &Stock(1);
    // Shelf 1 has its product set but a quantity of zero, which must not be enough for a customer
    // to be sent there.
    EXPECT_EQ(unit.GetShelf(), nullptr) << "a product without models is nothing to take";
    unit.Shelves()[2]->RestoreProducts(Stock(1), 3);
    // Shelf 2 is the one shelf with goods, so fifty calls in a row must all name it; a pick that
    // varied between calls would show up here.
    for (int i = 0; i < 50; ++i) ASSERT_EQ(unit.GetShelf(), unit.Shelves()[2]);

    const Vector3 front = unit.Front();
    const Vector3 expected = unit.transform().position() + unit.transform().forward();
    EXPECT_NEAR(glm::distance(front, expected), 0, 1e-4);
}

// Entries are matched to shelves by position. Entry 0 fills shelf 0 with five of product 1;
// entries 1 and 2 lack a product or a quantity and leave their shelves empty; entry 3 names an
// unknown product; entries 4 and 5 lie past the last of the four shelves.
TEST_F(ShelvingUnitTest, SavedShelvesAreRefilledByIndexAndStockItCannotPlaceIsSavedAgain) {
    ShelvingUnit& unit = Unit(3);
    platform::ClrList<ShelfData> saved;
    for (const ShelfData entry : {ShelfData{1, 5}, ShelfData{0, 3}, ShelfData{1, 0}, ShelfData{999, 2},
                                  ShelfData{1, 1}, ShelfData{1, 2}})
        saved.Add(entry);
    // Drops what loading the scene logged, so that the warnings checked below can come only from
    // the restore.
    world.log().Clear();
    unit.RestoreProductsOnShelves(saved);

    EXPECT_EQ(unit.Shelves()[0]->Quantity(), 5);
    EXPECT_EQ(unit.Shelves()[0]->Product, &Stock(1));
    for (int i : {1, 2, 3}) {
        EXPECT_EQ(unit.Shelves()[i]->Product, nullptr) << i;
        EXPECT_EQ(unit.Shelves()[i]->Quantity(), 0) << i;
    }
    EXPECT_TRUE(world.log().Contains(platform::LogLevel::Warning, "999"));
    EXPECT_TRUE(world.log().Contains(platform::LogLevel::Warning, "no shelf 4"));

    const platform::ClrList<ShelfData> written = *unit.SavedShelves();
    const std::vector<ShelfData> entries(written.begin(), written.end());
    // Position matters here too: {999, 2} stays at index 3 although shelf 3 is empty, while {0, 3}
    // and {1, 0} both come back as {0, 0}.
    EXPECT_EQ(entries, (std::vector<ShelfData>{{1, 5}, {0, 0}, {0, 0}, {999, 2}, {1, 1}, {1, 2}}))
        << "an unknown product's stock and the stock past the last shelf are written back";
}

TEST_F(ShelvingUnitTest, AFridgeSwingsItsDoorsAndIsOpenOnlyOnceTheyAre) {
    Fridge& fridge = *platform::testing::FindAt<Fridge>(world.world(), "Shelving/Fridge");
    ASSERT_TRUE(fridge.doorLeft && fridge.doorRight);
    EXPECT_FALSE(fridge.IsOpen());

    // The second argument tells the player (true) from a customer (false); the sounds depend on
    // it.
    fridge.Open(true, true);
    // 0.2 s falls within the swing and 0.35 s in total lies past its end, which brackets the time
    // the doors need.
    world.StepSeconds(0.2f);
    EXPECT_FALSE(fridge.IsOpen()) << "still swinging";
    world.StepSeconds(0.15f);
    EXPECT_TRUE(fridge.IsOpen());
    EXPECT_NEAR(LocalYaw(*fridge.doorLeft), 90, 0.01f);
    EXPECT_NEAR(LocalYaw(*fridge.doorRight), -90, 0.01f);
    EXPECT_EQ(Effects(), (std::vector<std::string>{"DoorOpen"}));

    fridge.Close(true, false);
    world.StepSeconds(0.35f);
    EXPECT_FALSE(fridge.IsOpen());
    EXPECT_NEAR(LocalYaw(*fridge.doorLeft), 0, 0.01f);
    EXPECT_NEAR(LocalYaw(*fridge.doorRight), 0, 0.01f);
    EXPECT_EQ(Effects().size(), 1u) << "a customer closes it quietly";

    Fridge& single = Order<Fridge>(2, {6, 0, -2});
    single.doorRight = nullptr;
    // This door belongs to the scene's fridge, not to the copy. Opening the copy with its own
    // right door removed must leave it at 0.
    platform::GameObject& right = *platform::testing::FindAt<Fridge>(world.world(), "Shelving/Fridge")->doorRight;
    single.Open(true, true);
    world.StepSeconds(0.35f);
    EXPECT_TRUE(single.IsOpen());
    EXPECT_NEAR(LocalYaw(*single.doorLeft), 90, 0.01f);
    EXPECT_NEAR(LocalYaw(right), 0, 0.01f);
    EXPECT_EQ(Effects().back(), "DoorOpen");

    UIManager& hud = *UIManager::Instance;
    // Both buttons are switched on first, so that finding them off afterwards is the work of
    // OnDefocused.
    hud.ToggleOpenButton(true);
    hud.ToggleCloseButton(true);
    single.OnDefocused();
    EXPECT_FALSE(hud.openButton->gameObject().activeSelf() || hud.closeButton->gameObject().activeSelf())
        << "losing the focus takes the door buttons away";
}

TEST_F(ShelvingUnitTest, AFreezerSlidesTheDoorOnTheSideThePlayerLooksAt) {
    Freezer& freezer = Order<Freezer>(3, {6, 0, -1});
    world.Step();
    player->CurrentState = PlayerController::State::Busy;
    EXPECT_FALSE(freezer.IsOpen());

    freezer.Open(true, false);
    world.StepSeconds(0.35f);
    EXPECT_TRUE(freezer.IsOpen());
    EXPECT_NEAR(freezer.doorRight->transform().localPosition().x, 0.85f, 1e-4) << "customers open the right door";
    EXPECT_NEAR(freezer.doorLeft->transform().localPosition().x, 0, 1e-4);
    EXPECT_TRUE(Effects().empty());

    // The player's close is heard, unlike the customer's opening before it; it is the first of the
    // two "SlidingDoor" clips expected further down.
    freezer.Close(true, true);
    world.StepSeconds(0.35f);
    EXPECT_FALSE(freezer.IsOpen());
    EXPECT_NEAR(freezer.doorRight->transform().localPosition().x, 0, 1e-4);

    // The player looks down at the freezer's +x half.
    Aim({6.4f, 0, -3}, 0, 22);
    // The freezer stands at x = 6 and the player at 6.4, looking along +z, so the aim lands 0.4 to
    // the +x side. That picks the left door, which slides 0.85 towards -x.
    freezer.Open(true, true);
    world.StepSeconds(0.35f);
    EXPECT_NEAR(freezer.doorLeft->transform().localPosition().x, -0.85f, 1e-4);
    EXPECT_NEAR(freezer.doorRight->transform().localPosition().x, 0, 1e-4);
    EXPECT_EQ(Effects(), (std::vector<std::string>{"SlidingDoor", "SlidingDoor"}));

    // The player's left door was not closed before this customer opens the freezer, so the single
    // Close that follows must account for both doors.
    freezer.Open(true, false);
    world.StepSeconds(0.35f);
    freezer.Close(true, false);
    world.StepSeconds(0.35f);
    EXPECT_NEAR(freezer.doorLeft->transform().localPosition().x, 0, 1e-4) << "closing brings both back";
    EXPECT_NEAR(freezer.doorRight->transform().localPosition().x, 0, 1e-4);
}

// Open and Close are not called here: the player's aim alone has to trigger them. The fridge is
// turned by 180 so that its front faces the player, who stands 2.5 away on the -z side.
TEST_F(ShelvingUnitTest, AimingAtAStockedFridgeShelfOpensItAndLookingAwayClosesIt) {
    Fridge& fridge = Order<Fridge>(2, {6, 0, -1}, 180);
    for (Shelf* shelf : fridge.Shelves()) shelf->RestoreProducts(Stock(8), 2);
    world.Step();
    Aim({6, 0, -3.5f}, 0, 10);
    world.StepSeconds(0.4f);
    EXPECT_TRUE(fridge.IsOpen());
    EXPECT_EQ(Effects(), (std::vector<std::string>{"DoorOpen"}));

    Aim({6, 0, -3.5f}, 180, 0);
    world.StepSeconds(0.4f);
    EXPECT_FALSE(fridge.IsOpen());
    EXPECT_EQ(Effects().back(), "DoorClose");
}

} // namespace
} // namespace Velmora::Brimstall
