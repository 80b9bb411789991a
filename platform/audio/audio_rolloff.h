#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace platform {

// How a 3D sound fades with its distance from the listener.
enum class AudioRolloffMode {
    // Full up to the minimum distance, then minimum over distance, held from the maximum on.
    Logarithmic,
    // Full at the minimum distance, silent at the maximum.
    Linear,
    // The source's own curve, over the distance as a fraction of the maximum.
    Custom,
};

template <class E>
struct EnumNames;
template <>
struct EnumNames<AudioRolloffMode> {
    static constexpr std::array<std::string_view, 3> names{"Logarithmic", "Linear", "Custom"};
};

// A point of a custom roll-off curve: the volume at `distance` x the maximum distance.
struct RolloffKey {
    float distance = 0;
    float volume = 1;

    template <class T>
    static void Describe(T& type);
};

// The volume factor, 0 to 1, at `distance` from the listener. The curve is read straight
// between its keys, in distance order, and holds its end values beyond them; an empty curve
// does not fade.
float RolloffGain(AudioRolloffMode mode, float minDistance, float maxDistance, const std::vector<RolloffKey>& curve,
                  float distance);

} // namespace platform
