/*
 * Computes one level's need in single precision and clamps it before the cast, which is undefined
 * for a float outside int's range.
 */
#include "store/state/level_curve.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Velmora::Brimstall {

int ExperienceForLevel(int level, int baseExperience, float growthFactor) {
    // Unsigned subtraction lets the lowest int wrap instead of overflowing.
    const auto steps = static_cast<std::int32_t>(static_cast<std::uint32_t>(level) - 1u);
    const float need = std::ceil(std::pow(growthFactor, static_cast<float>(steps)) * static_cast<float>(baseExperience));
    // NaN fails both tests and lands on 1.
    if (need >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (!(need >= 1.0f)) return 1;
    return static_cast<int>(need);
}

} // namespace Velmora::Brimstall
