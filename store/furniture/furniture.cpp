/*
 * Lets the player pick up a piece of furniture, carry it, turn it and put it down. Interact starts
 * MoveSequence, which keeps the piece in front of the player each frame until Place ends the move.
 * Meanwhile the collider is a trigger, and what it touches collects in others; Place refuses while
 * that list has live entries. SetMovingState switches body, collider, material and buttons
 * together, so both ends of a move must go through it. On its own, Start repairs a bad height and
 * adds the piece to each save.
 */
#include "store/furniture/furniture.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/outline.h"
#include "platform/render/sprite.h"
#include "platform/tween/tweens.h"
#include "store/hub/store_manager.h"
#include "store/hud/interact_message.h"
#include "store/hud/message_line.h"
#include "store/hud/ui_manager.h"
#include "store/player/player_controller.h"
#include "store/state/data_manager.h"
#include "store/state/game_config.h"
#include "store/state/layer_mask_extensions.h"

namespace Velmora::Brimstall {

namespace {
constexpr float kTurnSeconds = 0.5f;
constexpr float kAirborneHeight = 0.1f;
const char* const kHoldHint = "Hold to move this furniture around the store";

// The tolerance grows with the values, about 0.00009 at 90. The tiny second term keeps it above
// zero, so that 0 and 0 pass the strict comparison.
bool Approximately(float a, float b) {
    const float epsilon = std::max(0.000001f * std::max(std::abs(a), std::abs(b)),
                                   8 * std::numeric_limits<float>::denorm_min());
    return std::abs(a - b) < epsilon;
}

// Null when there is no UI manager or no message, so callers must check.
InteractMessage* Hint() {
    UIManager* ui = UIManager::Instance.get();
    return ui ? ui->InteractMessage().get() : nullptr;
}
} // namespace

// Expects an angle from 0 up to 360. 44 is North and 46 East; the exact diagonals 45, 135, 225 and
// 315 fit no band and fall through to North.
Furniture::Direction Furniture::GetFacingDirection(float y) {
    if (Approximately(y, 0) || y < 45 || y > 315) return Direction::North;
    if (Approximately(y, 90) || (y > 45 && y < 135)) return Direction::East;
    if (Approximately(y, 180) || (y > 135 && y < 225)) return Direction::South;
    if (Approximately(y, 270) || (y > 225 && y < 315)) return Direction::West;
    return Direction::North;
}

void Furniture::Awake() {
    if (const GameConfig* config = GameConfig::Instance()) {
        // A mask of layer 0 alone names no layer to move to.
        if (const int layer = LayerMaskExtensions::ToSingleLayer(config->InteractableLayer()); layer >= 0)
            gameObject().setLayer(layer);
    }
    col = GetComponent<platform::BoxCollider>();
    if (!col) platform::Debug::LogWarning(gameObject().name() + " has no box collider to place it by");
    // Kept for the end of a move, when it replaces movingMaterial again.
    defaultMaterial = mainRenderer ? mainRenderer->material : nullptr;
}

void Furniture::Start() {
    if (DataManager* data = DataManager::Instance.get())
        data->OnSave.Subscribe(*this, [this, data] { HandleOnSave(data->Data()); });
    HandlePlacementIssues();
    // fmod keeps the sign, so -90 stays -90 and needs a full turn added: 270, which is West.
    float yaw = std::fmod(transform().eulerAngles().y, 360.0f);
    if (yaw < 0) yaw += 360;
    currentDirection = GetFacingDirection(yaw);
}

void Furniture::HandlePlacementIssues() {
    const float height = transform().position().y;
    // A piece in the air without a body gets one so that it can fall. Heights from 0 to 0.1 count
    // as standing.
    if (height > kAirborneHeight && !GetComponent<platform::Rigidbody>()) {
        ActivatePhysics();
    } else if (height < 0) {
        // A piece below the floor would fall on for ever, so it is moved to the delivery point
        // before physics takes over.
        const StoreManager* store = StoreManager::Instance.get();
        if (const platform::Transform* drop = store ? store->DeliveryPoint() : nullptr) {
            transform().SetPosition(drop->position());
        } else {
            platform::Debug::LogWarning(gameObject().name() + " is below the floor and the store has no delivery point");
        }
        ActivatePhysics();
    }
}

void Furniture::ActivatePhysics() {
    auto* body = GetComponent<platform::Rigidbody>();
    // An existing body is reused, and made to move by physics even if it was kinematic.
    if (!body) body = gameObject().AddComponent<platform::Rigidbody>();
    body->SetIsKinematic(false);
}

void Furniture::Interact(PlayerController& by) {
    // Set before the coroutine starts, because MoveSequence reads it for the state and the
    // position.
    player = &by;
    if (IsMoveAble) {
        StartCoroutine(MoveSequence());
    } else {
        ShowOnMessageLine("Can not Move This Object!", platform::Color::Red(), 2);
    }
}

void Furniture::OnFocused() {
    if (InteractMessage* hint = Hint()) hint->Display(kHoldHint);
}

void Furniture::OnDefocused() {
    if (InteractMessage* hint = Hint()) hint->Hide();
}

void Furniture::OnOutline() {
    if (platform::Outline* outline = _outline.get(); outline && !outline->enabled()) outline->SetEnabled(true);
}

void Furniture::OffOutline() {
    if (platform::Outline* outline = _outline.get(); outline && outline->enabled()) outline->SetEnabled(false);
}

platform::Routine Furniture::MoveSequence() {
    SetMovingState(true);
    if (PlayerController* by = player.get()) by->CurrentState = PlayerController::State::Moving;
    // North covers 45 degrees to either side, so a piece standing at 10 degrees is straightened to
    // 0. Other directions keep their angle until the player turns the piece.
    if (currentDirection == Direction::North)
        platform::Tweens::Rotate(transform(), platform::Vector3(0, 0, 0), kTurnSeconds);
    // Place ends this loop by clearing isMoving through SetMovingState.
    while (isMoving) {
        if (const PlayerController* by = player.get()) transform().SetPosition(by->GetFrontPosition());
        co_await platform::NextFrame{};
    }
}

void Furniture::SetMovingState(bool moving) {
    isMoving = moving;
    UIManager* ui = UIManager::Instance.get();
    if (moving) {
        auto* body = GetComponent<platform::Rigidbody>();
        if (!body) body = gameObject().AddComponent<platform::Rigidbody>();
        // Kinematic, so that gravity does not pull against the position set each frame.
        body->SetIsKinematic(true);
        // As a trigger the collider reports what it overlaps instead of pushing it away.
        if (col) col->isTrigger = true;
        if (mainRenderer) mainRenderer->material = movingMaterial;
        if (ui) {
            // The buttons may outlive the piece, so their callbacks hold a handle.
            const platform::Handle<Furniture> self = this;
            ui->TogglePlaceButton(true, [self] {
                if (self) self->Place();
            });
            ui->ToggleRotateButton(
                true,
                [self] {
                    if (self) self->RotateLeft();
                },
                [self] {
                    if (self) self->RotateRight();
                });
        }
    } else {
        // The body served the move; without it the placed piece stands still.
        if (auto* body = GetComponent<platform::Rigidbody>()) world().Destroy(body);
        if (col) col->isTrigger = false;
        if (mainRenderer) mainRenderer->material = defaultMaterial;
        if (ui) {
            ui->TogglePlaceButton(false);
            ui->ToggleRotateButton(false);
        }
    }
}

void Furniture::Place() {
    // A collider that went away without an exit would block the piece for good.
    std::erase_if(others, [](const platform::Handle<platform::Collider>& other) { return !other; });
    // A refusal changes nothing else: the piece stays in the player's hands and can be tried
    // elsewhere.
    if (!others.empty()) {
        ShowOnMessageLine("Can't place furnitures here!", platform::Color::Red(), 2);
        return;
    }
    SetMovingState(false);
    if (PlayerController* by = player.get()) by->CurrentState = PlayerController::State::Free;
    player = nullptr;
    // The piece now blocks different ground, so the walkable surface is rebuilt after the collider
    // is solid again.
    if (StoreManager* store = StoreManager::Instance.get()) store->UpdateNavMeshSurfaceInBackground();
}

void Furniture::RotateLeft() { Turn(1); }

// Three quarter turns on are one back, which keeps the sum from going negative: 0 becomes 3, not
// -1.
void Furniture::RotateRight() { Turn(3); }

void Furniture::Turn(int quarterTurns) {
    currentDirection = static_cast<Direction>((static_cast<int>(currentDirection) + quarterTurns) % 4);
    // The angle comes from the direction and not from the current rotation, so a press in the
    // middle of a turn still ends on a multiple of 90.
    platform::Tweens::LocalRotate(transform(), platform::Vector3(0, 90.0f * static_cast<float>(currentDirection), 0),
                                  kTurnSeconds);
}

// Contacts count only during a move. The ground is left out because a piece held at floor level
// touches it and could not be placed.
bool Furniture::ShouldIgnoreTrigger(const platform::Collider& other) const {
    if (!isMoving) return true;
    const GameConfig* config = GameConfig::Instance();
    return config && LayerMaskExtensions::Contains(config->GroundLayer(), other.gameObject());
}

void Furniture::OnTriggerEnter(platform::Collider& other) {
    if (ShouldIgnoreTrigger(other)) return;
    others.emplace_back(&other);
    ToggleColor();
}

void Furniture::OnTriggerExit(platform::Collider& other) {
    if (ShouldIgnoreTrigger(other)) return;
    // Removes one entry, matching the one OnTriggerEnter added. An exit whose entry was never
    // recorded finds nothing and is harmless.
    const auto found = std::find_if(others.begin(), others.end(),
                                    [&other](const platform::Handle<platform::Collider>& c) { return c.get() == &other; });
    if (found != others.end()) others.erase(found);
    ToggleColor();
}

void Furniture::ToggleColor() {
    platform::Material* current = mainRenderer ? mainRenderer->material : nullptr;
    if (!current) return;
    // Half transparent green when the place is free, red when something is in the way, the same
    // test Place makes. Both trigger handlers return early outside a move, so the normal material
    // is not tinted by them.
    current->SetColor("_BaseColor", others.empty() ? platform::Color{0, 1, 0, 0.5f} : platform::Color{1, 0, 0, 0.5f});
}

// Runs at each save and appends one record built from the piece's present state. A piece being
// carried is saved where it is held, with WasMoving set.
void Furniture::HandleOnSave(GameData& data) {
    FurnitureData record;
    record.FurnitureID = furnitureId;
    record.Name = name;
    record.Location = Location(transform().position());
    record.Orientation = Orientation(transform().rotation());
    record.WasMoving = isMoving;
    record.SavedShelves = SavedShelves();
    data.SavedFurnitures.Add(std::move(record));
}

template <class T>
void Furniture::Describe(T& type) {
    type.template Base<InteractionProperties>()
        .Single()
        .Field("furnitureId", &Furniture::furnitureId)
        .Field("name", &Furniture::name)
        .Field("icon", &Furniture::icon)
        .Field("priceInCents", &Furniture::priceInCents, platform::kNotNegative)
        .Field("orderTime", &Furniture::orderTime)
        .Field("section", &Furniture::section)
        .Field("mainRenderer", &Furniture::mainRenderer)
        .Field("movingMaterial", &Furniture::movingMaterial)
        .Field("IsMoveAble", &Furniture::IsMoveAble)
        .Field("licence_purchased", &Furniture::licence_purchased);
}

BRIM_REGISTER_TYPE(Furniture);

} // namespace Velmora::Brimstall
