/*
 * Rounds a vector down to tenths, one component at a time; negative values move away from zero, so
 * -0.25 becomes -0.3.
 */
#include "store/state/vector3_extensions.h"

#include <cmath>

namespace Velmora::Brimstall {

namespace {
float FloorTenth(float c) { return std::floor(c * 10.0f) / 10.0f; }
} // namespace

platform::Vector3 Vector3Extensions::FloorToTenth(const platform::Vector3& v) {
    return {FloorTenth(v.x), FloorTenth(v.y), FloorTenth(v.z)};
}

} // namespace Velmora::Brimstall
