/*
 * Swings the doors open or shut and changes the open state when the left door has finished
 * turning. Open and Close differ in angle, target state and sound, and share SwingDoors for the
 * rest. Awake starts the unit closed.
 */
#include "store/furniture/fridge.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"
#include "platform/tween/tweens.h"
#include "store/audio/audio_manager.h"
#include "store/furniture/door_ui.h"

namespace Velmora::Brimstall {

namespace {
constexpr float kDoorSeconds = 0.3f;

platform::Transform* Door(const platform::Handle<platform::GameObject>& door) {
    return door ? &door->transform() : nullptr;
}
} // namespace

void Fridge::Awake() {
    ShelvingUnit::Awake();
    SetIsOpen(false);
    if (!doorLeft) platform::Debug::LogWarning(gameObject().name() + " has no left door; it opens without one");
}

void Fridge::OnDefocused() {
    ShelvingUnit::OnDefocused();
    door_ui::HideOpenAndCloseButtons();
}

void Fridge::Open(bool, bool playSFX) {
    SwingDoors(openAngle, true);
    if (playSFX) PlaySoundEffect(AudioID::DoorOpen);
}

void Fridge::Close(bool, bool playSFX) {
    SwingDoors(0, false);
    if (playSFX) PlaySoundEffect(AudioID::DoorClose);
}

// The left door alone reports the end of the swing, so the state is set once even with two doors.
void Fridge::SwingDoors(float angle, bool open) {
    if (platform::Transform* left = Door(doorLeft)) {
        // The fridge can be destroyed within the 0.3 seconds of the swing, so the callback keeps a
        // handle, not a pointer.
        const platform::Handle<Fridge> self = this;
        platform::Tweens::LocalRotate(*left, platform::Vector3(0, angle, 0), kDoorSeconds).OnComplete([self, open] {
            if (self) self->SetIsOpen(open);
        });
    } else {
        // Without a door to wait for, customers and the player still get the unit they asked for.
        SetIsOpen(open);
    }
    // Hinged on the other side, so it turns the opposite way: 90 on the left goes with -90 here.
    if (platform::Transform* right = Door(doorRight))
        platform::Tweens::LocalRotate(*right, platform::Vector3(0, -angle, 0), kDoorSeconds);
}

template <class T>
void Fridge::Describe(T& type) {
    type.template Base<ShelvingUnit>()
        .Field("doorLeft", &Fridge::doorLeft)
        .Field("doorRight", &Fridge::doorRight)
        .Field("openAngle", &Fridge::openAngle);
}

BRIM_REGISTER_TYPE(Fridge);

} // namespace Velmora::Brimstall
