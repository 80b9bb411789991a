/*
 * Swallows a disposable box that enters the lid's trigger: the box is cut off from physics, drawn
 * in and shrunk by tweens, then destroyed, while the lid hops, a sound plays and the tutorial task
 * is reported.
 */
#include "store/stock/trash_can_lid.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tweens.h"
#include "store/audio/audio_manager.h"
#include "store/seams/tutorial.h"
#include "store/stock/box.h"

namespace Velmora::Brimstall {

namespace {
constexpr float kLidJumpHeight = 0.5f;
constexpr float kSeconds = 0.5f;
constexpr float kDropHeight = 0.8f;
constexpr float kShrinkSeconds = 0.25f;
} // namespace

void TrashCanLid::Awake() {
    if (auto* opening = GetComponent<platform::SphereCollider>()) opening->isTrigger = true;
    else platform::Debug::LogWarning(gameObject().name() + " has no sphere collider: it swallows nothing");
}

void TrashCanLid::OnTriggerEnter(platform::Collider& other) {
    Box* box = other.gameObject().GetComponent<Box>();
    // A box already on its way in is switched off.
    if (!box || !box->IsDisposable() || !box->enabled()) return;
    // Switching the box off first makes a second trigger event return early. A kinematic body
    // without a collider then leaves the movement to the tweens.
    box->SetEnabled(false);
    if (auto* body = box->GetComponent<platform::Rigidbody>()) body->SetIsKinematic(true);
    if (auto* collider = box->GetComponent<platform::BoxCollider>()) collider->SetEnabled(false);

    platform::Tweens::Jump(transform(), transform().position(), kLidJumpHeight, 1, kSeconds);
    PlaySoundEffect(AudioID::TrashCan);

    platform::Transform& rubbish = box->transform();
    platform::Tweens::Move(rubbish, transform().position() + platform::kUp * kDropHeight, kSeconds);
    const platform::Handle<platform::GameObject> doomed = &box->gameObject();
    // The shrink waits 0.25 s and lasts 0.25 s, so it ends with the 0.5 s move. The handle is
    // tested on completion because the box may already have been destroyed by then.
    platform::Tweens::Scale(rubbish, platform::Vector3(0, 0, 0), kShrinkSeconds)
        .SetDelay(kShrinkSeconds)
        .OnComplete([doomed] {
            if (doomed) doomed->world().Destroy(doomed.get());
        });

    CompleteTutorialTask(milestone::kBoxThrown);
}

BRIM_REGISTER_TYPE(TrashCanLid);

} // namespace Velmora::Brimstall
