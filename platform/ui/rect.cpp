/*
 * Prints a rectangle as corner and size, for example (10, 20, 30 x 40).
 */
#include "platform/ui/rect.h"

#include <ostream>

namespace platform {

std::ostream& operator<<(std::ostream& out, const Rect& rect) {
    return out << "(" << rect.x << ", " << rect.y << ", " << rect.width << " x " << rect.height << ")";
}

} // namespace platform
