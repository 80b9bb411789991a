#pragma once

#include "platform/core/object.h"
#include "platform/math/math.h"
#include "store/player/interactable.h"
#include "store/player/interaction_properties.h"

namespace platform {
class BoxCollider;
}

namespace Velmora::Brimstall {

// One leaf of the double entrance door. Both leaves turn together when the player taps one or
// a customer walks into one; while a leaf turns it has no collider, and the doors never close
// by themselves.
class EntranceDoor : public InteractionProperties, public IInteractable {
public:
    // Local Euler angles when open; closed is (0, 0, 0).
    platform::Vector3 openAngle{0, 0, 0};
    platform::Handle<EntranceDoor> pairDoor;
    platform::Handle<platform::BoxCollider> boxCollider;
    // Changes only when a turn completes.
    bool isOpen = false;

    void Awake() override;

    void Interact(PlayerController& player) override;
    void OnFocused() override;
    void OnDefocused() override;
    void OnOutline() override;
    void OffOutline() override;

    // Turn this leaf alone.
    void Open();
    void Close();
    // Customers walking into a closed door open both leaves, silently.
    void OpenIfClosed();

    template <class T>
    static void Describe(T& type);

private:
    void Turn(const platform::Vector3& angles, bool open);
};

} // namespace Velmora::Brimstall
