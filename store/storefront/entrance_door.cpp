#include "store/storefront/entrance_door.h"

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
} // namespace

void EntranceDoor::Awake() {
    if (const GameConfig* config = GameConfig::Instance())
        gameObject().setLayer(LayerMaskExtensions::ToSingleLayer(config->InteractableLayer()));
    // Customers' paths run through the doorway whether it is open or closed.
    gameObject().AddComponent<platform::NavMeshModifier>()->ignoreFromBuild = true;
    boxCollider = GetComponent<platform::BoxCollider>();
}

void EntranceDoor::Interact(PlayerController&) {
    const bool closing = isOpen;
    for (EntranceDoor* leaf : {this, pairDoor.get()}) {
        if (!leaf) continue;
        if (closing) leaf->Close();
        else leaf->Open();
    }
    PlaySoundEffect(closing ? AudioID::EntranceClose : AudioID::EntranceOpen);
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
