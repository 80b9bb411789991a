/*
 * Turns a distance into a volume factor by one of three fade rules. The limits are put in order
 * first, so the rules can rely on 0 <= nearest <= farthest, and the result is clamped to 0 to 1
 * whichever rule made it.
 */
#include "platform/audio/audio_rolloff.h"

#include <algorithm>

#include "platform/core/type_builder.h"

namespace platform {

template <class T>
void RolloffKey::Describe(T& type) {
    type.Field("distance", &RolloffKey::distance).Field("volume", &RolloffKey::volume);
}
// Sources read these records from scene data.
template void RolloffKey::Describe(TypeBuilder<RolloffKey>&);

namespace {
// Takes the keys by value so that it can sort them without touching the source's list. Keys (0, 1)
// and (1, 0) read at 0.25 give 1 - 0.25 = 0.75.
float CurveAt(std::vector<RolloffKey> keys, float at) {
    if (keys.empty()) return 1;
    std::stable_sort(keys.begin(), keys.end(), [](const RolloffKey& a, const RolloffKey& b) { return a.distance < b.distance; });
    if (at <= keys.front().distance) return keys.front().volume;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const RolloffKey& a = keys[i - 1];
        const RolloffKey& b = keys[i];
        if (at > b.distance) continue;
        const float span = b.distance - a.distance;
        return span > 0 ? a.volume + (b.volume - a.volume) * (at - a.distance) / span : b.volume;
    }
    return keys.back().volume;
}
} // namespace

float RolloffGain(AudioRolloffMode mode, float minDistance, float maxDistance, const std::vector<RolloffKey>& curve,
                  float distance) {
    const float nearest = std::max(minDistance, 0.0f);
    const float farthest = std::max(maxDistance, nearest);
    distance = std::max(distance, 0.0f);
    float gain = 1;
    switch (mode) {
    case AudioRolloffMode::Logarithmic: {
        const float d = std::clamp(distance, nearest, farthest);
        // With limits 2 and 10, distance 4 gives 0.5 and everything from 10 on gives 0.2. A
        // distance of 0 is full volume and avoids dividing by zero.
        gain = d > 0 ? nearest / d : 1;
        break;
    }
    case AudioRolloffMode::Linear:
        // Without a range to fade over, the sound cuts off sharply just past the limit. Otherwise
        // limits 1 and 5 give 0.75 at distance 2.
        if (farthest <= nearest) gain = distance <= nearest ? 1.0f : 0.0f;
        else gain = 1 - (std::clamp(distance, nearest, farthest) - nearest) / (farthest - nearest);
        break;
    case AudioRolloffMode::Custom:
        // Key distances are fractions of the maximum; with a maximum of 0 the curve is read at 1.
        gain = CurveAt(curve, farthest > 0 ? distance / farthest : 1);
        break;
    }
    return std::clamp(gain, 0.0f, 1.0f);
}

} // namespace platform
