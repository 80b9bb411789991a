/*
 * Moves goods one model at a time between a box and a shelf, and carries the box through pick-up,
 * lids, throw and save. Picking up parents the box to the player's hands and soon turns its
 * physics off; every way of letting go passes through one release step that undoes this. Models
 * leave from the end of the list and enter at the next slot, so the count doubles as the index of
 * the first empty slot. Placing and taking each put up the other's button when the first model
 * crosses over.
 */
#include "store/stock/box.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_mesh_modifier.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/enclosure.h"
#include "platform/tween/tweens.h"
#include "store/audio/audio_manager.h"
#include "store/catalog/product.h"
#include "store/furniture/shelving_unit.h"
#include "store/helper/wandering_ai.h"
#include "store/hub/store_manager.h"
#include "store/hud/interact_message.h"
#include "store/hud/message_line.h"
#include "store/hud/ui_manager.h"
#include "store/player/player_controller.h"
#include "store/seams/tutorial.h"
#include "store/state/data_manager.h"
#include "store/state/game_config.h"
#include "store/state/layer_mask_extensions.h"
#include "store/state/vector3_extensions.h"
#include "store/stock/shelf.h"

namespace Velmora::Brimstall {

namespace {
constexpr float kPickUpSeconds = 0.5f;
constexpr float kPhysicsSwitchOffSeconds = 0.2f;
constexpr float kThrowImpulse = 6;
constexpr float kHelperDropImpulse = 0.5f;
constexpr float kImpactSpeed = 2;
constexpr float kLidTurn = 250;
constexpr float kLidTurnSeconds = 0.3f;
constexpr float kOpenPose = 160;
constexpr float kModelJumpHeight = 0.5f;
constexpr float kModelMoveSeconds = 0.5f;
constexpr const char* kWrongSection = "Product doesn't belong in this section.";

// Layer 0 is used when there is no config.
int HeldObjectLayer() {
    const GameConfig* config = GameConfig::Instance();
    return config ? LayerMaskExtensions::ToSingleLayer(config->HeldObjectLayer()) : 0;
}

// A shelf no unit owns (a decoration's) belongs to no section.
bool SameSection(const Shelf& shelf, const Product& product) {
    const ShelvingUnit* unit = shelf.ShelvingUnit.get();
    return unit && unit->Section() == product.Section();
}

// Moves a model into its new container's slot, as a short hop.
void HopTo(platform::GameObject& model, platform::Transform& container, const platform::Vector3& slot) {
    // The slot is in the container's own space, so the model must be its child before the jump
    // starts. Older tweens are stopped first: a model moved again within its half-second hop would
    // be pulled towards two places, and stopping them later would end the new hop too.
    model.transform().SetParent(&container, true);
    platform::Tweens::KillTweensOf(model.transform());
    platform::Tweens::LocalJump(model.transform(), slot, kModelJumpHeight, 1, kModelMoveSeconds);
    platform::Tweens::LocalRotate(model.transform(), platform::IdentityRotation(), kModelMoveSeconds);
    PlaySoundEffect(AudioID::Draw);
}
} // namespace

platform::Vector3 Box::Size() const { return Vector3Extensions::FloorToTenth(ProductContainer::Size()); }

void Box::Awake() {
    const GameConfig* config = GameConfig::Instance();
    // Without a config the layer becomes -1 and the object keeps the one it has.
    const int layer = config ? LayerMaskExtensions::ToSingleLayer(config->InteractableLayer()) : -1;
    if (layer >= 0) gameObject().setLayer(layer);
    body = GetComponent<platform::Rigidbody>();
    // Boxes come and go; the customers' paths must not depend on where one lies.
    gameObject().AddComponent<platform::NavMeshModifier>()->ignoreFromBuild = true;
    // The walls, bottom and lids are the template's children; the goods come after them.
    enclosure = GetComponent<platform::Enclosure>();
    if (!enclosure) enclosure = gameObject().AddComponent<platform::Enclosure>();
    enclosure->TakeShellFromChildren();
    // Needs the enclosure fetched above. A new box has isOpen false and so begins with its goods
    // hidden.
    SetShut(!isOpen);
    // Here, not in the start step: a box frozen for the tutorial starts only once freed, and
    // must still be saved meanwhile.
    if (DataManager* data = DataManager::Instance.get())
        data->OnSave.Subscribe(*this, [this, data] { HandleOnSave(data->Data()); });
    // Comes after the body is fetched, because freezing makes that body kinematic.
    if (TutorialRunning()) toggleInteraction(false);
}

void Box::Start() {
    // Each box that starts replaces the one before, so this is the box that started last. The
    // helper is told to look only when it is free, which leaves a job under way undisturbed.
    if (StoreManager* store = StoreManager::Instance.get()) store->CurrentBox = this;
    if (WanderingAI* helper = WanderingAI::Instance.get(); helper && helper->state == WanderingAI::HelperState::Free)
        helper->CheckForBoxes();
}

void Box::toggleInteraction(bool istrue) {
    isFrozen = !istrue;
    if (body) body->SetIsKinematic(!istrue);
    if (platform::BoxCollider* collider = boxCollider()) collider->SetEnabled(istrue);
    SetEnabled(istrue);
}

// Takes the box into the player's hands. A box thrown earlier stops being rubbish here. The
// routine's handle is kept so that a throw before the delay ends can cancel it.
void Box::Interact(PlayerController& by) {
    player = &by;
    isDisposable = false;
    physicsSwitchOff = StartCoroutine(SwitchOffPhysics());
    SetChildrenLayer(HeldObjectLayer());
    UIManager* ui = UIManager::Instance.get();
    if (ui) {
        // The buttons can outlast the box, so they hold a handle and test it before each call
        // instead of keeping the raw pointer.
        const platform::Handle<Box> self = this;
        ui->ToggleThrowButton(true, [self] {
            if (self) self->Throw();
        });
        if (isOpen) {
            ui->ToggleCloseButton(true, [self] {
                if (self) self->Close();
            });
        } else {
            ui->ToggleOpenButton(true, [self] {
                if (self) self->Open();
            });
        }
        ui->HideBoxInfo();
    }
    // Parented first, because the tweens aim at zero position and no rotation in the hands' own
    // space. Without a hold point the box stays where it is but still counts as held.
    if (platform::Transform* hands = by.HoldPoint()) {
        transform().SetParent(hands, true);
        platform::Tweens::LocalMove(transform(), {0, 0, 0}, kPickUpSeconds).SetEase(platform::Ease::OutQuint);
        platform::Tweens::LocalRotate(transform(), platform::IdentityRotation(), kPickUpSeconds)
            .SetEase(platform::Ease::OutQuint);
    }
    PlaySoundEffect(AudioID::Pick);
    by.CurrentState = PlayerController::State::Holding;
    if (ui && ui->InteractMessage()) ui->InteractMessage()->Hide();
    // A closed box opens as it is picked up, which swaps the Open button set above for Close. If
    // its lids are still moving the call does nothing, and the Open button stays.
    if (!isOpen) Open();
    StepTutorial(milestone::kBoxPickedUp);
    // Must stay last: the opening above puts up buttons of its own. The tutorial is asked after
    // the milestone is reported, so its answer takes that step into account.
    if (ui && TutorialRunning()) ui->RemoveAllTheButtons();
}

platform::Routine Box::SwitchOffPhysics() {
    // The pick-up move lasts 0.5 s, so the box flies the last 0.3 s without physics or a collider.
    co_await platform::WaitForSeconds{kPhysicsSwitchOffSeconds};
    if (body) body->SetIsKinematic(true);
    if (platform::BoxCollider* collider = boxCollider()) collider->SetEnabled(false);
}

void Box::OnFocused() {
    UIManager* ui = UIManager::Instance.get();
    if (!ui) return;
    ui->DisplayBoxInfo(*this);
    if (ui->InteractMessage()) ui->InteractMessage()->Display("Tap to pick up this box");
}

void Box::OnDefocused() {
    UIManager* ui = UIManager::Instance.get();
    if (!ui) return;
    ui->HideBoxInfo();
    if (ui->InteractMessage()) ui->InteractMessage()->Hide();
}

void Box::OnOutline() {
    SetOutlineShown(true);
}

void Box::OffOutline() {
    SetOutlineShown(false);
}

void Box::Open() {
    // A call while the lids move is dropped, not queued. The turns are relative to the current
    // pose, so two overlapping animations would leave the lids at wrong angles.
    if (LidsMoving()) return;
    isOpen = true;
    // Shown at once, before the first lid has moved, as the goods are visible through the first
    // gap. Closing does the opposite and hides them last.
    SetShut(false);
    if (UIManager* ui = UIManager::Instance.get()) {
        const platform::Handle<Box> self = this;
        ui->ToggleCloseButton(true, [self] {
            if (self) self->Close();
        });
        ui->ToggleOpenButton(false);
    }
    // Front and back turn first, then left and right. Closing runs the pairs in reverse order with
    // each sign flipped, so a lid that turned +250 turns -250 and ends where it began. A change to
    // one call needs the same change in the other.
    AnimateLids(lidFront, kLidTurn, lidBack, -kLidTurn, platform::kRight, lidLeft, -kLidTurn, lidRight, kLidTurn,
                platform::kForward);
}

void Box::Close() {
    if (LidsMoving()) return;
    isOpen = false;
    if (UIManager* ui = UIManager::Instance.get()) {
        const platform::Handle<Box> self = this;
        ui->ToggleOpenButton(true, [self] {
            if (self) self->Open();
        });
        ui->ToggleCloseButton(false);
    }
    AnimateLids(lidLeft, kLidTurn, lidRight, -kLidTurn, platform::kForward, lidFront, -kLidTurn, lidBack, kLidTurn,
                platform::kRight);
    // Shut only once the last lid is down: through a gap the goods still show.
    const platform::Handle<Box> self = this;
    // The second pair starts at 0.3 s and takes 0.3 s, so this runs at 0.6 s. The flag is tested
    // again because SetLidsOpen can open the box without waiting for the animation.
    lidSequence.InsertCallback(2 * kLidTurnSeconds, [self] {
        if (self && !self->isOpen) self->SetShut(true);
    });
}

void Box::SetShut(bool shut) {
    if (enclosure) enclosure->closed = shut;
}

void Box::AnimateLids(const platform::Handle<platform::GameObject>& first1, float turn1,
                      const platform::Handle<platform::GameObject>& first2, float turn2,
                      const platform::Vector3& firstAxis, const platform::Handle<platform::GameObject>& second1,
                      float turn3, const platform::Handle<platform::GameObject>& second2, float turn4,
                      const platform::Vector3& secondAxis) {
    lidSequence = platform::Tweens::NewSequence();
    lidSequence.SetTarget(*this);
    // Added about the lid's own axis: a turn to the end pose would swing the lid through the box.
    const auto turn = [this](float at, const platform::Handle<platform::GameObject>& lid, float degrees,
                             const platform::Vector3& axis) {
        // A template may lack a lid; the others still turn.
        if (!lid) return;
        lidSequence.Insert(at, platform::Tweens::LocalRotate(lid->transform(), axis * degrees, kLidTurnSeconds,
                                                             platform::RotateMode::AddLocalAxes));
    };
    turn(0, first1, turn1, firstAxis);
    turn(0, first2, turn2, firstAxis);
    turn(kLidTurnSeconds, second1, turn3, secondAxis);
    turn(kLidTurnSeconds, second2, turn4, secondAxis);
    // One sound for each pair, at the moment it starts.
    lidSequence.InsertCallback(0, [] { PlaySoundEffect(AudioID::Flip); });
    lidSequence.InsertCallback(kLidTurnSeconds, [] { PlaySoundEffect(AudioID::Flip); });
}

void Box::SetLidsOpen() {
    const auto pose = [](const platform::Handle<platform::GameObject>& lid, float degrees, const platform::Vector3& axis) {
        if (lid) lid->transform().SetLocalRotation(platform::AngleAxis(degrees, axis));
    };
    // This pose and the animated turn belong together: closing a front lid set to 160 here turns
    // it by -250, to -90, and a back lid goes from -160 to 90. If only one constant changes, boxes
    // loaded open no longer close to the same pose as the rest.
    pose(lidFront, kOpenPose, platform::kRight);
    pose(lidBack, -kOpenPose, platform::kRight);
    pose(lidLeft, -kOpenPose, platform::kForward);
    pose(lidRight, kOpenPose, platform::kForward);
    isOpen = true;
    SetShut(false);
}

void Box::Release(float impulse) {
    // A pick-up in progress would otherwise freeze the box in mid-air or pull it back towards
    // where the hands were.
    StopCoroutine(physicsSwitchOff);
    platform::Tweens::KillTweensOf(transform());
    transform().SetParent(nullptr, true);
    // The body must leave kinematic mode before the push, since a kinematic body does not respond
    // to forces. An impulse of 0 lets the box simply fall.
    if (body) body->SetIsKinematic(false);
    if (platform::BoxCollider* collider = boxCollider()) collider->SetEnabled(true);
    if (body) body->AddForce(transform().forward() * impulse, platform::ForceMode::Impulse);
    StartCoroutine(CheckCollisions());
    PlaySoundEffect(AudioID::Throw);
    // Undoes the held layer set at pick-up. The box's own layer is not touched by either step.
    SetChildrenLayer(platform::LayerMask::NameToLayer("Default"));
}

void Box::Throw() {
    Release(kThrowImpulse);
    if (UIManager* ui = UIManager::Instance.get()) ui->HideCarryButtons();
    if (PlayerController* holder = player.get()) holder->CurrentState = PlayerController::State::Free;
    // Forgotten only after the holder has been set free through it. From here until the next
    // pick-up the box counts as rubbish.
    player = nullptr;
    isDisposable = true;
}

void Box::Manager_Trow() {
    Release(kHelperDropImpulse);
    isDisposable = true;
}

void Box::Manager_SetDown() {
    Release(0);
    isDisposable = false;
}

platform::Routine Box::CheckCollisions() {
    isCheckingCollision = true;
    float left = collisionCheckDuration;
    // Counts down by the length of each frame, so with the default of 3 s the flag drops on the
    // first frame that reaches or passes 3 s.
    while (left > 0) {
        co_await platform::NextFrame{};
        left -= platform::Time::deltaTime();
    }
    isCheckingCollision = false;
}

void Box::OnCollisionEnter(const platform::Collision& collision) {
    // Only a box let go of a moment ago makes the sound, and only above a relative speed of 2, so
    // gentle contacts stay silent.
    if (isCheckingCollision && glm::length(collision.relativeVelocity) > kImpactSpeed) PlaySoundEffect(AudioID::Impact);
}

bool Box::CheckProduct_Type(Shelf& shelf) {
    // A box without a product fails this test too and shows the same message.
    if (Product && SameSection(shelf, *Product)) return true;
    ShowOnMessageLine(kWrongSection);
    return false;
}

bool Box::Place(Shelf& shelf, bool IsPlayer) {
    // A box delivered with a product too big for it holds the product and no model.
    if (!Product || productModels.empty()) return false;
    if (!SameSection(shelf, *Product)) {
        ShowOnMessageLine(kWrongSection);
        return false;
    }
    // Only a shelf with neither product nor kept stock is claimed for the box's product. One that
    // has kept stock but no product falls through to the next test, where null differs from the
    // box's product, and is refused.
    if (!shelf.Product && shelf.KeptStock().IsEmpty()) {
        shelf.Initialize(*Product);
    } else if (shelf.Product != Product) {
        ShowOnMessageLine("Shelf contains a different product.");
        return false;
    }
    platform::GameObject* model = productModels.back().get();
    // The listed model no longer exists. Its entry is dropped, so the next call tries the one
    // beneath it.
    if (!model) {
        productModels.pop_back();
        return false;
    }
    // Read before the model goes over, because afterwards the shelf already counts it.
    const int before = shelf.Quantity();
    platform::Vector3 slot;
    // A refusal leaves the model in the box, which is why it is removed from the list only further
    // down.
    if (!shelf.PlaceProductModel(*model, slot)) return false;

    HopTo(*model, shelf.transform(), slot);
    model->setLayer(platform::LayerMask::NameToLayer("Default"));
    productModels.pop_back();

    UIManager* ui = UIManager::Instance.get();
    if (productModels.empty()) {
        // An emptied box forgets its product, so it can later be filled with another.
        Product = nullptr;
        if (ui) ui->TogglePlaceButton(false);
        StepTutorial(milestone::kBoxEmptied);
    }
    // Only the step from none to one needs the button; for later models it is already bound to
    // this shelf.
    if (before == 0 && IsPlayer && ui) {
        const platform::Handle<Box> self = this;
        const platform::Handle<Shelf> target = &shelf;
        ui->ToggleTakeButton(true, [self, target] {
            if (self && target) self->Take(*target);
        });
    }
    return true;
}

bool Box::Take(Shelf& shelf) {
    UIManager* ui = UIManager::Instance.get();
    // The button stays bound while the player aims at the shelf, which a customer may empty.
    if (!shelf.Product || shelf.Quantity() == 0) {
        if (ui) ui->ToggleTakeButton(false);
        return false;
    }
    // Room is checked before anything moves, which also keeps the slot index below in range.
    if (Product && Quantity() >= Capacity()) {
        ShowOnMessageLine("Box is full.");
        return false;
    }
    if (Quantity() > 0 && shelf.Product != Product) {
        ShowOnMessageLine("Box contains a different product.");
        return false;
    }
    if (Quantity() == 0) {
        const Box* own = shelf.Product->Box();
        // An empty box takes on the shelf's product only if it is as large as that product's own
        // box. Sizes are rounded to tenths, so two either match or differ by about 0.1: a gap of
        // (0.1, 0, 0) gives 0.01, far above the limit of 1e-10. The (1, 1, 1) is only a filler for
        // a product without a box, which is refused anyway.
        const platform::Vector3 gap = own ? own->Size() - Size() : platform::Vector3(1, 1, 1);
        const bool sameSize = own && glm::dot(gap, gap) < 1e-10f;
        if (!sameSize) {
            ShowOnMessageLine("Incompatible box size.");
            return false;
        }
        // Has to come before the capacity and slot lookups. Both failure exits after it clear the
        // product again, so that the box stays empty.
        Initialize(*shelf.Product);
        // The product's own box has no slot for it either: nothing can move.
        if (Capacity() == 0) {
            Product = nullptr;
            ShowOnMessageLine("Box is full.");
            return false;
        }
    }
    const int before = Quantity();
    // With four models inside, the next goes to position 4. This holds because placing removes
    // from the end and leaves the lower slots filled.
    const platform::Vector3 slot = productPositions[static_cast<std::size_t>(before)];
    platform::GameObject* model = shelf.TakeProductModel();
    if (!model) {
        // The shelf listed a model that is gone: the box stays as it was.
        if (before == 0) Product = nullptr;
        return false;
    }
    productModels.emplace_back(model);
    model->setLayer(HeldObjectLayer());
    HopTo(*model, transform(), slot);

    if (before == 0 && ui) {
        const platform::Handle<Box> self = this;
        const platform::Handle<Shelf> target = &shelf;
        ui->TogglePlaceButton(true, [self, target] {
            if (self && target) self->Place(*target, true);
        });
    }
    if (shelf.Quantity() == 0 && ui) ui->ToggleTakeButton(false);
    return true;
}

void Box::RemoveAllProduct(platform::GameObject& product) {
    // Only takes the model off the list. The object is not destroyed, and the product stays set
    // even when this was the last one.
    std::erase_if(productModels, [&product](const auto& model) { return model.get() == &product; });
}

void Box::SetChildrenLayer(int layer) {
    for (platform::Transform* child : transform().children()) child->gameObject().setLayer(layer);
}

void Box::StepTutorial(std::string_view milestone) {
    CompleteTutorialTask(milestone);
}

void Box::HandleOnSave(GameData& data) {
    BoxData record;
    record.Name = gameObject().name();
    record.Location = Location(transform().position());
    record.Orientation = Orientation(transform().rotation());
    // An empty box is saved with product 0.
    record.ProductID = Product ? Product->ProductID() : 0;
    record.Quantity = Quantity();
    record.IsOpen = isOpen;
    data.SavedBoxes.Add(std::move(record));
}

template <class T>
void Box::Describe(T& type) {
    type.template Base<::InteractionProperties>()
        .Single()
        .Field("lidFront", &Box::lidFront)
        .Field("lidBack", &Box::lidBack)
        .Field("lidLeft", &Box::lidLeft)
        .Field("lidRight", &Box::lidRight)
        .Field("collisionCheckDuration", &Box::collisionCheckDuration)
        .Operation("Open", &Box::Open)
        .Operation("Close", &Box::Close)
        .Operation("Throw", &Box::Throw);
}

BRIM_REGISTER_TYPE(Box);

} // namespace Velmora::Brimstall
