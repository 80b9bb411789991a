/*
 * Counts presses in memory and, from the press that reaches the set number, shows the console and
 * stores a 1 that Awake reads back for later switches.
 */
#include "launch/debug/debug_activator.h"

#include "platform/console/log_console.h"
#include "platform/core/type_builder.h"
#include "platform/services/preferences.h"

namespace Velmora::Brimstall {

template <class T>
void Debug_Activator::Describe(T& type) {
    type.Field("pressesToSwitch", &Debug_Activator::pressesToSwitch).Operation("ActiveDebug", &Debug_Activator::ActiveDebug);
}

BRIM_REGISTER_TYPE(Debug_Activator);

void Debug_Activator::Awake() {
    if (platform::Preferences::GetInt(kActiveKey, 0) == 1) platform::LogConsole::SetVisible(true);
}

void Debug_Activator::ActiveDebug() {
    ++m_Count;
    if (m_Count < pressesToSwitch) return;
    platform::LogConsole::SetVisible(true);
    // The count is not reset, so an eighth press gets here too; the stored 1 spares it another
    // write of the file.
    if (platform::Preferences::GetInt(kActiveKey, 0) == 1) return;
    platform::Preferences::SetInt(kActiveKey, 1);
    // Written now: a run killed right after the last press still keeps the switch.
    platform::Preferences::Save();
}

void Debug_Activator::OnPointerDown(const platform::PointerEventData&) { ActiveDebug(); }

} // namespace Velmora::Brimstall
