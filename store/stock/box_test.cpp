/*
 * Plays a box's life in a headless world with the shipped data: picked up, opened, closed, stocked
 * from and to shelves, thrown, binned and saved. Tests call the box directly or click the HUD's
 * buttons, then step the world, because lids, physics and the delayed switch-off of a held box
 * need time to pass. Results are read back from the player's state, the buttons, the message line
 * and the list of played sounds. The fixture marks the tutorial as done; tests about the tutorial
 * delete that key before they make their boxes. The last test checks the box templates without the
 * fixture.
 */
#include "store/stock/box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_service.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/data/data_library.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/preferences.h"
#include "platform/render/enclosure.h"
#include "platform/render/material.h"
#include "platform/render/outline.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/ui_testing.h"
#include "platform/ui/text.h"
#include "store/catalog/product.h"
#include "store/furniture/shelving_unit.h"
#include "store/hud/message.h"
#include "store/hud/ui_manager.h"
#include "store/player/hold_button.h"
#include "store/player/player_controller.h"
#include "store/player/testing/player_rig.h"
#include "store/seams/testing/reported_milestones.h"
#include "store/seams/tutorial.h"
#include "store/state/data_manager.h"
#include "store/state/game_config.h"
#include "store/state/layer_mask_extensions.h"
#include "store/stock/shelf.h"

namespace Velmora::Brimstall {
namespace {

using platform::GameObject;
using platform::Vector3;
using testing::PlayerRig;

// The shipped catalogue and box templates, the HUD and a player, with the tutorial done.
struct BoxTest : ::testing::Test {
    // Order matters: the key is set before anything that might read it, and the rig loads the data
    // that the audio template and every box made later come from.
    BoxTest() {
        platform::Preferences::SetInt(kTutorialCompletedKey, 1);
        // The rig loads the shipped data.
        rig.emplace(world);
        // ProductNo dereferences DataManager::Instance, so products can be looked up only after
        // this.
        world.Create("Data Manager")->AddComponent<DataManager>();
        world.world().Instantiate(*Library().Template("Audio/AudioManager"))->setName("Audio Manager");
    }
    // Preferences are reached statically and not through the world, so the key is removed here
    // rather than left for the next test to find.
    ~BoxTest() override { platform::Preferences::DeleteKey(kTutorialCompletedKey); }

    platform::DataLibrary& Library() { return *world.world().service<platform::DataLibrary>(); }
    Product& ProductNo(int id) { return *DataManager::Instance->GetProductById(id); }
    // The copy is renamed to the plain template name, which the saving test expects to find in the
    // box's record. Boxes made without a position share one spot, so tests in which boxes fall or
    // collide pass their own.
    Box& MakeBox(const std::string& templateName, const Vector3& at = {0, 0, 3}) {
        GameObject* go = world.world().Instantiate(*Library().Template("Boxes/" + templateName));
        go->setName(templateName);
        go->transform().SetPosition(at);
        return *go->GetComponent<Box>();
    }
    // The box comes from the product's own template, so its size is the one the product ships in.
    // RestoreProducts lowers a quantity above the capacity, so tests ask for no more than
    // GetBoxQuantity.
    Box& Filled(int productId, int quantity) {
        Product& product = ProductNo(productId);
        Box& box = MakeBox(product.box->gameObject().name());
        box.RestoreProducts(product, quantity);
        return box;
    }
    // A shelf 0.8 x 0.3 x 0.4 of a unit of `section`.
    Shelf& MakeShelf(Section section) {
        // All units stand on the same spot, away from the player. That does no harm where a test
        // hands the shelf to Place or Take itself; the aiming test moves its shelf into view.
        GameObject* unit = world.Create("Unit");
        unit->transform().SetPosition({5, 0, 5});
        GameObject* board = world.Create("Shelf", &unit->transform());
        board->AddComponent<platform::BoxCollider>()->size = {0.8f, 0.3f, 0.4f};
        ShelvingUnit* owner = unit->AddComponent<ShelvingUnit>();
        owner->section = section;
        Shelf* shelf = board->AddComponent<Shelf>();
        // Place compares the product's section with that of the shelf's unit, so the link is set
        // here by hand. Without it the shelf belongs to no section and refuses everything.
        shelf->ShelvingUnit = owner;
        return *shelf;
    }
    // Gives the text the HUD's message holds now, or an empty string when there is none. An
    // earlier message can still be there, so tests look for the words of the newest refusal.
    std::string Line() {
        const platform::Text* text = rig->hud->message->gameObject().GetComponentInChildren<platform::Text>();
        return text ? text->text : "";
    }
    // The effects played so far, by their clip's last name.
    std::vector<std::string> Effects() {
        std::vector<std::string> clips;
        for (const platform::AudioPlay& play : platform::AudioService::Of(world.world()).plays()) {
            if (!play.oneShot) continue;
            // A clip such as "Audio/Pick" becomes "Pick". Without a slash find_last_of gives npos,
            // and npos + 1 wraps to 0, so the whole name is kept.
            clips.push_back(play.clip.substr(play.clip.find_last_of('/') + 1));
        }
        return clips;
    }
    // Counts from the start of the world, not from the last check, so expected numbers are totals
    // for the whole test.
    int Count(const std::string& clip) {
        const std::vector<std::string> clips = Effects();
        return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
    }
    bool Shown(const platform::Component* button) { return PlayerRig::Shown(button); }
    static int HeldLayer() { return LayerMaskExtensions::ToSingleLayer(GameConfig::Instance()->HeldObjectLayer()); }

    // Declared before the rig, so it is built first and destroyed last: the rig lives in this
    // world.
    platform::testing::HeadlessWorld world;
    std::optional<PlayerRig> rig;
};

// Follows one box through pick-up, a refused close, a throw and a second pick-up, checking parent,
// layer, physics and buttons at each stage.
TEST_F(BoxTest, PickingUpOpensTheBoxInTheHandsAndThrowingGivesItBackToPhysics) {
    Box& box = Filled(22, 3);
    world.Step();
    platform::Rigidbody& body = *box.GetComponent<platform::Rigidbody>();
    platform::BoxCollider& collider = *box.GetComponent<platform::BoxCollider>();
    ASSERT_FALSE(box.IsOpen());
    box.Interact(*rig->player);
    EXPECT_EQ(rig->player->CurrentState, PlayerController::State::Holding);
    EXPECT_EQ(box.transform().parent(), &rig->hands->transform());
    EXPECT_TRUE(box.IsOpen()) << "a closed box opens as it is picked up";
    EXPECT_TRUE(Shown(rig->throwButton));
    EXPECT_TRUE(Shown(rig->closeButton));
    EXPECT_FALSE(Shown(rig->openButton));
    for (platform::Transform* child : box.transform().children()) EXPECT_EQ(child->gameObject().layer(), HeldLayer());

    // The pick-up has just started the opening, and a Close during an animation is ignored: the
    // box still counts as open and still offers closing.
    box.Close();
    EXPECT_TRUE(box.IsOpen()) << "the lids are still moving";
    EXPECT_TRUE(Shown(rig->closeButton));
    // The body is frozen and the collider switched off with a delay after the pick-up, so both are
    // checked only after some time.
    world.StepSeconds(0.3);
    EXPECT_TRUE(body.isKinematic);
    EXPECT_FALSE(collider.enabled());
    // Together with the 0.3 s above this makes 0.7 s, enough for the opening to end. Two flips in
    // total also show that the ignored Close moved no lid.
    world.StepSeconds(0.4);
    EXPECT_EQ(Count("Pick"), 1);
    EXPECT_EQ(Count("Flip"), 2) << "one for each pair of lids";

    box.Throw();
    EXPECT_EQ(box.transform().parent(), nullptr);
    EXPECT_FALSE(body.isKinematic);
    EXPECT_TRUE(collider.enabled());
    // The dot product is the part of the velocity along the hands' forward direction, so gravity
    // or a sideways drift alone cannot satisfy it when the hands look level.
    EXPECT_GT(glm::dot(body.velocity(), rig->hands->transform().forward()), 1.0f) << "pushed the way the hands face";
    EXPECT_TRUE(box.IsDisposable());
    EXPECT_EQ(rig->player->CurrentState, PlayerController::State::Free);
    for (const platform::Component* button : std::vector<const platform::Component*>{
             rig->throwButton, rig->openButton, rig->closeButton, rig->placeButton, rig->takeButton})
        EXPECT_FALSE(Shown(button)) << button->gameObject().name();
    // The pick-up put the children on the held-object layer; the throw has to put every one of
    // them back.
    const int defaultLayer = platform::LayerMask::NameToLayer("Default");
    for (platform::Transform* child : box.transform().children()) EXPECT_EQ(child->gameObject().layer(), defaultLayer);
    EXPECT_EQ(Count("Throw"), 1);

    // The box was thrown open, so this pick-up has nothing to open and goes straight to offering
    // the close button.
    box.Interact(*rig->player);
    EXPECT_FALSE(box.IsDisposable()) << "picked up again it is no rubbish";
    EXPECT_TRUE(Shown(rig->closeButton)) << "an open box offers closing";
}

// The pick-up schedules the freezing of the body for later. A throw before that moment must cancel
// it, or the box would hang in the air without a collider.
TEST_F(BoxTest, AThrowStraightAfterThePickUpIsNotFrozenByTheDelayedSwitchOff) {
    Box& box = MakeBox("Box_Small");
    world.Step();
    box.Interact(*rig->player);
    world.Step();
    box.Throw();
    // Longer than the 0.3 s after which the pick-up test finds a held box frozen, so a switch-off
    // still pending would have struck by now.
    world.StepSeconds(0.5);
    EXPECT_FALSE(box.GetComponent<platform::Rigidbody>()->isKinematic);
    EXPECT_TRUE(box.GetComponent<platform::BoxCollider>()->enabled());
    EXPECT_EQ(box.transform().parent(), nullptr);
}

// There are two ways to an open box, the animation and the immediate pose used for loading, and
// they must end in the same lid rotations.
TEST_F(BoxTest, LidsEndInTheLoadedOpenPoseAndAClosingBoxPickedUpStaysClosed) {
    Box& animated = MakeBox("Box_Medium");
    Box& loaded = MakeBox("Box_Medium", {1, 0, 3});
    world.Step();
    animated.Open();
    world.StepSeconds(0.7);
    loaded.SetLidsOpen();
    EXPECT_TRUE(loaded.IsOpen());
    for (const auto lid : {&Box::lidFront, &Box::lidBack, &Box::lidLeft, &Box::lidRight}) {
        const platform::Quaternion a = (animated.*lid)->transform().localRotation();
        const platform::Quaternion b = (loaded.*lid)->transform().localRotation();
        // A quaternion and its negative describe the same rotation, so the absolute dot product is
        // compared: it is 1 for equal rotations whatever the sign.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4f) << (animated.*lid)->name();
    }

    animated.Close();
    // Only 0.2 s into the closing, so the lids are still moving when the box is picked up. The
    // pick-up's own attempt to open is refused, and the player is offered the open button instead.
    world.StepSeconds(0.2);
    animated.Interact(*rig->player);
    EXPECT_FALSE(animated.IsOpen()) << "the automatic open waits for no animation";
    EXPECT_TRUE(Shown(rig->openButton));
}

// The window leaves out what a closed box holds, and only while every lid is down.
TEST_F(BoxTest, TheGoodsAreShutAwayOnlyWhileTheLidsAreDown) {
    // Needs goods in the box, as the test tells the shell, which is the bottom, walls and lids,
    // from the models inside.
    Box& box = Filled(22, 3);
    world.Step();
    const platform::Enclosure* shut = box.GetComponent<platform::Enclosure>();
    ASSERT_NE(shut, nullptr);
    EXPECT_TRUE(shut->closed) << "a delivered box comes closed";
    for (const char* part : {"Bottom", "Wall Front", "Wall Left", "Lid Back", "Lid Right"})
        EXPECT_TRUE(shut->IsShell(*box.transform().Find(part))) << part;
    for (const auto& model : box.ProductModels()) EXPECT_FALSE(shut->IsShell(model->transform())) << "the goods are inside";

    box.Open();
    EXPECT_FALSE(shut->closed) << "the goods show as soon as the lids move";
    // Waits for the opening to end, because a Close during it would be ignored and the checks
    // below would see a box that never began to close.
    world.StepSeconds(0.7);
    box.Close();
    world.StepSeconds(0.3);
    EXPECT_FALSE(shut->closed) << "half closed, they show through the gap";
    // 0.3 s and 0.4 s make the full 0.7 s. The enclosure shuts only at the end of the closing,
    // whereas opening unshuts it at the start.
    world.StepSeconds(0.4);
    EXPECT_TRUE(shut->closed);
    // This path runs no animation, so the enclosure has to be updated by SetLidsOpen itself.
    box.SetLidsOpen();
    EXPECT_FALSE(shut->closed) << "a box loaded open";
}

// Goes through the refusals one by one: an empty box, a wrong section, a shelf with another
// product and a shelf without a unit. Each must leave box and shelf as they were.
TEST_F(BoxTest, PlacingRefusesInOrderAndChangesNothing) {
    Shelf& shelf = MakeShelf(Section::Shelf);
    Shelf& fridge = MakeShelf(Section::Fridge);
    Box& empty = MakeBox("Box_Small");
    Box& bandages = Filled(22, 2);
    world.Step();
    EXPECT_FALSE(empty.Place(shelf, true));
    EXPECT_EQ(Line(), "") << "an empty box refuses silently";

    EXPECT_FALSE(bandages.Place(fridge, true));
    EXPECT_NE(Line().find("Product doesn't belong in this section."), std::string::npos);
    // The shelf must not be laid out for a product it then refuses, or it would claim that product
    // with no unit on it.
    EXPECT_EQ(fridge.Product, nullptr);

    Shelf& stocked = MakeShelf(Section::Shelf);
    // Initialize gives the shelf a product but no models. The claimed product is enough for a
    // refusal, even at quantity 0.
    stocked.Initialize(ProductNo(12));
    EXPECT_FALSE(bandages.Place(stocked, true));
    EXPECT_NE(Line().find("Shelf contains a different product."), std::string::npos);
    EXPECT_EQ(bandages.Quantity(), 2);
    EXPECT_NE(Line().find(Message::ColorTag(platform::Color::White())), std::string::npos) << "stocking refusals are white";

    GameObject* noUnit = world.Create("Loose Shelf");
    noUnit->AddComponent<platform::BoxCollider>()->size = {0.8f, 0.3f, 0.4f};
    Shelf& loose = *noUnit->AddComponent<Shelf>();
    EXPECT_FALSE(bandages.Place(loose, true)) << "a shelf of no unit belongs to no section";
    EXPECT_FALSE(bandages.CheckProduct_Type(loose));
}

// Moves two units to the shelf and back, watching the changes at the ends: the last unit out of a
// container clears its product, and the first one in sets it. The flag of Place tells the player's
// placing, true, from a helper's, false.
TEST_F(BoxTest, PlacingEmptiesTheBoxOntoTheShelfAndTakingFillsItBack) {
    Shelf& shelf = MakeShelf(Section::Shelf);
    Box& box = Filled(22, 2);
    world.Step();
    box.Interact(*rig->player);
    // Containers work as stacks, so the model at the back is the one that has to leave first. The
    // pointer is kept to find that same object under the shelf afterwards.
    const GameObject* top = box.ProductModels().back().get();
    ASSERT_TRUE(box.Place(shelf, true));
    EXPECT_EQ(shelf.Product, &ProductNo(22));
    EXPECT_EQ(shelf.Quantity(), 1);
    EXPECT_EQ(box.Quantity(), 1);
    EXPECT_EQ(top->transform().parent(), &shelf.transform());
    EXPECT_TRUE(Shown(rig->takeButton)) << "the player's first unit on a shelf offers taking it back";
    // This is the last unit, so the box lets go of its product and the place button goes, even
    // though the flag is false.
    ASSERT_TRUE(box.Place(shelf, false));
    EXPECT_EQ(box.Product, nullptr) << "the last unit takes the product along";
    EXPECT_FALSE(Shown(rig->placeButton));
    EXPECT_EQ(Count("Draw"), 2);

    ASSERT_TRUE(box.Take(shelf));
    EXPECT_EQ(box.Product, &ProductNo(22));
    EXPECT_EQ(box.Quantity(), 1);
    EXPECT_TRUE(Shown(rig->placeButton)) << "the first unit back offers placing";
    // Models on the shelf are not on the held layer, so Take has to move the unit there along with
    // the box it joins.
    EXPECT_EQ(box.ProductModels().back()->layer(), HeldLayer());
    ASSERT_TRUE(box.Take(shelf));
    EXPECT_EQ(shelf.Quantity(), 0);
    EXPECT_FALSE(Shown(rig->takeButton)) << "an emptied shelf has nothing more to give";
    EXPECT_FALSE(box.Take(shelf)) << "an empty shelf gives nothing";

    Shelf& other = MakeShelf(Section::Shelf);
    Box& helpers = Filled(22, 1);
    // Starts from a hidden button, so that only the helper's Place could make it show.
    rig->hud->ToggleTakeButton(false);
    ASSERT_TRUE(helpers.Place(other, false));
    EXPECT_FALSE(Shown(rig->takeButton)) << "the helper's placing offers the player nothing";
}

// Here the player's aim, not a direct call, has to bring up the buttons, the outline and its green
// tint, and looking away has to remove them.
TEST_F(BoxTest, HoldingAnOpenBoxAtAShelfOffersPlacingAndTakingThere) {
    // Shelves sit on the shelf layer, at eye height straight ahead.
    Shelf& shelf = MakeShelf(Section::Shelf);
    shelf.gameObject().setLayer(LayerMaskExtensions::ToSingleLayer(GameConfig::Instance()->ShelfLayer()));
    shelf.transform().SetPosition({0, 1.7f, 2});
    platform::Material tint;
    shelf.Box_Material = &tint;
    GameObject* outline = world.Create("Stocking Outline", &shelf.transform());
    shelf.BoxOutline = outline;
    outline->SetActive(false);
    // One unit is put on the shelf beforehand, since taking is offered only where there is
    // something to take.
    Filled(22, 1).Place(shelf, false);
    Box& box = Filled(22, 2);
    // The player looks away during the pick-up, so the shelf comes into view only afterwards, with
    // the box already in the hands.
    rig->Face(180);
    world.Step();
    box.Interact(*rig->player);
    // Interact was called directly, so the test itself records the box as the last interactable
    // before the player turns to the shelf.
    rig->player->lastInteractable = &box;
    rig->Face(0);
    world.Step();
    EXPECT_TRUE(Shown(rig->placeButton));
    EXPECT_TRUE(Shown(rig->takeButton));
    EXPECT_TRUE(outline->activeSelf());
    EXPECT_EQ(tint.color, platform::Color::Green());

    // The clicks go through the HUD's buttons to the held box: the shelf goes from 1 to 2 units
    // and back to 1, the box from 2 to 1 and back to 2.
    ASSERT_TRUE(platform::testing::Click(*rig->placeButton));
    EXPECT_EQ(shelf.Quantity(), 2);
    ASSERT_TRUE(platform::testing::Click(*rig->takeButton));
    EXPECT_EQ(shelf.Quantity(), 1);
    EXPECT_EQ(box.Quantity(), 2);

    rig->Face(180);
    world.Step();
    EXPECT_FALSE(Shown(rig->placeButton));
    EXPECT_FALSE(Shown(rig->takeButton));
    EXPECT_FALSE(outline->activeSelf());

    // Lets the opening end first, since Close would otherwise be ignored and the box would still
    // be open at the shelf.
    world.StepSeconds(0.7);
    box.Close();
    rig->Face(0);
    world.Step();
    EXPECT_FALSE(Shown(rig->placeButton)) << "a closed box stocks nothing";
}

// Each case breaks one condition and meets the others before it, so the message shows which check
// refused.
TEST_F(BoxTest, TakingRefusesAFullBoxAnotherProductAndAnotherSize) {
    Shelf& bandageShelf = MakeShelf(Section::Shelf);
    Filled(22, 2).Place(bandageShelf, false);
    Shelf& colaShelf = MakeShelf(Section::Shelf);
    Filled(1, 1).Place(colaShelf, false);
    ASSERT_EQ(colaShelf.Product, &ProductNo(1));
    world.Step();

    struct Case {
        Box* box;
        Shelf* shelf;
        const char* line;
    };
    // Holds the same product as its shelf, so only the lack of room can refuse.
    Box& full = Filled(22, ProductNo(22).GetBoxQuantity());
    Box& bandages = Filled(22, 1);
    // Holds no product, so the size decides: the shelf's product ships in Box_Medium, not in a
    // small box.
    Box& emptySmall = MakeBox("Box_Small");
    for (const Case& c : {Case{&full, &bandageShelf, "Box is full."},
                          Case{&bandages, &colaShelf, "Box contains a different product."},
                          Case{&emptySmall, &colaShelf, "Incompatible box size."}}) {
        // Taken before the call, to show that a refused Take moves nothing on either side.
        const int inBox = c.box->Quantity();
        const int onShelf = c.shelf->Quantity();
        EXPECT_FALSE(c.box->Take(*c.shelf)) << c.line;
        EXPECT_NE(Line().find(c.line), std::string::npos) << Line();
        EXPECT_EQ(c.box->Quantity(), inBox) << c.line;
        EXPECT_EQ(c.shelf->Quantity(), onShelf) << c.line;
    }
}

// An empty box may take a product if its size matches the product's own box, and sizes are
// compared in tenths rounded down.
TEST_F(BoxTest, AnEmptyBoxOfTheSizeRoundedDownToTenthsTakesFromTheShelf) {
    Shelf& shelf = MakeShelf(Section::Shelf);
    Filled(1, 1).Place(shelf, false);
    Box& odd = MakeBox("Box_Small");
    // Box_Medium is 0.6 x 0.3 x 0.4.
    odd.GetComponent<platform::BoxCollider>()->size = {0.65f, 0.35f, 0.49f};
    world.Step();
    EXPECT_TRUE(odd.Take(shelf));
    EXPECT_EQ(odd.Product, &ProductNo(1));
}

// Both boxes hang above the can and fall towards it; only the one marked by a throw may be
// destroyed.
TEST_F(BoxTest, OnlyAThrownBoxGoesIntoTheTrashCanWithWhatItHolds) {
    GameObject* can = world.world().Instantiate(*Library().Template("TrashCan"));
    can->transform().SetPosition({3, 0, 0});
    Box& lying = MakeBox("Box_Small", {3, 2, 0});
    Box& thrown = Filled(22, 2);
    thrown.transform().SetPosition({3, 2.5f, 0});
    world.Step();
    // Handles turn false when their object is destroyed. The plain references must not be used
    // after the fall, so the checks go through these.
    const platform::Handle<GameObject> model = thrown.ProductModels().front();
    const platform::Handle<Box> dropped = &lying;
    const platform::Handle<Box> rubbish = &thrown;
    // Throws the box without a player holding it, which is enough to make it disposable.
    thrown.Manager_Trow();
    world.StepSeconds(2);
    EXPECT_FALSE(rubbish);
    EXPECT_FALSE(model) << "the products go with it";
    EXPECT_TRUE(dropped) << "a box that was never thrown stays";
    EXPECT_EQ(Count("TrashCan"), 1);
}

TEST_F(BoxTest, AHardLandingRightAfterAThrowSounds) {
    Box& box = MakeBox("Box_Small", {0, 3, 3});
    Box& late = MakeBox("Box_Small", {2, 3, 3});
    // The impact sounds only within this time after a throw. At 0.05 s the window is over by the
    // check at 0.2 s, while the other box keeps its default.
    late.collisionCheckDuration = 0.05f;
    world.Step();
    box.Manager_Trow();
    late.Manager_Trow();
    world.StepSeconds(0.2);
    EXPECT_FALSE(late.IsCheckingCollision());
    // Gives both boxes time to land, so a count of 1 means that the late one landed silently.
    world.StepSeconds(1.5);
    EXPECT_EQ(Count("Impact"), 1) << "only the box still in its window sounds";
}

TEST_F(BoxTest, DuringTheTutorialBoxesStepItAndThePickUpLeavesNoButtons) {
    // Undoes the fixture's setting before any box is made, so the boxes start in the tutorial.
    platform::Preferences::DeleteKey(kTutorialCompletedKey);
    auto* tasks = world.Create("Tutorial")->AddComponent<testing::ReportedMilestones>();
    Shelf& shelf = MakeShelf(Section::Shelf);
    Box& box = Filled(22, 1);
    GameObject* can = world.world().Instantiate(*Library().Template("TrashCan"));
    can->transform().SetPosition({3, 0, 0});
    world.Step();
    ASSERT_FALSE(box.enabled()) << "frozen until the tutorial frees it";
    // Stands in for the tutorial step that frees the box.
    box.toggleInteraction(true);

    box.Interact(*rig->player);
    EXPECT_EQ(tasks->reported, testing::Milestones({milestone::kBoxPickedUp}));
    for (const platform::Component* button : std::vector<const platform::Component*>{rig->throwButton, rig->closeButton})
        EXPECT_FALSE(Shown(button)) << button->gameObject().name();
    ASSERT_TRUE(box.Place(shelf, false));
    // The whole list is compared, so a milestone reported twice or out of order fails too.
    EXPECT_EQ(tasks->reported, testing::Milestones({milestone::kBoxPickedUp, milestone::kBoxEmptied}))
        << "the last unit out reports it, whoever placed it";

    // The opening ends first. The box is then taken from the hands and set above the can directly,
    // so the report must come from the can and not from the player's throw.
    world.StepSeconds(0.7);
    box.transform().SetParent(nullptr);
    box.transform().SetPosition({3, 2.5f, 0});
    box.Manager_Trow();
    world.StepSeconds(2);
    EXPECT_EQ(tasks->reported, testing::Milestones({milestone::kBoxPickedUp, milestone::kBoxEmptied, milestone::kBoxThrown}))
        << "and the trash can reports the throw";
}

// Freezing blocks interaction and physics, but the box must still answer the save event.
TEST_F(BoxTest, SavesItsRecordAndStaysFrozenUntilTheTutorialFreesIt) {
    platform::Preferences::DeleteKey(kTutorialCompletedKey);
    Box& frozen = Filled(22, 2);
    frozen.SetLidsOpen();
    frozen.transform().SetPosition({1, 0, 2});
    world.Step();
    EXPECT_FALSE(frozen.enabled());
    EXPECT_TRUE(frozen.GetComponent<platform::Rigidbody>()->isKinematic);
    GameData& data = DataManager::Instance->Data();
    // Cleared so that the count below covers only what this one save adds.
    data.SavedBoxes.Clear();
    DataManager::Instance->OnSave.Raise();
    ASSERT_EQ(data.SavedBoxes.count(), 1) << "a frozen box is still the player's";
    const BoxData& record = data.SavedBoxes[0];
    EXPECT_EQ(record.Name, "Box_Small");
    EXPECT_EQ(record.ProductID, 22);
    EXPECT_EQ(record.Quantity, 2);
    EXPECT_TRUE(record.IsOpen);
}

TEST(ShippedBoxes, CarryTheirOwnOutlineSwitchedOff) {
    platform::testing::HeadlessWorld world;
    world.UseData();
    const std::vector<Box*> boxes = platform::Resources::LoadAllTemplates<Box>("Boxes");
    // Guards the loop: with no templates found it would check nothing and still pass.
    ASSERT_EQ(boxes.size(), 4u);
    for (const Box* original : boxes) {
        SCOPED_TRACE(original->gameObject().name());
        Box* box = world.world().Instantiate(original->gameObject())->GetComponent<Box>();
        ASSERT_TRUE(box->_outline);
        // The template's reference must lead to the copy's component after copying. If it still
        // led to the template, aiming at one box would switch the outline on the shared original.
        EXPECT_EQ(&box->_outline->gameObject(), &box->gameObject()) << "the copy's own, around the whole box";
        EXPECT_FALSE(box->_outline->enabled()) << "lit only while the box is aimed at";
        EXPECT_EQ(box->gameObject().GetComponents<platform::Outline>().size(), 1u);
    }
    EXPECT_EQ(world.log().Count(platform::LogLevel::Warning) + world.log().Count(platform::LogLevel::Error), 0u);
}

} // namespace
} // namespace Velmora::Brimstall
