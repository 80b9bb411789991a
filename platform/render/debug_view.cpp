/*
 * Lines gather in call order in one static list until Clear.
 */
#include "platform/render/debug_view.h"

namespace platform {

void DebugLines::Add(const Vector3& from, const Vector3& to, const Color& color) {
    if (DebugView::enabled) lines_.push_back({from, to, color});
}

} // namespace platform
