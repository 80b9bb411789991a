#pragma once

#include "platform/math/math.h"

namespace Velmora::Brimstall {

class Vector3Extensions {
public:
    // The vector with y = 0, to turn a figure only about the vertical axis.
    static platform::Vector3 Flatten(const platform::Vector3& v) { return {v.x, 0, v.z}; }
    // Each component rounded down to a tenth, in single precision (box sizes rely on it:
    // in double, 0.7f would drop to 0.6).
    static platform::Vector3 FloorToTenth(const platform::Vector3& v);
};

} // namespace Velmora::Brimstall
