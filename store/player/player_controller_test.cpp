/*
 * Plays the player's body through a simulated scene frame by frame and checks its position, hands,
 * sounds, focus, buttons and tutorial report. The base fixture builds a headless world and a rig
 * that holds the player; two derived fixtures stand targets round the player, so that a yaw alone
 * picks what the aim meets. A test sets axes, facing or state, steps the world and reads the
 * outcome. A new facing reaches the focus and the buttons only through a step, so the step has to
 * come before those checks. Calls on the probe interactables gather in one shared list that keeps
 * growing until a test clears it.
 */
#include "store/player/player_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_service.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/outline.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_testing.h"
#include "store/catalog/product.h"
#include "store/furniture/furniture.h"
#include "store/hud/price_customizer.h"
#include "store/hud/ui_manager.h"
#include "store/player/interaction_blocker.h"
#include "store/player/testing/player_rig.h"
#include "store/seams/testing/reported_milestones.h"
#include "store/seams/tutorial.h"
#include "store/stock/shelf.h"

namespace Velmora::Brimstall {
namespace {

using platform::Vector3;
using State = PlayerController::State;
using Calls = std::vector<std::string>;
using testing::PlayerRig;

// Height at which the aim targets are centred, so that a level look meets them and a yaw is enough
// to choose one.
constexpr float kEye = 1.7f;

// Member order matters: the rig is built from the world and the player reference is read from the
// rig, so each must be declared after what it uses.
struct PlayerControllerTest : ::testing::Test {
    platform::testing::HeadlessWorld world;
    PlayerRig rig{world};
    PlayerController& player = *rig.player;
};

// Walking and looking

TEST_F(PlayerControllerTest, WalksFromTheAxesAtItsSpeedAndStandsStillWhileBusy) {
    // One second at 7.5 units a second should end at z = 7.5. The tolerance of 0.1 is less than
    // one frame's walk of 7.5 * 0.02 = 0.15, so a frame too many or too few would show.
    world.input().SetAxis("Vertical", 1);
    world.StepSeconds(1);
    EXPECT_NEAR(player.transform().position().z, 7.5f, 0.1f);
    EXPECT_NEAR(player.transform().position().x, 0, 1e-3f);
    EXPECT_NEAR(player.transform().position().y, 0, 0.1f) << "standing on the floor";
    EXPECT_TRUE(player.controller->isGrounded());

    // The forward axis stays as set until it is changed, so it is zeroed to leave pure strafing:
    // 0.4 s * 7.5 = 3 units toward negative x.
    world.input().SetAxis("Vertical", 0);
    world.input().SetAxis("Horizontal", -1);
    world.StepSeconds(0.4);
    EXPECT_NEAR(player.transform().position().x, -3.0f, 0.1f) << "strafing along the body's right";

    // The strafe axis is still at -1 here, so it is the state alone that has to hold the body in
    // place. The look input of 10 would likewise turn a free player.
    for (State state : {State::Working, State::Busy}) {
        player.CurrentState = state;
        const Vector3 before = player.transform().position();
        world.input().SetAxis("Look X", 10);
        world.StepSeconds(0.5);
        EXPECT_LT(glm::distance(player.transform().position(), before), 1e-3f);
        EXPECT_NEAR(player.transform().eulerAngles().y, 0, 1e-3f) << "and does not turn";
    }
}

TEST_F(PlayerControllerTest, LookInputTurnsPerFrameWhateverTheFrameTakes) {
    // The two frame lengths differ five times over, yet both must give 10 * lookSpeed 2 = 20
    // degrees. The pitch input asks for 30 * 2 = 60 degrees and is cut to lookXLimit, 45. Facing 0
    // again at the top of the round keeps the first turn out of the second.
    for (float step : {0.02f, 0.1f}) {
        SCOPED_TRACE(step);
        rig.Face(0);
        world.SetStep(step);
        world.input().SetAxis("Look X", 10);
        world.input().SetAxis("Look Y", 30);
        world.Step();
        EXPECT_NEAR(player.transform().eulerAngles().y, 20, 1e-3f);
        EXPECT_EQ(player.rotationX, -45) << "pitch held at the limit";
        // Euler angles are read back in the range 0 to 360, so a pitch of -45 appears as 315.
        EXPECT_NEAR(rig.camera->transform().localEulerAngles().x, 315, 1e-3f);
        world.input().SetAxis("Look X", 0);
        world.input().SetAxis("Look Y", 0);
    }
}

TEST_F(PlayerControllerTest, FallsUntilItStandsThenStopsGathering) {
    // A fall of 2 units at 9.81 takes about 0.64 s, so 1.5 s leaves plenty of frames standing on
    // the floor before the velocity is checked.
    player.transform().SetPosition({0, 2, 0});
    world.StepSeconds(1.5);
    EXPECT_NEAR(player.transform().position().y, 0, 0.1f);
    world.Step();
    // One frame of gravity is 9.81 * 0.02 = 0.196, just inside the bound of 0.206. Speed kept from
    // earlier frames would soon go beyond it.
    EXPECT_GE(player.playerVelocity.y, -9.81f * 0.021f) << "reset on the ground each frame";
}

// Without input nothing walks the player, yet the floor, whatever pushes in and gravity
// still have their say.
TEST_F(PlayerControllerTest, StandingStillItStaysPutIsPushedOutAndFallsWhenTheFloorGoes) {
    // Half a second lets the body settle first; the position taken next is compared exactly, so
    // even a tiny drift in one of the 120 frames fails.
    world.StepSeconds(0.5);
    const Vector3 resting = player.transform().position();
    for (int i = 0; i < 120; ++i) {
        world.Step();
        ASSERT_TRUE(player.controller->isGrounded()) << "frame " << i;
        ASSERT_EQ(player.transform().position(), resting) << "frame " << i;
    }

    // The crate is 1 unit wide and centred 0.6 to the right, so its near face lies 0.1 from the
    // body's centre and the two overlap. The way out is toward negative x, with no input given.
    rig.Block("Crate pushed in", {resting.x + 0.6f, 0.5f, resting.z}, 0, {1, 1, 1});
    world.Step();
    EXPECT_LT(player.transform().position().x, resting.x - 0.05f) << "moved out of the crate";

    world.world().Find("Floor")->SetActive(false);
    // Half a second of free fall covers about 1.2 units, well past the 0.5 asked for below.
    world.StepSeconds(0.5);
    EXPECT_LT(player.transform().position().y, resting.y - 0.5f) << "falls once the floor is gone";
    EXPECT_FALSE(player.controller->isGrounded());
}

TEST_F(PlayerControllerTest, TheHandsSwayWithTheLookAndSettleWithoutInput) {
    const Vector3 origin = player.holdPointOrigin;
    EXPECT_EQ(origin, Vector3(0.3f, -0.3f, 0.7f));
    player.CurrentState = State::Busy;  // sway follows the look even when the body cannot turn
    // 100 * swayAmount 0.05 = 5, which maxSwayAmount cuts to 0.2. Sway pulls the hands toward that
    // offset at rate 5 while bob pulls them back to the origin at rate 8, so they settle at 0.2 *
    // 5 / (5 + 8), about 0.077 to the left. Three seconds is ample for that balance to be reached.
    world.input().SetAxis("Look X", 100);
    world.StepSeconds(3);
    EXPECT_NEAR(rig.hands->transform().localPosition().x, origin.x - 0.2f * 5 / 13, 0.01f)
        << "sway pulls to the limit, bob back to rest";
    world.input().SetAxis("Look X", 0);
    world.StepSeconds(3);
    EXPECT_LT(glm::distance(rig.hands->transform().localPosition(), origin), 1e-3f);
}

TEST_F(PlayerControllerTest, FootstepsFollowTheDistanceWalked) {
    platform::Pcm pcm;
    pcm.samples.assign(100, 0.0f);
    auto clip = platform::AudioClip::FromPcm("Step", pcm);
    // Counts by clip name over the plays the audio service has recorded since the world began, so
    // a later count includes the earlier ones.
    const auto steps = [&] {
        int n = 0;
        for (const auto& play : platform::AudioService::Of(world.world()).plays()) n += play.clip == "Step";
        return n;
    };
    world.input().SetAxis("Vertical", 1);
    world.StepSeconds(1.0);
    EXPECT_EQ(steps(), 0) << "no clips, no sound";

    // The list holds plain pointers, so the local clip has to outlive the steps played below. The
    // walk axis is still at 1.
    player.footstepClips = {clip.get()};
    // 1.2 s is 60 frames, which hold four whole runs of 14. A run needs 14 frames because 13 *
    // 0.15 = 1.95 falls short of the step distance and 14 * 0.15 = 2.1 passes it.
    world.StepSeconds(1.2);
    // 7.5 units a second, a step every 2 units: one every 14 frames of 0.02 s.
    EXPECT_EQ(steps(), 4);
}

// Focus

struct FocusTest : PlayerControllerTest {
    // Yaw 0 looks along positive z and yaw 90 along positive x. That puts Box at 0, Other at 90,
    // Floor Tile at -90, Layer 12 at 180, Layer 16 at 135 and Bare at -45, all within the interact
    // distance of 3.5. Nothing stands at -135.
    FocusTest() {
        box = rig.Probe("Box", {0, kEye, 2});
        other = rig.Probe("Other", {2, kEye, 0});
        rig.Block("Floor Tile", {-2, kEye, 0}, 0);
        rig.Block("Layer 12", {0, kEye, -2}, 12);
        rig.Block("Layer 16", {1.5f, kEye, -1.5f}, 16);
        rig.Block("Bare", {-1.5f, kEye, 1.5f}, 8);
        holdRing = world.Create("Ring")->AddComponent<platform::Image>();
        rig.hud->holdProgressImage = holdRing;
        // Ends on the empty direction and clears the list, so a test starts with nothing focused
        // and no calls left from the setup.
        rig.Face(-135);
        world.Step();
        rig.calls.clear();
    }
    void FaceAndStep(float yaw) {
        rig.Face(yaw);
        world.Step();
    }
    // Plain pointers to objects the world owns; they are valid only while those objects exist.
    testing::ProbeInteractable* box = nullptr;
    testing::ProbeInteractable* other = nullptr;
    platform::Image* holdRing = nullptr;
};

TEST_F(FocusTest, TheAimOnAnInteractableFocusesItAndMovingOnSwapsInOrder) {
    // The outline comes on before the focus callback, and both happen once, in the frame the aim
    // arrives.
    FaceAndStep(0);
    EXPECT_EQ(rig.calls, (Calls{"Box.OnOutline", "Box.OnFocused"}));
    EXPECT_TRUE(PlayerRig::Shown(rig.interactButton));
    world.Step(3);
    EXPECT_EQ(rig.calls.size(), 2u) << "nothing more while the aim stays";

    rig.calls.clear();
    FaceAndStep(90);
    // The old interactable is fully let go before the new one is lit. In a swap the defocus
    // callback comes before its outline goes off, the reverse of the order when the aim moves on
    // to nothing.
    EXPECT_EQ(rig.calls, (Calls{"Box.OnDefocused", "Box.OffOutline", "Other.OnOutline", "Other.OnFocused"}));
    EXPECT_EQ(player.lastInteractable.get(), other);
}

TEST_F(FocusTest, WhatTheAimMeetsDecidesWhetherTheFocusEnds) {
    struct Case {
        const char* what;
        float yaw;
        bool ends;
    };
    // The yaws are those of the blocks placed by the fixture. Only some of what the ray can meet
    // ends a focus; the first two cases leave Box focused although the aim is no longer on it.
    const Case cases[] = {
        {"another layer (the floor, a wall)", -90, false},
        {"an interactable layer object with nothing to use", -45, false},
        {"layer 12", 180, true},
        {"layer 16", 135, true},
        {"empty space", -135, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh focus on Box, and the list is cleared so that only the
        // turn away is recorded.
        FaceAndStep(0);
        rig.calls.clear();
        FaceAndStep(c.yaw);
        if (c.ends) {
            // Here the outline goes off first and the defocus callback follows.
            EXPECT_EQ(rig.calls, (Calls{"Box.OffOutline", "Box.OnDefocused"}));
            EXPECT_FALSE(player.lastInteractable);
            EXPECT_FALSE(PlayerRig::Shown(rig.interactButton));
            EXPECT_FALSE(holdRing->gameObject().activeSelf()) << "hold progress reported as 0";
        } else {
            EXPECT_EQ(rig.calls, Calls{});
            EXPECT_EQ(player.lastInteractable.get(), box);
            EXPECT_TRUE(PlayerRig::Shown(rig.interactButton));
            // A press and a release with the button still shown: a kept focus is not enough for a
            // use, the ray has to meet the interactable in that frame.
            rig.StepWithInteract(true);
            rig.StepWithInteract(false);
            EXPECT_EQ(rig.calls, Calls{}) << "nothing is used through it";
        }
    }
}

TEST_F(FocusTest, TheFrameTheAimReachesAnInteractableCanUseIt) {
    // Turns without stepping, so the focus and the press fall in the same frame. The use can
    // succeed only because the focus is worked out before the button is read.
    rig.Face(0);
    rig.StepWithInteract(true);
    EXPECT_EQ(rig.calls, (Calls{"Box.OnOutline", "Box.OnFocused", "Box.Interact"}));
    EXPECT_FALSE(PlayerRig::Shown(rig.interactButton)) << "hidden right after the use";
    // The button is still down from the previous frame, so this is no new press and must not use
    // Box again.
    rig.StepWithInteract(true);
    EXPECT_EQ(rig.calls.size(), 3u) << "used once per press";
}

TEST_F(FocusTest, ABlockerTakesTheAimAndHidesTheButton) {
    FaceAndStep(0);
    // Stands at distance 1 in front of Box at distance 2, so the ray meets it first. It is created
    // on layer 0, and adding the component is what moves it to layer 8.
    auto* blocker = rig.Block("Blocker", {0, kEye, 1}, 0)->AddComponent<InteractionBlocker>();
    EXPECT_EQ(blocker->gameObject().layer(), 8) << "put on the interactable layer";
    rig.calls.clear();
    // Cleared so that the message looked for below can only come from the next frame.
    world.log().Clear();
    world.Step();
    EXPECT_EQ(rig.calls, (Calls{"Box.OnDefocused", "Box.OffOutline"}));
    EXPECT_TRUE(world.log().Contains(platform::LogLevel::Info, "1"));
    EXPECT_FALSE(PlayerRig::Shown(rig.interactButton));
    rig.StepWithInteract(true);
    EXPECT_EQ(player.CurrentState, State::Free);
    EXPECT_EQ(rig.calls.size(), 2u);
}

// A piece of furniture the player can aim at, recording its uses.
class UsableFurniture : public Furniture {
public:
    int uses = 0;
    // Leaves the player argument alone, so a use changes nothing but the count.
    void Interact(PlayerController&) override { ++uses; }
};

TEST_F(FocusTest, FurnitureIsUsedByHoldingTheButtonUpToItsThreshold) {
    platform::GameObject* go = rig.Block("Unit", {0, kEye, -2}, 8);
    go->setTag("Furniture");
    // Held up at eye height; a piece in the air without a body would fall.
    go->AddComponent<platform::Rigidbody>()->isKinematic = true;
    auto* unit = go->AddComponent<UsableFurniture>();
    FaceAndStep(180);
    EXPECT_TRUE(PlayerRig::Shown(rig.furnitureButton));
    EXPECT_FALSE(PlayerRig::Shown(rig.interactButton));

    // With a threshold of 2 the held button is never enough. The ring stays at 1 / 2 = 0.5 after
    // two held frames, because the hold value is 1 from the first of them and does not grow with
    // time.
    player.interactHoldThreshold = 2;
    rig.StepWithInteract(true);
    rig.StepWithInteract(true);
    EXPECT_EQ(unit->uses, 0) << "never reached above 1";
    EXPECT_TRUE(holdRing->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(holdRing->fillAmount, 0.5f);
    rig.StepWithInteract(false);
    EXPECT_FALSE(holdRing->gameObject().activeSelf());

    // The same hold value of 1 now meets the threshold, so a single held frame is a use.
    player.interactHoldThreshold = 1;
    rig.StepWithInteract(true);
    EXPECT_EQ(unit->uses, 1) << "used in the first frame the button is held";
    EXPECT_FALSE(PlayerRig::Shown(rig.furnitureButton));
    rig.StepWithInteract(false);

    // Looks away and back so that the furniture is focused anew and its button returns after the
    // use hid it, then swaps straight to Box.
    FaceAndStep(0);
    FaceAndStep(180);
    FaceAndStep(0);
    EXPECT_TRUE(PlayerRig::Shown(rig.interactButton));
    EXPECT_TRUE(PlayerRig::Shown(rig.furnitureButton)) << "moving on from furniture leaves its button";
    // Aiming at nothing hides both buttons, including the one the swap left behind.
    FaceAndStep(-135);
    EXPECT_FALSE(PlayerRig::Shown(rig.interactButton));
    EXPECT_FALSE(PlayerRig::Shown(rig.furnitureButton));
}

TEST_F(FocusTest, WhileHoldingTheTrashCanAimedAtIsOutlined) {
    testing::ProbeInteractable* can = rig.Probe("Trash", {0, kEye, -2});
    can->gameObject().setTag("Trash");
    // Focuses Box while the player is still free, so that the last check has a focus to find
    // unchanged. The state is then set directly, without anything being picked up.
    FaceAndStep(0);
    player.CurrentState = State::Holding;
    rig.calls.clear();
    FaceAndStep(180);
    EXPECT_EQ(rig.calls, (Calls{"Trash.OnOutline"}));
    FaceAndStep(90);
    EXPECT_EQ(rig.calls, (Calls{"Trash.OnOutline"})) << "another interactable changes nothing";
    FaceAndStep(-135);
    // The outline goes once the aim meets nothing, yet Trashcan still refers to the can
    // afterwards.
    EXPECT_EQ(rig.calls, (Calls{"Trash.OnOutline", "Trash.OffOutline"}));
    EXPECT_EQ(player.Trashcan.get(), can);
    EXPECT_EQ(player.lastInteractable.get(), box) << "focus is not re-evaluated while holding";
}

// Pricing

struct SetPriceTest : PlayerControllerTest {
    // Stands a stocked shelf at yaw 0 and an empty one at yaw 90 and leaves yaw 180 bare. The
    // price bar's outline starts off, so finding it on shows that the player lit it.
    SetPriceTest() {
        platform::GameObject* model = world.world().CreateTemplate("Can");
        model->AddComponent<platform::MeshRenderer>()->gameObject().transform().SetLocalScale({0.2f, 0.2f, 0.2f});
        milk.name = "Milk";
        milk.model = model;
        stocked = Shelf("Stocked", {0, kEye, 2});
        stocked->Product = &milk;
        platform::GameObject* bar = world.Create("Price Bar", &stocked->transform());
        bar->AddComponent<platform::MeshRenderer>();
        stocked->BarOutline = bar->AddComponent<platform::Outline>();
        stocked->BarOutline->SetEnabled(false);
        empty = Shelf("Empty", {2, kEye, 0});
        world.Step();
    }
    // Inside the fixture this method hides the class of the same name, which is why the type is
    // written out in full here and in the fields. The block goes on layer 13, not on the
    // interactable layer 8.
    Velmora::Brimstall::Shelf* Shelf(const std::string& name, const Vector3& at) {
        return rig.Block(name, at, 13, {1, 0.4f, 0.5f})->AddComponent<Velmora::Brimstall::Shelf>();
    }
    void FaceAndStep(float yaw) {
        rig.Face(yaw);
        world.Step();
    }
    Product milk;
    Velmora::Brimstall::Shelf* stocked = nullptr;
    Velmora::Brimstall::Shelf* empty = nullptr;
};

TEST_F(SetPriceTest, StockedShelvesOfferTheButtonAndEmptyOnesDoNotReplaceThem) {
    FaceAndStep(0);
    EXPECT_TRUE(PlayerRig::Shown(rig.setPriceButton));
    EXPECT_EQ(player.lastShelf.get(), stocked);
    EXPECT_TRUE(stocked->BarOutline->enabled()) << "its price bar is lit while the button is offered";

    FaceAndStep(90);
    // The button and the bar's light follow the current aim, while lastShelf changes only for
    // another stocked shelf or when the aim meets none. It can therefore name a shelf the player
    // is not looking at.
    EXPECT_FALSE(PlayerRig::Shown(rig.setPriceButton));
    EXPECT_EQ(player.lastShelf.get(), stocked) << "an empty shelf keeps the stocked one";
    EXPECT_FALSE(stocked->BarOutline->enabled());

    FaceAndStep(180);
    EXPECT_FALSE(PlayerRig::Shown(rig.setPriceButton));
    EXPECT_EQ(player.lastShelf.get(), nullptr);
}

TEST_F(SetPriceTest, TheButtonOfAShelfEmptiedMeanwhileOnlyHidesItself) {
    FaceAndStep(0);
    ASSERT_TRUE(PlayerRig::Shown(rig.setPriceButton));
    stocked->Product = nullptr;  // a customer took the last model
    world.log().Clear();
    // Clicked with no frame in between, so the button is still shown from when the shelf had a
    // product. The click has to look at the shelf again, and the player must stay free because no
    // panel opens that could release them.
    ASSERT_TRUE(platform::testing::Click(*rig.setPriceButton));
    EXPECT_FALSE(PlayerRig::Shown(rig.setPriceButton));
    EXPECT_EQ(player.CurrentState, State::Free);
    EXPECT_EQ(world.log().Count(platform::LogLevel::Warning), 0u);
}

TEST_F(SetPriceTest, TheButtonOpensThePanelAndKeepsThePlayerStillUntilItCloses) {
    PriceCustomizer* panel = world.Create("Price Panel")->AddComponent<PriceCustomizer>();
    rig.hud->priceCustomizer = panel;
    bool earlierListener = false;
    // Subscribed before the panel opens, and opening it drops this listener. Code that wants to
    // hear the close event has to subscribe after the opening.
    panel->OnClose.Subscribe([&] { earlierListener = true; });
    FaceAndStep(0);
    ASSERT_TRUE(platform::testing::Click(*rig.setPriceButton));
    EXPECT_EQ(player.CurrentState, State::Busy);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_EQ(panel->product, &milk);
    EXPECT_FALSE(PlayerRig::Shown(rig.setPriceButton));

    // Leaving both hides the panel and frees the player; without the second part the body would
    // stay locked in Busy.
    player.LeavePriceCustomizer();
    EXPECT_EQ(player.CurrentState, State::Free);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_FALSE(earlierListener) << "each opening rebinds the panel's close event";
}

TEST_F(SetPriceTest, PickingSomethingUpWithdrawsTheButton) {
    FaceAndStep(0);
    ASSERT_TRUE(PlayerRig::Shown(rig.setPriceButton));
    // The state is a public field written from outside, so the button and lastShelf are withdrawn
    // on the next frame and not at the assignment.
    player.CurrentState = State::Holding;
    world.Step();
    EXPECT_FALSE(PlayerRig::Shown(rig.setPriceButton));
    EXPECT_EQ(player.lastShelf.get(), nullptr);
}

// Front position

TEST_F(PlayerControllerTest, FurnitureIsHeldNearerTheLowerTheCameraLooks) {
    struct Case {
        float pitch;
        Vector3 body;
        Vector3 front;
    };
    // The distance is 3 - pitch / 45, so 22.5 degrees down gives 2.5, and looking up stays at 3.
    // In the last row x = 1.234 is rounded down to 1.2, and the body's height of 0.9 does not
    // reach the result.
    const Case cases[] = {
        {45, {0, 0, 0}, {0, 0, 2.0f}},
        {22.5f, {0, 0, 0}, {0, 0, 2.5f}},
        {0, {0, 0, 0}, {0, 0, 3.0f}},
        {-30, {0, 0, 0}, {0, 0, 3.0f}},
        {0, {1.234f, 0.9f, 0}, {1.2f, 0, 3.0f}},
    };
    // Switched off so that the body can be placed by hand, even above the floor, without the
    // controller taking part.
    player.controller->SetEnabled(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        player.transform().SetPosition(c.body);
        rig.Face(0, c.pitch);
        const Vector3 front = player.GetFrontPosition();
        EXPECT_NEAR(front.x, c.front.x, 1e-5f);
        EXPECT_EQ(front.y, 0);
        EXPECT_NEAR(front.z, c.front.z, 1e-5f);
    }
}

// The tutorial's first task

TEST_F(PlayerControllerTest, TheFirstTaskCompletesOnceThePlayerHasWalkedAwayAfterItStarted) {
    // Stands in the scene as the tutorial and records the milestones the player reports; its index
    // says which task is current.
    auto* tasks = world.Create("Tutorial")->AddComponent<testing::ReportedMilestones>();
    const std::vector<std::string> walked = testing::Milestones({milestone::kWalked});
    // With the controller off, gravity and collisions cannot alter the distances set by walkTo.
    player.controller->SetEnabled(false);
    const auto walkTo = [&](float z) {
        player.transform().SetPosition({0, 0, z});
        world.Step();
    };
    walkTo(10);
    EXPECT_TRUE(tasks->reported.empty()) << "not before the task has started";
    // Returns to 0 so that the next two positions bracket the limit: exactly 5 units is not far
    // enough, 5.01 is.
    walkTo(0);
    player.CheckPlayerMove();
    walkTo(5.0f);
    EXPECT_TRUE(tasks->reported.empty());
    walkTo(5.01f);
    EXPECT_EQ(tasks->reported, walked);
    walkTo(9);
    EXPECT_EQ(tasks->reported, walked) << "once per start";

    tasks->index = 1;
    player.CheckPlayerMove();
    walkTo(9.5f);
    EXPECT_EQ(tasks->reported, walked) << "only while the first task is current";
}

TEST_F(PlayerControllerTest, ASecondPlayerInTheSceneRemovesItself) {
    // Held by handle and not by pointer, because a handle can still be asked whether its object
    // exists after the object is destroyed.
    const platform::Handle<platform::GameObject> copy = world.Create("Second Player");
    // The returned component is not kept: the second player destroys its object while being added,
    // before any step, and leaves Instance pointing at the first.
    copy->AddComponent<PlayerController>();
    EXPECT_EQ(PlayerController::Instance.get(), &player);
    EXPECT_FALSE(copy) << "gone at once";
}

} // namespace
} // namespace Velmora::Brimstall
