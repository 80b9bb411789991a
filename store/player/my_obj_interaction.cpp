/*
 * Carries an object from pick-up to throw. Interact takes it out of physics, eases it to the hold
 * point, offers the throw and place buttons and sets the player to Holding. Throw undoes those
 * steps in turn and sets the player Free, but only after HasRoomToThrow finds the space clear. The
 * collider, rigid body and outline may each be absent, so every use checks for them.
 */
#include "store/player/my_obj_interaction.h"

#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/outline.h"
#include "platform/tween/tweens.h"
#include "store/audio/audio_manager.h"
#include "store/hud/message_line.h"
#include "store/hud/ui_manager.h"
#include "store/player/player_controller.h"
#include "store/state/game_config.h"

namespace Velmora::Brimstall {

namespace {
constexpr float kPickUpSeconds = 0.5f;
constexpr float kThrowImpulse = 6;
} // namespace

void MyObjInteraction::Awake() {
    boxCollider = GetComponent<platform::BoxCollider>();
    _rb = GetComponent<platform::Rigidbody>();
}

void MyObjInteraction::Interact(PlayerController& by) {
    player = &by;
    if (UIManager* ui = UIManager::Instance.get()) {
        // The buttons can outlast this object, so their callbacks hold a weak handle and do
        // nothing once it is gone.
        const platform::Handle<MyObjInteraction> self = this;
        ui->ToggleThrowButton(true, [self] {
            if (self) self->Throw();
        });
        ui->TogglePlaceButton(true, [self] {
            if (self) self->Place();
        });
    }
    // In the hands it neither falls nor collides; the throw gives it back to physics.
    if (_rb) _rb->SetIsKinematic(true);
    if (boxCollider) boxCollider->SetEnabled(false);
    if (platform::Transform* hands = by.HoldPoint()) {
        transform().SetParent(hands, true);
        platform::Tweens::LocalMove(transform(), {0, 0, 0}, kPickUpSeconds).SetEase(platform::Ease::OutQuint);
        platform::Tweens::LocalRotate(transform(), platform::Vector3(0, 0, 0), kPickUpSeconds)
            .SetEase(platform::Ease::OutQuint);
    }
    PlaySoundEffect(AudioID::Pick);
    by.CurrentState = PlayerController::State::Holding;
}

bool MyObjInteraction::HasRoomToThrow() const {
    if (!boxCollider) return true;
    const GameConfig* config = GameConfig::Instance();
    // The carrying player stands close by and must not count as an obstacle. Without a config the
    // mask is ~0, which is every layer.
    const int mask = ~(config ? config->PlayerLayer() : 0);
    for (const platform::Collider* found : platform::Physics::OverlapBox(
             transform().position(), boxCollider->size * 0.5f, transform().rotation(), mask)) {
        // Its own colliders are where it already is, not something in the way.
        if (!found->transform().IsChildOf(transform())) return false;
    }
    return true;
}

// The room check comes before any change, so a refused throw leaves the object in the hands, still
// kinematic and with its buttons shown.
void MyObjInteraction::Throw() {
    if (!HasRoomToThrow()) {
        ShowOnMessageLine("Can't throw object here!", platform::Color::Red());
        return;
    }
    // A pick-up still easing into the hands would drag it back towards the hold point.
    platform::Tweens::KillTweensOf(transform());
    transform().SetParent(nullptr, true);
    if (_rb) _rb->SetIsKinematic(false);
    if (boxCollider) boxCollider->SetEnabled(true);
    // Has to follow SetIsKinematic(false): a kinematic body ignores forces.
    if (_rb) _rb->AddForce(transform().forward() * kThrowImpulse, platform::ForceMode::Impulse);
    PlaySoundEffect(AudioID::Throw);

    const int defaultLayer = platform::LayerMask::NameToLayer("Default");
    // Covers direct children only. The object's own layer stays as it is, so the player's aim can
    // find it again.
    for (platform::Transform* child : transform().children()) child->gameObject().setLayer(defaultLayer);

    if (UIManager* ui = UIManager::Instance.get()) ui->HideCarryButtons();
    // The controller sees the change from Holding in its next Update and withdraws the stocking
    // buttons.
    if (PlayerController* holder = player.get()) holder->CurrentState = PlayerController::State::Free;
    player = nullptr;
}

void MyObjInteraction::OnOutline() {
    if (_outline && !_outline->enabled()) _outline->SetEnabled(true);
}

void MyObjInteraction::OffOutline() {
    if (_outline && _outline->enabled()) _outline->SetEnabled(false);
}

template <class T>
void MyObjInteraction::Describe(T& type) {
    type.Field("_outline", &MyObjInteraction::_outline).Operation("Throw", &MyObjInteraction::Throw);
}

BRIM_REGISTER_TYPE(MyObjInteraction);

} // namespace Velmora::Brimstall
