/*
 * Turns raw engine output into bounded integers and floats; the static Random calls forward to the
 * current world's source and need a world.
 */
#include "platform/core/random.h"

#include "platform/core/world.h"

namespace platform {

int RandomSource::Range(int minInclusive, int maxExclusive) {
    // An empty or reversed range gives the lower bound without drawing, so the sequence does not
    // advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, since the distance between two ints can overflow an int. Range(3, 6) has span
    // 3, draws 0 to 2 and returns 3 to 5.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    const std::uint64_t draw = (static_cast<std::uint64_t>(engine_()) << 32 | engine_()) % span;
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(draw));
}

float RandomSource::Value() {
    // 24 random bits over 2^24 - 1 steps, so that 0 and 1 are both reachable.
    return static_cast<float>(engine_() >> 8) / static_cast<float>((1u << 24) - 1);
}

float RandomSource::Range(float a, float b) {
    const float t = Value();
    // Returns b itself, because a + (b - a) can round to a slightly different value.
    if (t >= 1.0f) return b;
    return a + (b - a) * t;
}

int Random::Range(int minInclusive, int maxExclusive) { return World::Current().random().Range(minInclusive, maxExclusive); }
float Random::Range(float a, float b) { return World::Current().random().Range(a, b); }
float Random::value() { return World::Current().random().Value(); }
void Random::InitState(int seed) { World::Current().random().Seed(static_cast<std::uint32_t>(seed)); }

} // namespace platform
