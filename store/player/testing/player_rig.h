#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/math.h"
#include "platform/testing/headless_world.h"
#include "store/player/interactable.h"

namespace platform {
class Button;
class Collider;
class GameObject;
} // namespace platform

namespace Velmora::Brimstall {
class HoldButton;
class PlayerController;
class UIManager;
} // namespace Velmora::Brimstall

namespace Velmora::Brimstall::testing {

// Records the calls an interactable gets, in order, into a shared list.
class ProbeInteractable : public platform::Component, public IInteractable {
public:
    std::vector<std::string>* calls = nullptr;

    void Interact(PlayerController&) override { Record("Interact"); }
    void OnFocused() override { Record("OnFocused"); }
    void OnDefocused() override { Record("OnDefocused"); }
    void OnOutline() override { Record("OnOutline"); }
    void OffOutline() override { Record("OffOutline"); }

private:
    void Record(const std::string& call) {
        if (calls) calls->push_back(name() + "." + call);
    }
};

// The store's game data, a floor, the HUD buttons and lines the player talks to, and a player
// at the origin facing +Z with its camera 1.7 up and its hands in front of the camera.
struct PlayerRig {
    explicit PlayerRig(platform::testing::HeadlessWorld& world);

    // A solid box `size` big, its centre at `position`, on `layer`.
    platform::GameObject* Block(const std::string& name, const platform::Vector3& position, int layer,
                                const platform::Vector3& size = {0.5f, 0.5f, 0.5f});
    // A block on `layer` that records its interactable calls into `calls`.
    ProbeInteractable* Probe(const std::string& name, const platform::Vector3& position, int layer = 8);
    // Turns the body to `yaw` and the camera to `pitch` (degrees, down positive).
    void Face(float yaw, float pitch = 0);
    // Steps one frame with the interact button held or not.
    void StepWithInteract(bool held);

    static bool Shown(const platform::Component* button);

    platform::testing::HeadlessWorld& world;
    std::vector<std::string> calls;
    UIManager* hud = nullptr;
    PlayerController* player = nullptr;
    platform::GameObject* camera = nullptr;
    platform::GameObject* hands = nullptr;
    platform::Button* interactButton = nullptr;
    platform::Button* furnitureButton = nullptr;
    platform::Button* throwButton = nullptr;
    platform::Button* openButton = nullptr;
    platform::Button* closeButton = nullptr;
    platform::Button* setPriceButton = nullptr;
    HoldButton* placeButton = nullptr;
    HoldButton* takeButton = nullptr;
};

} // namespace Velmora::Brimstall::testing
