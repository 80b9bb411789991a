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

    void Start() override;
    void OnDisable() override;

    void HandleNightTimeChanged(bool isNightTime);

    template <class T>
    static void Describe(T& type);

private:
    platform::EventToken listening = 0;
};

} // namespace Velmora::Brimstall
