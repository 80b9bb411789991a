#pragma once

#include <cstdint>
#include <limits>

namespace Orrindale {

// Sums of amounts that players can push up for ever (gems, experience) stop at the ends of
// int instead of overflowing.
constexpr int SaturatingAdd(int a, int b) {
    const std::int64_t sum = std::int64_t{a} + std::int64_t{b};
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

constexpr int SaturatingSubtract(int a, int b) {
    const std::int64_t difference = std::int64_t{a} - std::int64_t{b};
    if (difference > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (difference < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(difference);
}

} // namespace Orrindale
