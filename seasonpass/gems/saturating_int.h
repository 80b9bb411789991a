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

// A boosted amount: the product, stopped at the ends of int.
constexpr int SaturatingMultiply(int a, int b) {
    const std::int64_t product = std::int64_t{a} * std::int64_t{b};
    if (product > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (product < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(product);
}

} // namespace Orrindale
