#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace platform {
class Text;
} // namespace platform

namespace Velmora::Brimstall {

// The HUD's day number and time of day, redrawn at every game minute.
class DayTimeDisplay : public platform::Component {
public:
    // Listens while enabled, so that it hears the clock again after being switched off and on; the
    // first time from the start step, once every manager of the scene stands.
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void UpdateDisplay();

private:
    void Listen();

    platform::Handle<platform::Text> displayText;
    platform::EventToken listening = 0;
    bool started = false;
};

} // namespace Velmora::Brimstall
