/*
 * Turns the entrance door's leaves for taps and customers, and answers cheaply whether a ray could
 * reach a door. A tap or a customer starts a tween on the leaf and its pair; the leaf's collider
 * is off until the tween completes, and only then does its state change. For the reach check,
 * doors enter a shared list as they awake, and each keeps a list of its own colliders that is read
 * again when its components change.
 */
#include "store/storefront/entrance_door.h"

#include <algorithm>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/type_builder.h"
#include "platform/navigation/nav_mesh_modifier.h"
#include "platform/physics/collider.h"
#include "platform/render/outline.h"
#include "platform/tween/tweens.h"
#include "store/audio/audio_manager.h"
#include "store/storefront/hint_line.h"
#include "store/state/game_config.h"
#include "store/state/layer_mask_extensions.h"

namespace Velmora::Brimstall {

namespace {
constexpr float kTurnSeconds = 0.5f;
// Beyond the box's own corners: the physics shapes carry a thin margin of their own.
constexpr float kShapeSlack = 0.1f;

// Doors add themselves in Awake and are not taken out when destroyed; AnyWithin drops the dead
// handles before it asks the rest.
std::vector<platform::Handle<EntranceDoor>>& DoorsInPlay() {
    static std::vector<platform::Handle<EntranceDoor>> doors;
    return doors;
}
} // namespace

void EntranceDoor::Awake() {
    if (const GameConfig* config = GameConfig::Instance())
        gameObject().setLayer(LayerMaskExtensions::ToSingleLayer(config->InteractableLayer()));
    // Customers' paths run through the doorway whether it is open or closed.
    gameObject().AddComponent<platform::NavMeshModifier>()->ignoreFromBuild = true;
    boxCollider = GetComponent<platform::BoxCollider>();
    DoorsInPlay().emplace_back(this);
}

bool EntranceDoor::AnyWithin(const platform::Vector3& origin, float reach) {
    auto& doors = DoorsInPlay();
    std::erase_if(doors, [](const auto& door) { return !door; });
    return std::any_of(doors.begin(), doors.end(), [&](const auto& door) { return door->Within(origin, reach); });
}

// A ray strikes a door only through a collider on the door's own object. A box is bounded by
// the sphere through its corners; any other shape counts as within reach.
bool EntranceDoor::Within(const platform::Vector3& origin, float reach) {
    const bool boxGone = std::any_of(boxes.begin(), boxes.end(), [](const auto& box) { return !box; });
    // componentsRead starts at 0 and the door is itself a component, so the first call reads the
    // colliders.
    if (boxGone || gameObject().components().size() != componentsRead) ReadColliders();
    if (otherShapes) return true;
    const platform::Vector3 scale = glm::abs(transform().lossyScale());
    return std::any_of(boxes.begin(), boxes.end(), [&](const auto& box) {
        const platform::Vector3 centre = transform().TransformPoint(box->center);
        // Half the scaled diagonal bounds the box at whatever angle the leaf stands. A box of 1 x
        // 2 x 0.2 at scale 1 has a diagonal of about 2.24, so a radius of about 1.22 with the
        // slack; with a reach of 1, origins up to about 2.22 from its centre count. A collider
        // switched off for a turn still counts.
        const float radius = 0.5f * glm::length(box->size * scale) + kShapeSlack;
        return glm::length(origin - centre) <= radius + reach;
    });
}

void EntranceDoor::ReadColliders() {
    boxes.clear();
    otherShapes = false;
    const auto& components = gameObject().components();
    componentsRead = components.size();
    for (const auto& component : components) {
        if (!dynamic_cast<const platform::Collider*>(component.get())) continue;
        if (auto* box = dynamic_cast<platform::BoxCollider*>(component.get())) boxes.emplace_back(box);
        else otherShapes = true;
    }
}

void EntranceDoor::Interact(PlayerController&) {
    // Read once from the tapped leaf, so that both leaves go the same way even if the pair's own
    // state differs.
    const bool closing = isOpen;
    for (EntranceDoor* leaf : {this, pairDoor.get()}) {
        if (!leaf) continue;
        if (closing) leaf->Close();
        else leaf->Open();
    }
    PlaySoundEffect(closing ? AudioID::EntranceClose : AudioID::EntranceOpen);
    // The hint names the action just taken, so it would be out of date.
    hint_line::Hide();
}

void EntranceDoor::OnFocused() {
    hint_line::Display(std::string("Tap to ") + (isOpen ? "close" : "open") + " the entrance doors.");
}

void EntranceDoor::OnDefocused() { hint_line::Hide(); }

void EntranceDoor::OnOutline() {
    if (platform::Outline* outline = _outline.get(); outline && !outline->enabled()) outline->SetEnabled(true);
}

void EntranceDoor::OffOutline() {
    if (platform::Outline* outline = _outline.get(); outline && outline->enabled()) outline->SetEnabled(false);
}

void EntranceDoor::Open() { Turn(openAngle, true); }

void EntranceDoor::Close() { Turn({0, 0, 0}, false); }

void EntranceDoor::OpenIfClosed() {
    if (isOpen) return;
    Open();
    if (pairDoor) pairDoor->Open();
}

void EntranceDoor::Turn(const platform::Vector3& angles, bool open) {
    if (boxCollider) boxCollider->SetEnabled(false);
    // The door may be destroyed during the turn, so the callback holds a handle and tests it
    // instead of relying on this.
    const platform::Handle<EntranceDoor> self = this;
    platform::Tweens::LocalRotate(transform(), angles, kTurnSeconds).OnComplete([self, open] {
        if (!self) return;
        self->isOpen = open;
        if (self->boxCollider) self->boxCollider->SetEnabled(true);
    });
}

template <class T>
void EntranceDoor::Describe(T& type) {
    type.template Base<InteractionProperties>()
        .Field("openAngle", &EntranceDoor::openAngle)
        .Field("pairDoor", &EntranceDoor::pairDoor);
}

BRIM_REGISTER_TYPE(EntranceDoor);

} // namespace Velmora::Brimstall
