/*
 * Answers the static Time calls from the clocks of whichever world is current at the moment of the
 * call.
 */
#include "platform/core/time.h"

#include "platform/core/world.h"

namespace platform {

namespace {
TimeState& Clocks() { return World::Current().time(); }
} // namespace

// Inside a fixed step this gives the fixed delta, so the same movement code works in both kinds of
// step.
float Time::deltaTime() { return Clocks().inFixedStep ? Clocks().fixedDeltaTime : Clocks().deltaTime; }
float Time::unscaledDeltaTime() { return Clocks().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return Clocks().fixedDeltaTime; }
float Time::time() { return static_cast<float>(Clocks().time); }
float Time::unscaledTime() { return static_cast<float>(Clocks().unscaledTime); }
double Time::timeAsDouble() { return Clocks().time; }
float Time::realtimeSinceStartup() { return static_cast<float>(Clocks().unscaledTime); }
long Time::frameCount() { return Clocks().frameCount; }
float Time::timeScale() { return Clocks().timeScale; }
// A negative scale is stored as 0.
void Time::setTimeScale(float scale) { Clocks().timeScale = scale < 0 ? 0 : scale; }

} // namespace platform
