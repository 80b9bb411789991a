#include "platform/ads/ad_size.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas.h"

namespace platform::ads {

AdSize AdSize::AnchoredAdaptive(AdOrientation orientation, int width) {
    const Vector2 screen = Canvas::screenSize();
    const int w = width == FullWidth ? static_cast<int>(screen.x) : std::max(width, 0);
    const bool landscape = orientation == AdOrientation::Landscape ||
                           (orientation == AdOrientation::Current && screen.x >= screen.y);
    // Landscape strips stay low so that they leave the game most of a short screen.
    const int height = landscape ? std::clamp(static_cast<int>(std::lround(w / 16.0)), 32, 90)
                                 : std::clamp(static_cast<int>(std::lround(w / 6.4)), 50, 90);
    return {Type::AnchoredAdaptive, w, height};
}

} // namespace platform::ads
