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
    void Start() override;
    void OnDisable() override;

    void UpdateDisplay();

private:
    platform::Handle<platform::Text> displayText;
    platform::EventToken listening = 0;
};

} // namespace Velmora::Brimstall
