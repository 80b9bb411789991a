#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/math/color.h"

namespace Velmora::Brimstall {

// Dims the world's ambient light and sun while the clock says it is night, so that the store
// is lit only where its lamps reach; the day's light, as the scene set it, comes back in the
// morning.
class NightLook : public platform::Component {
public:
    // Designer-set.
    platform::Color nightAmbientLight{0.05f, 0.06f, 0.09f, 1};
    platform::Color nightSunLight{0.1f, 0.11f, 0.16f, 1};

    // Listens while enabled, so that it hears the clock again after being switched off and on; the
    // first time from the start step, once every manager of the scene stands.
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void HandleNightTimeChanged(bool isNightTime);

    template <class T>
    static void Describe(T& type);

private:
    void Listen();

    platform::EventToken listening = 0;
    bool started = false;
    platform::Color dayAmbientLight;
    platform::Color daySunLight;
};

} // namespace Velmora::Brimstall
