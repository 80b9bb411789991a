#pragma once

#include <vector>

#include "platform/math/color.h"
#include "platform/math/math.h"

namespace platform {

// The developer's debug view (F3 in the window): physics and navigation draw their colliders
// and meshes as lines while it is on.
class DebugView {
public:
    static inline bool enabled = false;
};

struct DebugLine {
    Vector3 from;
    Vector3 to;
    Color color;
};

// World-space lines for this frame. The backend draws them and clears the list when it
// presents the frame.
class DebugLines {
public:
    // Ignored while the debug view is off, so callers need not check it for cheap lines.
    static void Add(const Vector3& from, const Vector3& to, const Color& color);
    static const std::vector<DebugLine>& lines() { return lines_; }
    static void Clear() { lines_.clear(); }

private:
    static inline std::vector<DebugLine> lines_;
};

} // namespace platform
