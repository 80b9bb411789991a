/*
 * Turns the object by degreesPerSecond times the frame's delta time, so speed is independent of
 * frame rate: at 30, half a second gives 15 degrees.
 */
#include "launch/scenes/turning_logo.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"

namespace Velmora::Brimstall {

void TurningLogo::Update() { transform().Rotate({0, degreesPerSecond * platform::Time::deltaTime(), 0}); }

template <class T>
void TurningLogo::Describe(T& type) {
    type.Field("degreesPerSecond", &TurningLogo::degreesPerSecond);
}

BRIM_REGISTER_TYPE(TurningLogo);

} // namespace Velmora::Brimstall
