#pragma once

#include <cstdint>
#include <random>

namespace platform {

// A seedable uniform source. Integer ranges exclude the top; float ranges include both bounds
// and take them in either order.
class RandomSource {
public:
    explicit RandomSource(std::uint32_t seed = 0x5eed1234u) : engine_(seed) {}

    void Seed(std::uint32_t seed) { engine_.seed(seed); }
    int Range(int minInclusive, int maxExclusive);
    float Range(float a, float b);
    // In [0, 1], both ends included.
    float Value();

private:
    std::mt19937 engine_;
};

// Static view of the current world's random source.
class Random {
public:
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float a, float b);
    static float value();
    static void InitState(int seed);
};

} // namespace platform
