/*
 * Runs furniture through the loaded store scene and checks carrying, refused placing, turning,
 * falling, saving and pricing. The fixture loads the scene, caches the player and the HUD, and
 * lets a test stand the player somewhere, call Interact on a piece and fire the HUD buttons'
 * events. World steps sit between an action and its check wherever the effect shows only later, as
 * with poses, contacts and the clean-up after placing. The last two tests build single pieces in a
 * world with no scene loaded.
 */
#include "store/furniture/furniture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/world.h"
#include "platform/data/data_library.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_testing.h"
#include "store/furniture/decoration.h"
#include "store/furniture/shelving_unit.h"
#include "store/hub/store_manager.h"
#include "store/hud/ui_manager.h"
#include "store/player/hold_button.h"
#include "store/player/player_controller.h"
#include "store/seams/testing/tutorial_done.h"
#include "store/state/data_manager.h"
#include "store/stock/shelf.h"

namespace Velmora::Brimstall {
namespace {

using Direction = Furniture::Direction;
using State = PlayerController::State;
using platform::Vector3;

// Line() returns the message with its colour tag still in it, so expected texts have to start with
// this prefix.
constexpr const char* kRed = "<color=#FF0000FF>";
// A carried piece shows the first tint while a collider is in the way and the second once the last
// contact has ended. Before any contact the material keeps its own colour.
constexpr platform::Color kBlocked{1, 0, 0, 0.5f};
constexpr platform::Color kClear{0, 1, 0, 0.5f};

// fmod keeps the sign of its input: a yaw of -90 stays -90 and needs the added 360 to read as 270.
float Yaw(const platform::Transform& t) {
    float y = std::fmod(t.eulerAngles().y, 360.0f);
    return y < 0 ? y + 360 : y;
}

// The shipped store, a fresh game, the player standing wherever a test puts it.
struct FurnitureTest : ::testing::Test {
    // EXPECT is used because gtest's ASSERT macros cannot be used in a constructor, so a failed
    // load is reported and the body runs on. The cached pointers belong to this loaded scene; a
    // test that loads it again has to fetch its objects anew.
    FurnitureTest() {
        world.UseData();
        EXPECT_TRUE(world.LoadScene("Store"));
        world.Step(2);
        player = PlayerController::Instance.get();
        hud = UIManager::Instance.get();
    }

    // The unit is looked up by its path in the scene, so `n` has to be a number the scene really
    // holds.
    ShelvingUnit& Unit(int n) {
        return *platform::testing::FindAt<ShelvingUnit>(world.world(), "Shelving/Shelving Unit " + std::to_string(n));
    }
    // A new piece of the catalogue's kind `id`.
    Furniture& Order(int id, const Vector3& at, float yaw = 0) {
        // The template is only read; the copy takes the given pose. Step the world before checking
        // the copy's facing or rigid body, which are settled after creation.
        const Furniture* original = DataManager::Instance->GetFurnitureById(id);
        platform::GameObject* go =
            world.world().Instantiate(original->gameObject(), at, platform::EulerRotation({0, yaw, 0}));
        return *go->GetComponent<Furniture>();
    }
    // The front position is three units ahead at a level look.
    void Stand(const Vector3& at, float yaw) {
        player->transform().SetPosition(at);
        player->transform().SetRotation(platform::EulerRotation({0, yaw, 0}));
        // The pitch is cleared in the player's stored angle and on the camera, so no earlier tilt
        // shifts the front position. From (6, 0, -4) at yaw 0 that position is (6, 0, -1).
        player->rotationX = 0;
        player->playerCamera->transform().SetLocalEulerAngles({0, 0, 0});
    }
    void PressPlace() { hud->placeButton->onClick.Invoke(); }
    std::string Line() { return platform::testing::TextOf(world.world(), "HUD/Message/Text"); }
    // activeSelf reads the object's own flag, not its parents'; a null component counts as hidden.
    static bool Shown(const platform::Component* c) { return c && c->gameObject().activeSelf(); }

    // Members are built in this order before the constructor body runs, so tutorialDone is already
    // in place when the scene loads. It is also destroyed before the world.
    platform::testing::HeadlessWorld world;
    ::Velmora::Brimstall::testing::TutorialDone tutorialDone;
    PlayerController* player = nullptr;
    UIManager* hud = nullptr;
};

TEST_F(FurnitureTest, APieceIsCarriedInFrontOfThePlayerAndPutDownInTheOpen) {
    ShelvingUnit& unit = Unit(3);
    StoreManager& store = *StoreManager::Instance;
    // Withdrawing one unit lowers this count by one, so later checks compare with the starting
    // value instead of a fixed number.
    const int offered = store.TotalSheilfNumbers();
    auto* body = unit.GetComponent<platform::BoxCollider>();
    platform::Material* moving = unit.movingMaterial;
    ASSERT_NE(moving, nullptr);
    platform::Material* own = unit.mainRenderer->material;
    const platform::Color ownColour = moving->GetColor("_BaseColor");
    EXPECT_EQ(unit.gameObject().layer(), 8);
    EXPECT_EQ(unit.CurrentDirection(), Direction::East);

    Stand({6, 0, -4}, 0);
    unit.Interact(*player);
    EXPECT_TRUE(unit.IsMoving());
    EXPECT_EQ(player->CurrentState, State::Moving);
    EXPECT_EQ(store.TotalSheilfNumbers(), offered - 1) << "withdrawn from customers at once";
    for (const Shelf* shelf : unit.Shelves()) EXPECT_FALSE(shelf->GetComponent<platform::BoxCollider>()->enabled());
    ASSERT_NE(unit.GetComponent<platform::Rigidbody>(), nullptr);
    EXPECT_TRUE(unit.GetComponent<platform::Rigidbody>()->isKinematic);
    EXPECT_TRUE(body->isTrigger);
    EXPECT_EQ(unit.mainRenderer->material, moving);
    EXPECT_TRUE(Shown(hud->placeButton.get()) && Shown(hud->LeftRotateButton.get()) && Shown(hud->RightRotateButton.get()));

    // The piece is given 0.6 seconds to reach its pose. Its target z is -4 + 3 = -1.
    world.StepSeconds(0.6f);
    EXPECT_NEAR(unit.transform().position().x, 6, 1e-4);
    EXPECT_NEAR(unit.transform().position().z, -1, 1e-4);
    EXPECT_NEAR(unit.transform().position().y, 0, 1e-4);
    EXPECT_NEAR(Yaw(unit.transform()), 90, 0.01f) << "only a piece facing north is straightened";
    EXPECT_EQ(moving->GetColor("_BaseColor"), ownColour) << "the floor is ground: no contact tints it";
    EXPECT_TRUE(unit.Others().empty());

    // The front position is now x 6.05 and z -1.04. The expected 6 and -1.1 show that the grid
    // takes the lower tenth: rounding to the nearest would give -1.0 for z.
    Stand({6.05f, 0, -4.04f}, 0);
    world.Step();
    EXPECT_NEAR(unit.transform().position().x, 6, 1e-4) << "on a 0.1 grid";
    EXPECT_NEAR(unit.transform().position().z, -1.1f, 1e-4);

    PressPlace();
    // The moving flag and the player's state change within the press itself; the rigid body,
    // trigger flag and material are read only after one more step.
    EXPECT_FALSE(unit.IsMoving());
    EXPECT_EQ(player->CurrentState, State::Free);
    world.Step();
    EXPECT_EQ(unit.GetComponent<platform::Rigidbody>(), nullptr);
    EXPECT_FALSE(body->isTrigger);
    EXPECT_EQ(unit.mainRenderer->material, own) << "its own look again";
    EXPECT_FALSE(Shown(hud->placeButton.get()) || Shown(hud->LeftRotateButton.get()));
    for (const Shelf* shelf : unit.Shelves()) EXPECT_TRUE(shelf->GetComponent<platform::BoxCollider>()->enabled());
    EXPECT_EQ(store.TotalSheilfNumbers(), offered) << "offered again inside the store";

    const Vector3 placed = unit.transform().position();
    world.StepSeconds(0.5f);
    EXPECT_EQ(unit.transform().position(), placed) << "it stays where it was put";
}

TEST_F(FurnitureTest, HoldingInteractOnAUnitPicksItUpAndTheHintSaysSo) {
    ShelvingUnit& unit = Unit(3);
    Stand({-2.5f, 0, 1}, 90);  // looking at the unit's side, at eye height
    world.Step();
    EXPECT_TRUE(Shown(hud->Furniture_interactButton.get()));
    EXPECT_EQ(platform::testing::TextOf(world.world(), "HUD/Hint/Text"),
              "Hold to move this furniture around the store");
    // The button is down for a single step, and that is enough here for the unit to be picked up.
    world.input().SetButton("Interact", true);
    world.Step();
    world.input().SetButton("Interact", false);
    EXPECT_TRUE(unit.IsMoving());
    EXPECT_EQ(player->CurrentState, State::Moving);
    EXPECT_FALSE(Shown(hud->Furniture_interactButton.get()));
}

TEST_F(FurnitureTest, APieceCannotBePutDownWhereSomethingIsInTheWay) {
    ShelvingUnit& unit = Unit(3);
    StoreManager& store = *StoreManager::Instance;
    const int offered = store.TotalSheilfNumbers();
    Stand({3, 0, -2}, 0);  // the front position lies on unit 4
    unit.Interact(*player);
    // Contacts arrive through the trigger callbacks, which need world steps before Others() and
    // the tint can follow.
    world.Step(3);
    EXPECT_FALSE(unit.Others().empty());
    EXPECT_EQ(unit.movingMaterial->GetColor("_BaseColor"), kBlocked);

    // The button's hold event asks for placing as well, so the refusal is tried by this route and
    // the later success by a click.
    hud->placeButton->onHold.Invoke();
    EXPECT_TRUE(unit.IsMoving());
    EXPECT_EQ(player->CurrentState, State::Moving);
    EXPECT_EQ(Line(), std::string(kRed) + "Can't place furnitures here!");
    // Interact had lowered the count; ShelvingUnit::Place validates the unit even when the base
    // class refuses to put it down, which brings the count back.
    EXPECT_EQ(store.TotalSheilfNumbers(), offered) << "a refused unit inside the store is offered while still moving";

    Stand({6, 0, -4}, 0);
    world.Step(3);
    EXPECT_TRUE(unit.Others().empty());
    EXPECT_EQ(unit.movingMaterial->GetColor("_BaseColor"), kClear);
    PressPlace();
    EXPECT_FALSE(unit.IsMoving());
}

TEST_F(FurnitureTest, AUnitPutDownOutsideTheStoreIsNoLongerOfferedToCustomers) {
    ShelvingUnit& unit = Unit(3);
    StoreManager& store = *StoreManager::Instance;
    const int offered = store.TotalSheilfNumbers();
    // The front position is at x = 9 + 3 = 12, beyond the 10.5 asserted below.
    Stand({9, 0, -1}, 90);
    unit.Interact(*player);
    world.Step(2);
    ASSERT_GT(unit.transform().position().x, 10.5f);
    PressPlace();
    ASSERT_FALSE(unit.IsMoving());
    EXPECT_EQ(store.TotalSheilfNumbers(), offered - 1);

    // Interact is called directly, so the player need not be near the unit or look at it; the
    // piece comes over to the new front position.
    Stand({6, 0, -4}, 0);
    unit.Interact(*player);
    world.Step(2);
    PressPlace();
    EXPECT_EQ(store.TotalSheilfNumbers(), offered);
}

TEST_F(FurnitureTest, QuarterTurnsFollowTheRotateButtonsAndANorthPieceIsStraightened) {
    Stand({6, 0, -4}, 0);
    // A yaw of 10 reads as north, the one facing whose yaw is reset on pick-up, so 10 becomes 0.
    Furniture& piece = Order(1, {6, 0, -1}, 10);
    world.Step();
    EXPECT_EQ(piece.CurrentDirection(), Direction::North);
    piece.Interact(*player);
    world.StepSeconds(0.6f);
    EXPECT_NEAR(Yaw(piece.transform()), 0, 0.01f);

    hud->RightRotateButton->onClick.Invoke();
    hud->RightRotateButton->onClick.Invoke();
    // The facing changes on the press itself, while the transform's yaw is given 0.6 seconds to
    // catch up.
    EXPECT_EQ(piece.CurrentDirection(), Direction::South);
    world.StepSeconds(0.6f);
    EXPECT_NEAR(Yaw(piece.transform()), 180, 0.01f);

    // Two right turns from north end at south whichever way they count, so the left turns settle
    // the direction: from 2 they go 3, 0, 1, 2, and a fifth gives 3, west.
    for (int i = 0; i < 4; ++i) hud->LeftRotateButton->onClick.Invoke();
    world.StepSeconds(0.6f);
    EXPECT_EQ(piece.CurrentDirection(), Direction::South);
    EXPECT_NEAR(Yaw(piece.transform()), 180, 0.01f);
    hud->LeftRotateButton->onClick.Invoke();
    EXPECT_EQ(piece.CurrentDirection(), Direction::West) << "left steps up and wraps";
    world.StepSeconds(0.6f);
    EXPECT_NEAR(Yaw(piece.transform()), 270, 0.01f);
}

TEST_F(FurnitureTest, AnUnmovablePieceSaysSoAndStaysPut) {
    ShelvingUnit& unit = Unit(3);
    unit.IsMoveAble = false;
    Stand({6, 0, -4}, 0);
    unit.Interact(*player);
    EXPECT_FALSE(unit.IsMoving());
    EXPECT_EQ(player->CurrentState, State::Free);
    EXPECT_EQ(Line(), std::string(kRed) + "Can not Move This Object!");
}

TEST_F(FurnitureTest, APieceInTheAirFallsAndOneBelowTheFloorComesToTheDeliveryPoint) {
    // The heights choose the outcome: 0.05 counts as standing and gets no body, 0.2 gets a falling
    // one, and -1 is moved to the delivery point and falls from there.
    Furniture& resting = Order(1, {6, 0.05f, -1});
    Furniture& raised = Order(1, {-6, 0.2f, -5});
    Furniture& sunk = Order(1, {6, -1, -5});
    world.Step();
    EXPECT_EQ(resting.GetComponent<platform::Rigidbody>(), nullptr);
    ASSERT_NE(raised.GetComponent<platform::Rigidbody>(), nullptr);
    EXPECT_FALSE(raised.GetComponent<platform::Rigidbody>()->isKinematic);
    const Vector3 drop = StoreManager::Instance->DeliveryPoint()->position();
    // Height is left out because the piece already has a falling body.
    EXPECT_NEAR(sunk.transform().position().x, drop.x, 1e-3);
    EXPECT_NEAR(sunk.transform().position().z, drop.z, 1e-3);
    ASSERT_NE(sunk.GetComponent<platform::Rigidbody>(), nullptr);

    world.StepSeconds(1.5f);
    EXPECT_NEAR(resting.transform().position().y, 0.05f, 1e-4);
    EXPECT_LT(raised.transform().position().y, 0.1f) << "fallen to the floor";
    EXPECT_LT(sunk.transform().position().y, drop.y);
}

TEST_F(FurnitureTest, EverySaveRecordsEachPieceAndWhetherItWasBeingMoved) {
    ShelvingUnit& unit = Unit(3);
    Furniture& plant = Order(4, {6, 0, -6});
    world.Step();
    Stand({6, 0, -4}, 0);
    unit.Interact(*player);
    world.Step();
    DataManager& data = *DataManager::Instance;
    // Pausing the application triggers the save, in which each piece appends its own record.
    data.OnApplicationPause(true);

    int records = 0;
    for (const FurnitureData& saved : data.Data().SavedFurnitures) {
        ++records;
        if (saved.FurnitureID == 4) {
            // No list differs from an empty one: Furniture returns no value by default, while
            // ShelvingUnit returns a list even when nothing is stocked.
            EXPECT_FALSE(saved.SavedShelves) << "a decoration's record holds no shelves";
            EXPECT_FALSE(saved.WasMoving);
            EXPECT_EQ(saved.Name, plant.Name());
        } else {
            ASSERT_TRUE(saved.SavedShelves);
        }
    }
    EXPECT_EQ(records, static_cast<int>(world.world().FindObjectsOfType<Furniture>().size()));
    int moving = 0;
    for (const FurnitureData& saved : data.Data().SavedFurnitures) {
        if (saved.WasMoving) {
            ++moving;
            EXPECT_EQ(saved.FurnitureID, unit.FurnitureID());
            // A unit writes one entry per shelf, stocked or not, so the two counts match.
            EXPECT_EQ(saved.SavedShelves->count(), static_cast<int>(unit.Shelves().size()));
        }
    }
    EXPECT_EQ(moving, 1);

    // `unit` and `plant` belong to the scene replaced here and must not be used below; the store
    // manager is fetched again for the same reason.
    ASSERT_TRUE(world.LoadScene("Store"));
    world.Step(2);
    const Vector3 drop = StoreManager::Instance->DeliveryPoint()->position();
    int atTheDrop = 0;
    for (const ShelvingUnit* piece : world.world().FindObjectsOfType<ShelvingUnit>()) {
        const Vector3 at = piece->transform().position();
        if (std::abs(at.x - drop.x) < 0.01f && std::abs(at.z - drop.z) < 0.01f) ++atTheDrop;
    }
    EXPECT_EQ(atTheDrop, 1) << "the piece that was being moved comes back at the delivery point";
}

TEST_F(FurnitureTest, ADecorationSwitchesItsShelvesOffWhileMovedAndIsNeverOffered) {
    const platform::GameObject& original = DataManager::Instance->GetFurnitureById(4)->gameObject();
    platform::GameObject* go = world.world().Instantiate(original, {6, 0, -1}, platform::IdentityRotation());
    platform::GameObject* board = world.Create("Board", &go->transform());
    board->SetActive(false);
    board->AddComponent<platform::BoxCollider>();
    board->AddComponent<Shelf>();
    // Re-created so that its creation step sees the shelf.
    platform::GameObject* copy = world.world().Instantiate(*go, {6, 0, -1}, platform::IdentityRotation());
    world.world().Destroy(go);
    world.Step();
    auto& decoration = *copy->GetComponent<Decoration>();
    ASSERT_EQ(decoration.Shelves().size(), 1u) << "inactive shelves count";
    Shelf& shelf = *decoration.Shelves().front();
    EXPECT_FALSE(shelf.ShelvingUnit) << "no unit owns a decoration's shelf";
    EXPECT_TRUE(decoration.IsOpen());

    // Taken with the decoration already in the store, so an equal count at the end shows that
    // moving and placing it registered nothing.
    const int offered = StoreManager::Instance->TotalSheilfNumbers();
    Stand({6, 0, -4}, 0);
    decoration.Interact(*player);
    EXPECT_FALSE(shelf.GetComponent<platform::BoxCollider>()->enabled());
    world.Step();
    PressPlace();
    EXPECT_TRUE(shelf.GetComponent<platform::BoxCollider>()->enabled());
    EXPECT_EQ(StoreManager::Instance->TotalSheilfNumbers(), offered);
}

// Pieces on their own, without a store around them.
TEST(FurnitureFacing, AStartingYawGivesTheNearestQuarterTurnWithTiesToNorth) {
    platform::testing::HeadlessWorld world;
    world.UseData();
    // East, south and west leave out the midpoints at their edges, and what they do not claim
    // falls to north. So 45.5 is east, but 135, midway between east and south, is north.
    const std::pair<float, Direction> cases[] = {
        {0, Direction::North},    {45, Direction::North},   {45.5f, Direction::East}, {90, Direction::East},
        {135, Direction::North},  {180, Direction::South},  {225, Direction::North},  {270, Direction::West},
        {300, Direction::West},   {315, Direction::North},  {315.5f, Direction::North}, {359.9f, Direction::North},
    };
    for (const auto& [yaw, facing] : cases) EXPECT_EQ(Furniture::GetFacingDirection(yaw), facing) << yaw;

    platform::GameObject* go = world.Create("Piece");
    // A yaw of 100 is 10 degrees past east, so the piece has to take its first facing from its
    // transform.
    go->transform().SetRotation(platform::EulerRotation({0, 100, 0}));
    go->AddComponent<platform::BoxCollider>();
    Furniture* piece = go->AddComponent<Furniture>();
    world.Step();
    EXPECT_EQ(piece->CurrentDirection(), Direction::East);
}

TEST(FurniturePurchase, APieceIsOrderedAtItsPriceInCents) {
    platform::testing::HeadlessWorld world;
    Furniture* piece = world.Create("Piece")->AddComponent<Furniture>();
    // Decimal division gives exactly 129.99, so the price can be compared without a tolerance;
    // binary floating point has no exact form for it.
    piece->priceInCents = 12999;
    EXPECT_EQ(piece->Price(), *platform::Decimal::Parse("129.99"));
    EXPECT_EQ(piece->SkipValue(), 0);
    EXPECT_EQ(piece->OrderTime(), 5);
    EXPECT_TRUE(piece->IsMoveAble);
}

} // namespace
} // namespace Velmora::Brimstall
