#include "store/traffic/car.h"

#include <cmath>
#include <numbers>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/tweens.h"

namespace Velmora::Brimstall {

template <class T>
void Car::Describe(T& type) {
    type.Field("speed", &Car::speed)
        .Field("wheels", &Car::wheels)
        .Field("engineSound", &Car::engineSound)
        .Field("sfxMixer", &Car::sfxMixer);
}

BRIM_REGISTER_TYPE(Car);

namespace {

// How far the box reaches from its centre along a unit direction. Along the car's own forward
// axis it is the wheel's radius whichever way the lane runs; along world z (where the lane runs
// along z) it is the z extent.
float ReachAlong(const platform::Bounds& bounds, const platform::Vector3& direction) {
    return bounds.extents.x * std::abs(direction.x) + bounds.extents.y * std::abs(direction.y) +
           bounds.extents.z * std::abs(direction.z);
}

} // namespace

float Car::WheelTurnRate(float speed, float extentZ) {
    if (!(extentZ > 0) || !(speed > 0)) return 0;
    const float rate = speed / (2 * std::numbers::pi_v<float> * extentZ) * 360;
    return std::isfinite(rate) ? rate : 0;
}

void Car::Start() {
    SpinWheels();
    StartEngine();
}

void Car::SpinWheels() {
    for (const auto& handle : wheels) {
        platform::GameObject* wheel = handle.get();
        if (!wheel) continue;
        const auto* renderer = wheel->GetComponent<platform::MeshRenderer>();
        const float extent = renderer ? ReachAlong(renderer->bounds(), transform().forward()) : 0;
        const float rate = WheelTurnRate(speed, extent);
        // A wheel with no size would loop in no time at all: it stays still instead.
        if (rate <= 0) {
            platform::Debug::LogWarning("Car '" + gameObject().name() + "': wheel '" + wheel->name() +
                                        "' has no size along z or the car no speed; it does not turn");
            continue;
        }
        platform::Tweens::LocalRotate(wheel->transform(), {360, 0, 0}, rate, platform::RotateMode::AddLocalAxes)
            .SetSpeedBased()
            .SetEase(platform::Ease::Linear)
            .SetLoops(-1, platform::LoopType::Restart);
    }
}

void Car::StartEngine() {
    auto* engine = gameObject().AddComponent<platform::AudioSource>();
    engine->playOnAwake = false;
    engine->clip = engineSound;
    engine->outputAudioMixerGroup = sfxMixer;
    engine->loop = true;
    engine->spatialBlend = 1;
    // Loud close by, gone well before the hearing distance ends.
    engine->rolloffMode = platform::AudioRolloffMode::Custom;
    engine->customRolloff = {{0, 1}, {0.15f, 0.8f}, {0.45f, 0.3f}, {1, 0}};
    engine->maxDistance = kEngineHearingDistance;
    engine->Play();
}

void Car::Move(float distance) {
    if (!(speed > 0)) {
        platform::Debug::LogWarning("Car '" + gameObject().name() + "' has no speed; it leaves at once");
    }
    platform::Tweens::LocalMoveZ(transform(), distance, speed)
        .SetSpeedBased()
        .SetEase(platform::Ease::Linear)
        .OnComplete([this] { EndRun(); });
}

void Car::EndRun() {
    for (const auto& handle : wheels) {
        if (platform::GameObject* wheel = handle.get()) platform::Tweens::KillTweensOf(wheel->transform());
    }
    world().Destroy(&gameObject());
}

} // namespace Velmora::Brimstall
