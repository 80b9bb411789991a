#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class AudioClip;
class AudioMixerGroup;
class GameObject;
} // namespace platform

namespace Velmora::Brimstall {

// A car driving past the store once: it spins its wheels to match its speed, hums nearby,
// and removes itself at the end of its run. All of it runs on tweens, none of it per frame.
class Car : public platform::Component {
public:
    // Units per second.
    float speed = 10;
    // Each with a mesh renderer; they turn about their own x axis.
    std::vector<platform::Handle<platform::GameObject>> wheels;
    platform::AudioClip* engineSound = nullptr;
    // The effects group of the game's mixer, so the effects volume reaches the traffic.
    platform::AudioMixerGroup* sfxMixer = nullptr;

    // The engine is heard up to this far.
    static constexpr float kEngineHearingDistance = 15;

    void Start() override;
    // Drives to local z = `distance` and removes the car there.
    void Move(float distance);

    // Degrees per second that make a wheel's tread keep pace with `speed`, for a wheel whose
    // world bounds reach `extentZ` from its centre along z; 0 when it cannot turn at all.
    static float WheelTurnRate(float speed, float extentZ);

    template <class T>
    static void Describe(T& type);

private:
    void SpinWheels();
    void StartEngine();
    void EndRun();
};

} // namespace Velmora::Brimstall
