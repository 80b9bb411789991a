#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "store/player/interactable.h"

namespace platform {
class BoxCollider;
class Outline;
class Rigidbody;
} // namespace platform

namespace Velmora::Brimstall {

class PlayerController;

// Makes an object with a box collider and a rigid body something the player picks up, carries
// at the hold point and throws, unless it would land inside something.
class MyObjInteraction : public platform::Component, public IInteractable {
public:
    platform::Handle<PlayerController> player;
    // Found on this object in the creation step.
    platform::Handle<platform::BoxCollider> boxCollider;
    platform::Handle<platform::Rigidbody> _rb;
    // Designer-set; may be absent.
    platform::Handle<platform::Outline> _outline;

    void Awake() override;

    void Interact(PlayerController& player) override;
    void OnFocused() override {}
    void OnDefocused() override {}
    void OnOutline() override;
    void OffOutline() override;

    void Throw();

    template <class T>
    static void Describe(T& type);

protected:
    virtual void Place() {}

private:
    bool HasRoomToThrow() const;
};

} // namespace Velmora::Brimstall
