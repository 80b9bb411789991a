#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/math.h"
#include "store/player/interactable.h"

namespace platform {
class AudioClip;
class AudioSource;
class Camera;
class CharacterController;
class GameObject;
class Transform;
struct RaycastHit;
} // namespace platform

namespace Velmora::Brimstall {

class Box;
class Shelf;
class ShelvingUnit;

// The player's first-person body: walks and looks from the named axes, sways and bobs the
// hands, plays footsteps, and aims a ray from the screen centre to focus and use what it
// meets, to offer the set-price button on stocked shelves and to highlight the trash can.
class PlayerController : public platform::Component {
public:
    enum class State { Free = 0, Holding = 1, Moving = 2, Working = 3, Busy = 4, DecoHolding = 5 };

    static inline platform::Handle<PlayerController> Instance;

    // Designer-set.
    float movingSpeed = 7.5f;
    float gravity = -9.81f;
    // Degrees per frame per unit of look input: look input is not scaled by the frame time.
    float lookSpeed = 2;
    float lookXLimit = 45;
    float interactDistance = 3.5f;
    float interactHoldThreshold = 1;
    platform::Handle<platform::GameObject> holdPoint;
    // Takes the pitch.
    platform::Handle<platform::GameObject> playerCamera;
    float swayAmount = 0.05f;
    float swaySpeed = 5;
    float maxSwayAmount = 0.2f;
    float bobFrequency = 10;
    float bobHorizontalAmplitude = 0.04f;
    float bobVerticalAmplitude = 0.04f;
    float bobSmoothing = 8;
    std::vector<platform::AudioClip*> footstepClips;
    float stepDistance = 2;

    State CurrentState = State::Free;
    platform::Handle<platform::Camera> mainCamera;
    // The tutorial switches it off while it moves the body.
    platform::Handle<platform::CharacterController> controller;
    platform::Vector3 movement{0, 0, 0};
    platform::Vector3 playerVelocity{0, 0, 0};
    float rotationX = 0;
    platform::Handle<platform::AudioSource> audioSource;
    // The focused interactable; it stays focused while held or worked.
    InteractableHandle lastInteractable;
    platform::Handle<Velmora::Brimstall::Shelf> lastShelf;
    platform::Vector3 holdPointOrigin{0, 0, 0};
    float bobTimer = 0;
    float interactHoldDuration = 0;
    float distanceTraveled = 0;
    platform::Handle<platform::GameObject> Current_Shielf_Box;
    bool StartTutorialTask = false;
    platform::Vector3 defaultPosition{0, 0, 0};
    InteractableHandle Trashcan;

    // Where carried boxes and objects sit; none when the scene gives no hold point.
    platform::Transform* HoldPoint() const;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Where a furniture piece being moved is held: 2 to 3 units ahead, nearer the lower the
    // camera looks, on the floor, x and z rounded down to tenths.
    platform::Vector3 GetFrontPosition() const;
    // Bound in scene data to the start of the tutorial's first task.
    void CheckPlayerMove();
    // Bound in scene data to the price panel's leave button.
    void LeavePriceCustomizer();

    template <class T>
    static void Describe(T& type);

private:
    // What the buttons offer for lastShelf.
    enum class ShelfOffer { None, Price, Stock };

    bool canMove() const { return CurrentState != State::Working && CurrentState != State::Busy; }
    // Walking and turning: not while working or busy, nor while a text field has the keys.
    bool readsMovement() const;

    void MoveAndLook();
    void Sway();
    void Bob();
    void Footsteps();
    void DetectFocus();
    void EndFocus();
    void UseFocused();
    // What one state offered goes when the player leaves it.
    void EndOffersOf(State left);
    void EndStocking();
    void EndPriceOffer();
    void DetectShelf();
    // A newly aimed shelf while an open box is held: offers placing and taking.
    void AimAtShelf(Box& box, Shelf& shelf);
    void CheckSetPrice();
    void TogglePriceBarOutline(Shelf* shelf, bool on);
    void SetPrice(Shelf& shelf);
    // A closed unit is asked once; it is asked again only after it has been seen open.
    void OpenUnitOf(const Shelf& shelf);
    void CloseUnitOf(const Shelf& shelf);
    void HighlightTrashCan();
    // Scans the counter item a tap hits while the player works the counter.
    void PassCounterTap();
    void CheckTutorialTask();
    // The ray from the centre of the screen, interactDistance long.
    bool AimCentre(platform::RaycastHit& hit, int layerMask) const;

    State stateLastFrame = State::Free;
    ShelfOffer shelfOffer = ShelfOffer::None;
    // The unit this player asked to open whose doors have not been seen open yet.
    platform::Handle<ShelvingUnit> openingUnit;
};

} // namespace Velmora::Brimstall
