#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace Velmora::Brimstall {

// Switches the lamps on while the clock says it is night.
class LightEmitter : public platform::Component {
public:
    std::vector<platform::Handle<platform::GameObject>> lightObjects;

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
};

} // namespace Velmora::Brimstall
