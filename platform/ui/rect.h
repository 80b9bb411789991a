#pragma once

#include <algorithm>
#include <iosfwd>

#include "platform/math/math.h"

namespace platform {

// An axis-aligned rectangle: its lower-left corner and its size. UI rectangles on screen are in
// pixels with the origin at the bottom left, like the pointer.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static Rect FromCorners(Vector2 a, Vector2 b) {
        const Vector2 lo = glm::min(a, b);
        const Vector2 hi = glm::max(a, b);
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool empty() const { return width <= 0 || height <= 0; }

    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }

    // The common part; empty (zero size) when they do not meet.
    Rect Intersect(const Rect& other) const {
        const Vector2 lo = glm::max(min(), other.min());
        const Vector2 hi = glm::max(lo, glm::min(max(), other.max()));
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }

    bool operator==(const Rect&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rect& rect);

} // namespace platform
