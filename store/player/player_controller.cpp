/*
 * Runs the first-person player. Each Update moves and turns the body, animates hands and
 * footsteps, then lets CurrentState choose which aiming code runs: Free looks for things to focus
 * and shelves to price, Holding for shelves to stock and the trash can, Working for checkout items
 * to scan, and the other states aim at nothing. lastInteractable, lastShelf, shelfOffer and
 * openingUnit carry what was found from frame to frame. Other objects change the mode by writing
 * CurrentState, and the next Update withdraws the buttons that the state left behind had offered.
 */
#include "store/player/player_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/outline.h"
#include "store/catalog/product.h"
#include "store/checkout/checkout_counter.h"
#include "store/checkout/checkout_item.h"
#include "store/furniture/furniture.h"
#include "store/furniture/shelving_unit.h"
#include "store/hud/price_customizer.h"
#include "store/hud/ui_manager.h"
#include "store/seams/tutorial.h"
#include "store/seams/tutorial_tasks.h"
#include "store/state/game_config.h"
#include "store/stock/box.h"
#include "store/stock/shelf.h"

namespace Velmora::Brimstall {

namespace {
// The focus ray treats these layers as empty space; 8 is the interactable layer.
constexpr int kInteractableLayerNumber = 8;
constexpr int kSeeThroughLayerA = 12;
constexpr int kSeeThroughLayerB = 16;
constexpr float kTutorialWalkDistance = 5;

UIManager* Hud() { return UIManager::Instance.get(); }

// Null both without a HUD and without a panel on it, so callers check once.
PriceCustomizer* PricePanel() {
    const UIManager* ui = Hud();
    return ui ? ui->PriceCustomizer().get() : nullptr;
}

void HideInteractButtons() {
    if (UIManager* ui = Hud()) {
        ui->ToggleInteractButton(false);
        ui->ToggleFurniture_InteractButton(false);
    }
}

void ReportHoldProgress(float progress) {
    if (UIManager* ui = Hud()) ui->UpdateHoldProgress(progress);
}

// Takes the GameConfig getter to call. Without a config the mask is 0, which names no layer, so a
// ray cast with it hits nothing.
int ConfigMask(int (GameConfig::*layer)() const) {
    const GameConfig* config = GameConfig::Instance();
    return config ? (config->*layer)() : 0;
}
} // namespace

platform::Transform* PlayerController::HoldPoint() const { return holdPoint ? &holdPoint->transform() : nullptr; }

// The first controller to wake keeps Instance. A later one removes its whole object and returns
// before it can take the place.
void PlayerController::Awake() {
    if (Instance && Instance.get() != this) {
        platform::Debug::LogWarning(gameObject().name() + ": a second player controller in the scene removes itself");
        world().Destroy(&gameObject());
        return;
    }
    Instance = this;
}

// Missing parts are logged here once; the code that uses them checks again and goes without. The
// hands' local position is stored as the rest point for Sway and Bob, and the body's position as
// the start of the tutorial walk.
void PlayerController::Start() {
    controller = GetComponent<platform::CharacterController>();
    audioSource = GetComponent<platform::AudioSource>();
    mainCamera = platform::Camera::main();
    if (!controller) platform::Debug::LogError(gameObject().name() + ": the player has no character controller");
    if (!mainCamera) platform::Debug::LogError("The store has no main camera to aim from");
    if (const platform::Transform* hands = HoldPoint()) holdPointOrigin = hands->localPosition();
    defaultPosition = transform().position();
}

// The order counts. MoveAndLook sets movement, which Bob and Footsteps read. Offers of the state
// just left are ended before the new state makes its own, or the clean-up would take away fresh
// buttons.
void PlayerController::Update() {
    MoveAndLook();
    Sway();
    Bob();
    Footsteps();
    if (CurrentState != stateLastFrame) EndOffersOf(stateLastFrame);
    // Stored before the switch, so a change made inside it, such as Free to Holding on a pick-up,
    // is noticed in the next frame.
    stateLastFrame = CurrentState;
    switch (CurrentState) {
    case State::Holding:
        DetectShelf();
        HighlightTrashCan();
        break;
    case State::Free:
        DetectFocus();
        CheckSetPrice();
        break;
    case State::Working:
        PassCounterTap();
        break;
    case State::Moving:
    case State::Busy:
    case State::DecoHolding:
        break;
    }
    CheckTutorialTask();
}

void PlayerController::MoveAndLook() {
    platform::CharacterController* body = controller.get();
    if (!body || !body->isActiveAndEnabled()) return;
    const float dt = platform::Time::deltaTime();
    // Without this, gravity would pile up while standing, and stepping off an edge would start at
    // full falling speed.
    if (body->isGrounded() && playerVelocity.y < 0) playerVelocity.y = 0;

    const platform::Vector3 forward = transform().forward();
    const platform::Vector3 right = transform().right();
    const bool moves = readsMovement();
    const float vz = moves ? movingSpeed * platform::Input::GetAxis("Vertical") : 0.0f;
    const float vx = moves ? movingSpeed * platform::Input::GetAxis("Horizontal") : 0.0f;
    movement = forward * vz + right * vx;
    // Standing still, the walk would only repeat the fall's overlap check and ground probe.
    if (movement != platform::Vector3(0, 0, 0)) body->Move(movement * dt);

    playerVelocity.y += gravity * dt;
    body->Move(playerVelocity * dt);

    // Past this point only looking is left. Gravity above still acts while input is off, so a busy
    // player in mid-air comes down.
    if (!moves) return;
    rotationX -= platform::Input::GetAxis("Look Y") * lookSpeed;
    rotationX = std::clamp(rotationX, -lookXLimit, lookXLimit);
    // Pitch turns the camera alone and yaw turns the whole body, so the body's forward stays level
    // and looking down does not push the walk into the floor.
    if (playerCamera) playerCamera->transform().SetLocalEulerAngles({rotationX, 0, 0});
    transform().Rotate({0, platform::Input::GetAxis("Look X") * lookSpeed, 0});
}

// While a text field has the focus, typed letters must not walk the player about.
bool PlayerController::readsMovement() const { return canMove() && !platform::Input::textFocused(); }

// Makes the hands lag behind the look: the target is offset against the turn, at most
// maxSwayAmount each way, and the hands cover a part of the distance each frame.
void PlayerController::Sway() {
    platform::Transform* hands = HoldPoint();
    if (!hands) return;
    const auto limit = [this](float value) { return std::clamp(value, -maxSwayAmount, maxSwayAmount); };
    const platform::Vector3 target =
        holdPointOrigin + platform::Vector3(limit(-platform::Input::GetAxis("Look X") * swayAmount),
                                            limit(-platform::Input::GetAxis("Look Y") * swayAmount), 0);
    // Capped at 1 so that a long frame cannot overshoot: with a swaySpeed of 10, a 0.2 s frame
    // would give 2 and throw the hands past the target.
    const float t = std::clamp(platform::Time::deltaTime() * swaySpeed, 0.0f, 1.0f);
    hands->SetLocalPosition(glm::mix(hands->localPosition(), target, t));
}

// Runs after Sway and blends from where Sway left the hands, so both effects add up. Standing
// still, the offset is zero and the hands ease back to the rest point.
void PlayerController::Bob() {
    platform::Transform* hands = HoldPoint();
    if (!hands) return;
    const float dt = platform::Time::deltaTime();
    platform::Vector3 offset{0, 0, 0};
    if (glm::length(movement) > 0.1f) {
        bobTimer += dt * bobFrequency;
        // The vertical part runs at twice the rate, so the hands rise and fall twice for each
        // swing from side to side and back.
        offset = {std::sin(bobTimer) * bobHorizontalAmplitude, std::cos(2 * bobTimer) * bobVerticalAmplitude, 0};
    }
    const float t = std::clamp(dt * bobSmoothing, 0.0f, 1.0f);
    hands->SetLocalPosition(glm::mix(hands->localPosition(), holdPointOrigin + offset, t));
}

// Steps go by distance, not time, so a faster walk sounds quicker. What ran over stepDistance is
// dropped, and the count restarts even when there is no clip to play.
void PlayerController::Footsteps() {
    const float speed = glm::length(movement);
    if (speed < 0.1f) return;
    distanceTraveled += speed * platform::Time::deltaTime();
    if (distanceTraveled < stepDistance) return;
    if (!footstepClips.empty() && audioSource) {
        // Used directly as an index, so the pick has to stay below the size; the empty list is
        // ruled out above.
        const int pick = platform::Random::Range(0, static_cast<int>(footstepClips.size()));
        audioSource->PlayOneShot(footstepClips[static_cast<std::size_t>(pick)]);
    }
    distanceTraveled = 0;
}

// Casts from the middle of the screen, no further than interactDistance. hit is to be read only
// when this returns true.
bool PlayerController::AimCentre(platform::RaycastHit& hit, int layerMask) const {
    if (!mainCamera) return false;
    const platform::Ray ray = mainCamera->ViewportPointToRay({0.5f, 0.5f, 0});
    return platform::Physics::Raycast(ray, hit, interactDistance, layerMask);
}

// Moves the focus to what is under the middle of the screen. Aiming at nothing or at a see-through
// layer ends it, other layers leave it alone, and a new interactable goes through the hand-over
// below.
void PlayerController::DetectFocus() {
    platform::RaycastHit hit;
    const bool aimed = AimCentre(hit, platform::Physics::DefaultRaycastLayers);
    const int layer = aimed ? hit.collider->gameObject().layer() : -1;
    if (!aimed || layer == kSeeThroughLayerA || layer == kSeeThroughLayerB) {
        EndFocus();
        UseFocused();
        return;
    }
    // The floor, a wall, a shelf board: the focus stays, but nothing is used through them.
    if (layer != kInteractableLayerNumber) return;

    const InteractableHandle aimedAt = InteractableHandle::On(hit.collider->gameObject());
    if (!aimedAt) return;
    if (!(aimedAt == lastInteractable)) {
        if (const InteractableHandle previous = lastInteractable) {
            previous->OnDefocused();
            // Asked again because OnDefocused may have destroyed the object, and the handle would
            // then read as none.
            if (previous) previous->OffOutline();
        }
        if (aimedAt) aimedAt->OnOutline();
        // Shown before OnFocused, so that an interactable can hide the button again, as
        // InteractionBlocker does.
        if (UIManager* ui = Hud()) {
            if (hit.collider->CompareTag("Furniture")) ui->ToggleFurniture_InteractButton(true);
            else ui->ToggleInteractButton(true);
        }
        lastInteractable = aimedAt;
        if (aimedAt) aimedAt->OnFocused();
        // Hold time gathered on the old target must not count for the new one.
        interactHoldDuration = 0;
        ReportHoldProgress(0);
    }
    UseFocused();
}

// Works on a copy of the handle and checks it between the two calls, since the first may destroy
// the object. Clearing lastInteractable makes aiming at the same object again count as a new
// focus, which brings its button back.
void PlayerController::EndFocus() {
    const InteractableHandle focused = lastInteractable;
    if (!focused) return;
    HideInteractButtons();
    focused->OffOutline();
    if (focused) focused->OnDefocused();
    lastInteractable = nullptr;
    interactHoldDuration = 0;
    ReportHoldProgress(0);
}

void PlayerController::UseFocused() {
    // A copy, because Interact can lead to a change of lastInteractable while this method is still
    // using it.
    const InteractableHandle focused = lastInteractable;
    if (!focused) return;
    bool use = false;
    if (focused.As<Furniture>()) {
        // Set, not summed: with a threshold of 1 a piece is used in the first frame it is held.
        if (platform::Input::GetButton("Interact")) {
            interactHoldDuration = 1;
            ReportHoldProgress(interactHoldDuration / interactHoldThreshold);
            use = interactHoldDuration >= interactHoldThreshold;
        }
    } else {
        // Only the frame of the press counts, so holding the button does not use the object again
        // and again.
        use = platform::Input::GetButtonDown("Interact");
    }
    if (use) {
        focused->Interact(*this);
        // Here the buttons come back only with a new focus, not while the same object stays
        // focused.
        HideInteractButtons();
    }
    if (focused.As<Furniture>() && (use || !platform::Input::GetButton("Interact"))) {
        interactHoldDuration = 0;
        ReportHoldProgress(0);
    }
}

// Called with the state of the frame before, whoever changed it. Only Holding and Free make
// offers, so leaving any other state needs no clean-up.
void PlayerController::EndOffersOf(State left) {
    if (left == State::Holding) EndStocking();
    if (left == State::Free) EndPriceOffer();
}

void PlayerController::EndStocking() {
    if (UIManager* ui = Hud()) {
        ui->TogglePlaceButton(false);
        ui->ToggleTakeButton(false);
    }
    if (Current_Shielf_Box) Current_Shielf_Box->SetActive(false);
    Current_Shielf_Box = nullptr;
    if (Trashcan) Trashcan->OffOutline();
    // lastShelf stays: aimed at still, it is offered for pricing; aimed away from, its unit closes.
    if (shelfOffer == ShelfOffer::Stock) shelfOffer = ShelfOffer::None;
}

// lastShelf stays here too. Resetting shelfOffer is enough to have the price offered again when
// the player returns to Free with the same shelf in view.
void PlayerController::EndPriceOffer() {
    if (UIManager* ui = Hud()) ui->ToggleSetPriceButton(false);
    if (lastShelf && lastShelf->BarOutline) lastShelf->BarOutline->SetEnabled(false);
    if (shelfOffer == ShelfOffer::Price) shelfOffer = ShelfOffer::None;
}

// The box in hand is still lastInteractable, since focus detection does not run while Holding.
// Buttons are set up when the shelf or the kind of offer changes, not in every frame, while
// OpenUnitOf runs each time to follow the doors.
void PlayerController::DetectShelf() {
    // Only an open box offers stocking; holding anything else is aiming at no shelf.
    Box* box = lastInteractable.As<Box>();
    platform::RaycastHit hit;
    if (box && box->IsOpen() && AimCentre(hit, ConfigMask(&GameConfig::ShelfLayer))) {
        Shelf* shelf = hit.collider->GetComponent<Shelf>();
        if (!shelf) return;
        if (shelf != lastShelf.get() || shelfOffer != ShelfOffer::Stock) AimAtShelf(*box, *shelf);
        OpenUnitOf(*shelf);
        return;
    }
    if (!lastShelf) return;
    // Reached when the aim has left the shelves or the box is no longer open: everything offered
    // for the last shelf is taken back.
    CloseUnitOf(*lastShelf);
    if (UIManager* ui = Hud()) {
        ui->TogglePlaceButton(false);
        ui->ToggleTakeButton(false);
    }
    if (Current_Shielf_Box) Current_Shielf_Box->SetActive(false);
    Current_Shielf_Box = nullptr;
    lastShelf = nullptr;
    shelfOffer = ShelfOffer::None;
}

void PlayerController::AimAtShelf(Box& box, Shelf& shelf) {
    if (Current_Shielf_Box) Current_Shielf_Box->SetActive(false);
    UIManager* ui = Hud();
    // Weak handles, because the box or the shelf may be gone by the time a button is pressed.
    const platform::Handle<Box> held = &box;
    const platform::Handle<Shelf> target = &shelf;
    if (box.Quantity() > 0) {
        const bool belongs = box.CheckProduct_Type(shelf);
        // Green when the box's product fits this shelf, red when not. The tint is only a hint: the
        // place button is offered in both cases.
        if (shelf.Box_Material) shelf.Box_Material->color = belongs ? platform::Color::Green() : platform::Color::Red();
        if (ui) {
            ui->TogglePlaceButton(true, [held, target] {
                if (held && target) held->Place(*target, true);
            });
        }
    }
    if (ui) {
        if (shelf.Quantity() > 0) {
            ui->ToggleTakeButton(true, [held, target] {
                if (held && target) held->Take(*target);
            });
        } else {
            ui->ToggleTakeButton(false);
        }
    }
    lastShelf = &shelf;
    shelfOffer = ShelfOffer::Stock;
    if (shelf.BoxOutline) shelf.BoxOutline->SetActive(true);
    // Remembered apart from lastShelf, so the marker can be hidden even after the shelf has
    // changed.
    Current_Shielf_Box = shelf.BoxOutline;
}

// The counterpart of DetectShelf for empty hands: it offers a price for the shelf in view, opens
// its unit, and takes both back when the aim leaves the shelves.
void PlayerController::CheckSetPrice() {
    platform::RaycastHit hit;
    if (AimCentre(hit, ConfigMask(&GameConfig::ShelfLayer))) {
        Shelf* shelf = hit.collider->GetComponent<Shelf>();
        if (!shelf) return;
        if (shelf != lastShelf.get() || shelfOffer != ShelfOffer::Price) {
            if (shelf->Product) {
                // Off before on: after the price panel closes, lastShelf can be this very shelf,
                // and the other order would leave its bar dark.
                TogglePriceBarOutline(lastShelf.get(), false);
                TogglePriceBarOutline(shelf, true);
                if (UIManager* ui = Hud()) {
                    const platform::Handle<PlayerController> self = this;
                    const platform::Handle<Shelf> target = shelf;
                    // Should the shelf be gone when the button is pressed, the button only hides
                    // itself.
                    ui->ToggleSetPriceButton(true, [self, target] {
                        if (self && target) self->SetPrice(*target);
                        else if (UIManager* hud = Hud()) hud->ToggleSetPriceButton(false);
                    });
                }
                lastShelf = shelf;
                shelfOffer = ShelfOffer::Price;
            } else {
                if (UIManager* ui = Hud()) ui->ToggleSetPriceButton(false);
                TogglePriceBarOutline(lastShelf.get(), false);
                shelfOffer = ShelfOffer::None;
            }
        }
        OpenUnitOf(*shelf);
        return;
    }
    if (!lastShelf) return;
    CloseUnitOf(*lastShelf);
    if (UIManager* ui = Hud()) ui->ToggleSetPriceButton(false);
    TogglePriceBarOutline(lastShelf.get(), false);
    lastShelf = nullptr;
    shelfOffer = ShelfOffer::None;
}

// Safe to call in every frame. openingUnit marks a unit that was asked to open but does not report
// itself open yet, and is cleared once it does.
void PlayerController::OpenUnitOf(const Shelf& shelf) {
    // A decoration's shelves have no unit to open.
    ShelvingUnit* unit = shelf.ShelvingUnit.get();
    if (!unit) return;
    if (unit->IsOpen()) {
        if (openingUnit == unit) openingUnit = nullptr;
        return;
    }
    // Its doors only count as open once they have swung: asking again would start them anew.
    if (openingUnit == unit) return;
    unit->Open(true, true);
    openingUnit = unit;
}

void PlayerController::CloseUnitOf(const Shelf& shelf) {
    ShelvingUnit* unit = shelf.ShelvingUnit.get();
    // A unit still swinging open reports itself as not open, so openingUnit is checked as well;
    // otherwise a quick glance would leave its doors open.
    if (!unit || !(unit->IsOpen() || openingUnit == unit)) return;
    unit->Close(true, true);
    if (openingUnit == unit) openingUnit = nullptr;
}

void PlayerController::TogglePriceBarOutline(Shelf* shelf, bool on) {
    if (!shelf) return;
    // Leaves the price bar as the only highlight, as the focused object, often the unit around the
    // shelf, may be outlined too.
    if (lastInteractable) lastInteractable->OffOutline();
    if (platform::Outline* bar = shelf->BarOutline.get()) bar->SetEnabled(on);
}

// Hands control to the price panel. The player is Busy from before it opens until its OnClose sets
// Free, and in between neither focus nor shelves are looked for.
void PlayerController::SetPrice(Shelf& shelf) {
    if (UIManager* ui = Hud()) ui->ToggleSetPriceButton(false);
    // Offered afresh once the panel closes, without aiming away and back.
    shelfOffer = ShelfOffer::None;
    // A customer may have taken the last model since the button was offered.
    if (!shelf.Product) return;
    PriceCustomizer* panel = PricePanel();
    if (!panel) {
        platform::Debug::LogWarning("There is no price panel to set the price of " + shelf.Product->Name());
        return;
    }
    CurrentState = State::Busy;
    // Drops the subscription of the last opening, or they would pile up with each price set.
    panel->OnClose.Clear();
    const platform::Handle<PlayerController> self = this;
    panel->OnClose.Subscribe([self] {
        if (self) self->CurrentState = State::Free;
    });
    panel->Open(*shelf.Product);
    // Focus detection is idle while Busy, so the unit has to be told here.
    if (ShelvingUnit* unit = shelf.ShelvingUnit.get()) unit->OnDefocused();
}

// Does not touch CurrentState; going back to Free is left to the subscription made in SetPrice.
void PlayerController::LeavePriceCustomizer() {
    if (PriceCustomizer* panel = PricePanel()) panel->Close();
}

// Lights the trash can in view while something is carried. Trashcan remembers it, so that
// EndStocking can put the outline out when the hands become empty.
void PlayerController::HighlightTrashCan() {
    platform::RaycastHit hit;
    if (!AimCentre(hit, ConfigMask(&GameConfig::InteractableLayer))) {
        if (Trashcan) Trashcan->OffOutline();
        return;
    }
    if (!hit.collider->CompareTag("Trash")) return;
    const InteractableHandle can = InteractableHandle::On(hit.collider->gameObject());
    if (!can) return;
    // Off before on, because in most frames this is the same can and it has to end up lit.
    if (Trashcan) Trashcan->OffOutline();
    if (can) can->OnOutline();
    Trashcan = can;
}

// At the counter a click scans the item under the pointer, so the ray starts from the mouse
// position and not from the middle of the screen. lastInteractable is still the counter, as focus
// detection does not run while Working. Clicks during its Placing state are ignored.
void PlayerController::PassCounterTap() {
    if (!platform::Input::GetMouseButtonDown(0) || !mainCamera) return;
    const CheckoutCounter* counter = lastInteractable.As<CheckoutCounter>();
    if (!counter || counter->CurrentState() == CheckoutCounter::State::Placing) return;
    const platform::Vector2 pointer = platform::Input::mousePosition();
    platform::RaycastHit hit;
    if (!platform::Physics::Raycast(mainCamera->ScreenPointToRay(platform::Vector3(pointer, 0)), hit,
                                    interactDistance, ConfigMask(&GameConfig::CheckoutItemLayer)))
        return;
    if (CheckoutItem* item = hit.collider->GetComponent<CheckoutItem>()) item->Scan();
}

// Arms the walking check; until this is called, CheckTutorialTask reports nothing.
void PlayerController::CheckPlayerMove() { StartTutorialTask = true; }

// Reports the first task once the player is more than 5 units in a straight line from the starting
// point, so pacing up and down nearby is not enough. Disarming afterwards keeps it from being
// reported in each later frame.
void PlayerController::CheckTutorialTask() {
    ITutorialTasks* tutorial = ITutorialTasks::instance();
    if (!tutorial || tutorial->currentTaskIndex() != 0 || !StartTutorialTask) return;
    if (glm::distance(defaultPosition, transform().position()) <= kTutorialWalkDistance) return;
    tutorial->ReportMilestone(milestone::kWalked);
    StartTutorialTask = false;
}

// Gives a spot on the ground 2 to 3 units ahead, nearer the further down the player looks. With a
// lookXLimit of 60, a level view gives t = 1 and 3 units, a pitch of 30 gives 0.5 and 2.5, and 60
// gives 0 and 2. Looking up stays at 3.
platform::Vector3 PlayerController::GetFrontPosition() const {
    const platform::Camera* camera = mainCamera.get();
    float pitch = camera ? camera->transform().localEulerAngles().x : 0.0f;
    // Euler angles may read 0 to 360, so a look 10 degrees up comes as 350 and is turned into -10.
    if (pitch > 180) pitch -= 360;
    // A limit of 0 would divide by zero, so it is taken as t = 0.
    const float t = lookXLimit == 0 ? 0.0f : std::clamp((pitch - lookXLimit) / (0 - lookXLimit), 0.0f, 1.0f);
    const platform::Vector3 front = transform().TransformPoint({0, 0, 2 + t});
    // Snaps to a grid of 0.1, rounding down: 1.27 becomes 1.2 and -1.27 becomes -1.3.
    return {std::floor(front.x * 10) / 10, 0, std::floor(front.z * 10) / 10};
}

// Lists tuning values and scene references. Running state such as CurrentState and lastShelf is
// left out, as it is worked out during play.
template <class T>
void PlayerController::Describe(T& type) {
    type.Field("movingSpeed", &PlayerController::movingSpeed)
        .Field("gravity", &PlayerController::gravity)
        .Field("lookSpeed", &PlayerController::lookSpeed)
        .Field("lookXLimit", &PlayerController::lookXLimit)
        .Field("interactDistance", &PlayerController::interactDistance)
        .Field("interactHoldThreshold", &PlayerController::interactHoldThreshold)
        .Field("holdPoint", &PlayerController::holdPoint)
        .Field("playerCamera", &PlayerController::playerCamera)
        .Field("swayAmount", &PlayerController::swayAmount)
        .Field("swaySpeed", &PlayerController::swaySpeed)
        .Field("maxSwayAmount", &PlayerController::maxSwayAmount)
        .Field("bobFrequency", &PlayerController::bobFrequency)
        .Field("bobHorizontalAmplitude", &PlayerController::bobHorizontalAmplitude)
        .Field("bobVerticalAmplitude", &PlayerController::bobVerticalAmplitude)
        .Field("bobSmoothing", &PlayerController::bobSmoothing)
        .Field("footstepClips", &PlayerController::footstepClips)
        .Field("stepDistance", &PlayerController::stepDistance)
        .Operation("CheckPlayerMove", &PlayerController::CheckPlayerMove)
        .Operation("LeavePriceCustomizer", &PlayerController::LeavePriceCustomizer);
}

BRIM_REGISTER_TYPE(PlayerController);

} // namespace Velmora::Brimstall
