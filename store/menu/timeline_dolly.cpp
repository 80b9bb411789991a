/*
 * Places its object on a keyed path once a frame, after the frame's ordinary updates. Awake brings
 * the keys into time order, which PoseAt depends on; LateUpdate picks the time to show and writes
 * PoseAt's answer to the local transform. Nothing is accumulated between frames, so the pose
 * follows the timeline even when its time jumps.
 */
#include "store/menu/timeline_dolly.h"

#include <algorithm>

#include "platform/animation/timeline_player.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"

namespace Velmora::Brimstall {

template <class T>
void TimelineDolly::Describe(T& type) {
    type.Field("timeline", &TimelineDolly::timeline).Field("keys", &TimelineDolly::keys);
}

BRIM_REGISTER_TYPE(TimelineDolly);

void TimelineDolly::Awake() {
    if (keys.empty()) platform::Debug::LogWarning("TimelineDolly on '" + gameObject().name() + "' has no keys; it stays put");
    if (!std::is_sorted(keys.begin(), keys.end(), [](const DollyKey& a, const DollyKey& b) { return a.time < b.time; })) {
        platform::Debug::LogWarning("TimelineDolly on '" + gameObject().name() + "': keys out of time order were sorted");
        // Stable, so keys that share a time keep the order they were listed in.
        std::stable_sort(keys.begin(), keys.end(), [](const DollyKey& a, const DollyKey& b) { return a.time < b.time; });
    }
}

// Needs at least one key, as front and back of an empty list are undefined; LateUpdate checks this
// first. Times outside the keys get the first or last pose.
void TimelineDolly::PoseAt(double seconds, platform::Vector3& position, platform::Quaternion& rotation) const {
    const auto after = std::find_if(keys.begin(), keys.end(), [seconds](const DollyKey& k) { return k.time > seconds; });
    if (after == keys.begin() || after == keys.end()) {
        const DollyKey& at = after == keys.begin() ? keys.front() : keys.back();
        position = at.position;
        rotation = platform::EulerRotation(at.rotation);
        return;
    }
    const DollyKey& from = *(after - 1);
    const DollyKey& to = *after;
    // The divisor is above zero even with duplicate times, since from.time <= seconds < to.time.
    const float linear = static_cast<float>((seconds - from.time) / (to.time - from.time));
    // Flat at both ends. With keys at 2 and 6 seconds, second 3 gives linear 0.25 and eased 0.0625
    // * 2.5 = 0.15625.
    const float eased = linear * linear * (3 - 2 * linear);
    position = glm::mix(from.position, to.position, eased);
    rotation = glm::slerp(platform::EulerRotation(from.rotation), platform::EulerRotation(to.rotation), eased);
}

void TimelineDolly::LateUpdate() {
    if (keys.empty()) return;
    const platform::TimelinePlayer* clock = timeline.get();
    const bool running = clock && clock->isActiveAndEnabled();
    platform::Vector3 position;
    platform::Quaternion rotation;
    PoseAt(running ? clock->time() : keys.back().time, position, rotation);
    transform().SetLocalPosition(position);
    transform().SetLocalRotation(rotation);
}

} // namespace Velmora::Brimstall
