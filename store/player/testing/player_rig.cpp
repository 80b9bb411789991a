/*
 * Builds a small scene by hand in which the player controller can run without the shipped store:
 * game data, a floor, a HUD on its canvas and a player with camera and hands. The constructor
 * wires the parts together and steps once, so a test starts with everything attached. Tests then
 * place blocks or probes, turn the player and step frames, and read the results from the shared
 * call list and the buttons' active flags.
 */
#include "store/player/testing/player_rig.h"

#include "platform/audio/audio_source.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_testing.h"
#include "store/hud/interact_message.h"
#include "store/hud/message.h"
#include "store/hud/ui_manager.h"
#include "store/player/hold_button.h"
#include "store/player/player_controller.h"

namespace Velmora::Brimstall::testing {

namespace {
// Each button is 60 wide and the callers space them 70 apart, so none overlap: Interact covers 0
// to 60 and Furniture Interact 70 to 130.
template <class Control>
Control* MakeButton(platform::World& world, platform::Transform& canvas, const std::string& name, float x) {
    platform::GameObject& go = platform::testing::MakeElement(world, name, canvas, {x, 10, 60, 40}).gameObject();
    go.AddComponent<platform::Image>();
    return go.AddComponent<Control>();
}
} // namespace

PlayerRig::PlayerRig(platform::testing::HeadlessWorld& w) : world(w) {
    platform::World& scene = world.world();
    world.UseData();
    // A box 1 high centred at -0.5 has its top at y 0, level with the player's feet.
    Block("Floor", {0, -0.5f, 0}, 0, {40, 1, 40});

    platform::GameObject* hudObject = world.Create("HUD");
    hud = hudObject->AddComponent<UIManager>();
    platform::Canvas& canvas = *world.Create("Canvas", &hudObject->transform())->AddComponent<platform::Canvas>();
    canvas.scaleMode = platform::CanvasScaleMode::ConstantPixelSize;
    interactButton = MakeButton<platform::Button>(scene, canvas.transform(), "Interact", 0);
    furnitureButton = MakeButton<platform::Button>(scene, canvas.transform(), "Furniture Interact", 70);
    throwButton = MakeButton<platform::Button>(scene, canvas.transform(), "Throw", 140);
    openButton = MakeButton<platform::Button>(scene, canvas.transform(), "Open", 210);
    closeButton = MakeButton<platform::Button>(scene, canvas.transform(), "Close", 280);
    setPriceButton = MakeButton<platform::Button>(scene, canvas.transform(), "Set Price", 350);
    placeButton = MakeButton<HoldButton>(scene, canvas.transform(), "Place", 420);
    takeButton = MakeButton<HoldButton>(scene, canvas.transform(), "Take", 490);
    hud->interactButton = interactButton;
    hud->Furniture_interactButton = furnitureButton;
    hud->throwButton = throwButton;
    hud->openButton = openButton;
    hud->closeButton = closeButton;
    hud->setPriceButton = setPriceButton;
    hud->placeButton = placeButton;
    hud->takeButton = takeButton;

    platform::GameObject& line = platform::testing::MakeElement(scene, "Message", canvas.transform(), {0, 300, 400, 40}).gameObject();
    // The group and the child label are in place before Message is added, so they are there from
    // its first moment.
    line.AddComponent<platform::CanvasGroup>();
    world.Create("Label", &line.transform())->AddComponent<platform::Text>();
    hud->message = line.AddComponent<Message>();
    platform::GameObject& hint = platform::testing::MakeElement(scene, "Hint", canvas.transform(), {0, 250, 400, 40}).gameObject();
    hint.AddComponent<platform::Text>();
    hud->interactMessage = hint.AddComponent<InteractMessage>();

    platform::GameObject* body = world.Create("Player");
    body->setTag("Player");
    body->setLayer(15);
    auto* capsule = body->AddComponent<platform::CharacterController>();
    capsule->center = {0, 1, 0};
    capsule->radius = 0.4f;
    body->AddComponent<platform::AudioSource>()->playOnAwake = false;
    camera = world.Create("Main Camera", &body->transform());
    camera->setTag("MainCamera");
    camera->transform().SetLocalPosition({0, 1.7f, 0});
    camera->AddComponent<platform::Camera>();
    hands = world.Create("Hold Point", &camera->transform());
    // Being a child of the camera, the hold point follows both yaw and pitch. With the player at
    // the origin looking level it lies at (0.3, 1.4, 0.7).
    hands->transform().SetLocalPosition({0.3f, -0.3f, 0.7f});
    // The controller joins a body that already has its capsule, audio source and camera, and gets
    // its two references before the first step, so no frame runs with a half-built player.
    player = body->AddComponent<PlayerController>();
    player->holdPoint = hands;
    player->playerCamera = camera;
    world.Step();
}

platform::GameObject* PlayerRig::Block(const std::string& name, const platform::Vector3& position, int layer,
                                       const platform::Vector3& size) {
    platform::GameObject* go = world.Create(name);
    go->setLayer(layer);
    go->transform().SetPosition(position);
    // The size goes into the collider and the transform keeps its scale. As the box is centred on
    // its position, a default block needs y 0.25 to rest on the floor.
    go->AddComponent<platform::BoxCollider>()->size = size;
    return go;
}

ProbeInteractable* PlayerRig::Probe(const std::string& name, const platform::Vector3& position, int layer) {
    auto* probe = Block(name, position, layer)->AddComponent<ProbeInteractable>();
    probe->setName(name);
    // All probes write to the rig's one list, so the order of calls between different probes can
    // be checked, as in "A.OffOutline" before "B.OnOutline". The rig has to outlive any call a
    // probe still receives.
    probe->calls = &calls;
    return probe;
}

void PlayerRig::Face(float yaw, float pitch) {
    player->transform().SetRotation(platform::EulerRotation({0, yaw, 0}));
    // The controller's own pitch is set together with the camera's, so the two agree when the next
    // frame runs. No frame is stepped here.
    player->rotationX = pitch;
    camera->transform().SetLocalEulerAngles({pitch, 0, 0});
}

void PlayerRig::StepWithInteract(bool held) {
    world.input().SetButton("Interact", held);
    world.Step();
}

// Looks at the button's own flag and ignores its parents; a null button counts as not shown.
bool PlayerRig::Shown(const platform::Component* button) { return button && button->gameObject().activeSelf(); }

} // namespace Velmora::Brimstall::testing
