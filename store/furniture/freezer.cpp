/*
 * Slides one door aside to open the unit and both back to close it. The open state follows the
 * movement: it changes when the slide completes, or at once when the door that reports it is
 * missing. Awake starts the unit closed.
 */
#include "store/furniture/freezer.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"
#include "platform/physics/physics.h"
#include "platform/physics/raycast_hit.h"
#include "platform/render/camera.h"
#include "platform/tween/tweens.h"
#include "store/audio/audio_manager.h"
#include "store/furniture/door_ui.h"

namespace Velmora::Brimstall {

namespace {
constexpr float kDoorSeconds = 0.3f;
constexpr float kAimDistance = 3.5f;

// Null for an unset or destroyed door, which callers take as nothing to move.
platform::Transform* Door(const platform::Handle<platform::GameObject>& door) {
    return door ? &door->transform() : nullptr;
}
} // namespace

void Freezer::Awake() {
    ShelvingUnit::Awake();
    SetIsOpen(false);
    if (!doorLeft || !doorRight) platform::Debug::LogWarning(gameObject().name() + " lacks a sliding door");
}

void Freezer::OnDefocused() {
    ShelvingUnit::OnDefocused();
    door_ui::HideOpenAndCloseButtons();
}

// Casts a ray from the middle of the screen, at most kAimDistance long and against the freezer's
// own layer, then turns the hit into local space, where positive x is the left door's half.
bool Freezer::AimsAtLeftDoor() const {
    platform::Vector3 point{0, 0, 0};
    if (const platform::Camera* camera = platform::Camera::main()) {
        platform::RaycastHit hit;
        const platform::Ray ray = camera->ViewportPointToRay({0.5f, 0.5f, 0});
        if (platform::Physics::Raycast(ray, hit, kAimDistance, 1 << gameObject().layer())) point = hit.point;
    }
    return transform().InverseTransformPoint(point).x > 0;
}

void Freezer::Open(bool, bool playSFX) {
    // Customers come from the right; the player opens the side looked at.
    const bool left = playSFX && AimsAtLeftDoor();
    platform::Transform* door = left ? Door(doorLeft) : Door(doorRight);
    if (door) {
        const platform::Handle<Freezer> self = this;
        // The left door slides towards negative x and the right towards positive, each over the
        // other half. The freezer may be gone before the slide ends, so the callback holds a
        // handle.
        platform::Tweens::LocalMoveX(*door, left ? -openOffset : openOffset, kDoorSeconds).OnComplete([self] {
            if (self) self->SetIsOpen(true);
        });
    } else {
        SetIsOpen(true);
    }
    if (playSFX) PlaySoundEffect(AudioID::SlidingDoor);
}

void Freezer::Close(bool, bool playSFX) {
    // Which door was opened is not recorded, so both are sent to 0; one that is there already
    // stays. The right door's slide reports the closed state, and the left one has the same
    // duration.
    if (platform::Transform* right = Door(doorRight)) {
        const platform::Handle<Freezer> self = this;
        platform::Tweens::LocalMoveX(*right, 0, kDoorSeconds).OnComplete([self] {
            if (self) self->SetIsOpen(false);
        });
    } else {
        SetIsOpen(false);
    }
    if (platform::Transform* left = Door(doorLeft)) platform::Tweens::LocalMoveX(*left, 0, kDoorSeconds);
    if (playSFX) PlaySoundEffect(AudioID::SlidingDoor);
}

template <class T>
void Freezer::Describe(T& type) {
    type.template Base<ShelvingUnit>()
        .Field("doorLeft", &Freezer::doorLeft)
        .Field("doorRight", &Freezer::doorRight)
        .Field("openOffset", &Freezer::openOffset);
}

BRIM_REGISTER_TYPE(Freezer);

} // namespace Velmora::Brimstall
