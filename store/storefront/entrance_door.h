#pragma once

#include <cstddef>
#include <vector>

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
    // Whether a ray from `origin`, `reach` long, might strike one of the doors in play: false
    // only when each is surely too far, so that a customer can spare the physics query.
    static bool AnyWithin(const platform::Vector3& origin, float reach);

    template <class T>
    static void Describe(T& type);

private:
    bool Within(const platform::Vector3& origin, float reach);
    void ReadColliders();

    // The colliders on the door's own object as last read, boxes apart from any other shape.
    std::vector<platform::Handle<platform::BoxCollider>> boxes;
    bool otherShapes = false;
    std::size_t componentsRead = 0;
    void Turn(const platform::Vector3& angles, bool open);
};

} // namespace Velmora::Brimstall
