#pragma once

#include "platform/core/component.h"
#include "platform/ui/pointer_events.h"

namespace Velmora::Brimstall {

// A hidden switch on a small UI element: after a set number of presses it switches the in-game
// log console on, and remembers that, so the console comes on again whenever a switch is
// created, in this run and every later one. It never switches the console off.
class Debug_Activator : public platform::Component, public platform::PointerDownHandler {
public:
    static constexpr const char* kActiveKey = "ActiveDebuger";

    // Presses that switch the console on.
    int pressesToSwitch = 7;

    void Awake() override;
    // One press.
    void ActiveDebug();
    void OnPointerDown(const platform::PointerEventData& pointer) override;

    int pressCount() const { return m_Count; }

    template <class T>
    static void Describe(T& type);

private:
    int m_Count = 0;
};

} // namespace Velmora::Brimstall
