#pragma once

#include <string_view>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/tween/sequence.h"
#include "store/player/interactable.h"
#include "store/state/game_data.h"
#include "store/stock/product_container.h"

namespace platform {
class Enclosure;
class GameObject;
class Rigidbody;
struct Collision;
} // namespace platform

namespace Velmora::Brimstall {

class PlayerController;
class Shelf;

// A delivery box: a product container with four lids that the player picks up, opens, empties
// onto shelves, refills from them and throws. A thrown box is rubbish for the trash can. Every
// save appends the box's record.
class Box : public ProductContainer, public IInteractable {
public:
    // The collider's local size rounded down to tenths, so that boxes of one template compare equal.
    platform::Vector3 Size() const override;
    bool IsOpen() const { return isOpen; }
    bool IsDisposable() const { return isDisposable; }
    bool IsCheckingCollision() const { return isCheckingCollision; }
    // The running lid animation: open and close wait for it to end.
    bool LidsMoving() const { return lidSequence.IsActive(); }

    void Awake() override;
    void Start() override;
    void OnCollisionEnter(const platform::Collision& collision) override;

    void Interact(PlayerController& player) override;
    void OnFocused() override;
    void OnDefocused() override;
    void OnOutline() override;
    void OffOutline() override;

    void Open();
    void Close();
    // The open pose at once, without animation or sound: how a box saved open is loaded.
    void SetLidsOpen();
    void Throw();
    // The helper's gentle drop: no buttons, no player.
    void Manager_Trow();
    // The helper letting go of a box it has nowhere to put: it stays where it falls.
    void Manager_SetDown();

    // Moves the top model onto the shelf; false, with the reason on the message line, when it
    // cannot. Only the player's placing offers taking back from a shelf it has just started.
    bool Place(Shelf& shelf, bool IsPlayer);
    // Moves the shelf's top model into the box; false, with the reason, when it cannot.
    bool Take(Shelf& shelf);
    // Whether the box's product belongs in the section of the shelf's unit; says so when not.
    bool CheckProduct_Type(Shelf& shelf);
    void RemoveAllProduct(platform::GameObject& product);

    // Frozen (kinematic, no collider, component off) or free to be used.
    void toggleInteraction(bool istrue);
    bool IsFrozen() const { return isFrozen; }

    template <class T>
    static void Describe(T& type);

    platform::Handle<platform::GameObject> lidFront;
    platform::Handle<platform::GameObject> lidBack;
    platform::Handle<platform::GameObject> lidLeft;
    platform::Handle<platform::GameObject> lidRight;
    float collisionCheckDuration = 3;

private:
    void HandleOnSave(GameData& data);
    // Unparents the box and gives it back to physics with a push along its forward.
    void Release(float impulse);
    void SetChildrenLayer(int layer);
    // Whether the goods inside are hidden from view, as they are behind the lids once down.
    void SetShut(bool shut);
    void StepTutorial(std::string_view milestone);
    platform::Routine SwitchOffPhysics();
    platform::Routine CheckCollisions();
    // The lid animation: the first pair turns at once, the second 0.3 s later.
    void AnimateLids(const platform::Handle<platform::GameObject>& first1, float turn1,
                     const platform::Handle<platform::GameObject>& first2, float turn2,
                     const platform::Vector3& firstAxis,
                     const platform::Handle<platform::GameObject>& second1, float turn3,
                     const platform::Handle<platform::GameObject>& second2, float turn4,
                     const platform::Vector3& secondAxis);

    bool isOpen = false;
    bool isDisposable = false;
    bool isCheckingCollision = false;
    bool isFrozen = false;
    platform::Handle<platform::Rigidbody> body;
    platform::Handle<platform::Enclosure> enclosure;
    platform::Handle<PlayerController> player;
    platform::Sequence lidSequence;
    platform::RoutineHandle physicsSwitchOff;
};

} // namespace Velmora::Brimstall
