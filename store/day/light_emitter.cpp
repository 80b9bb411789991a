/*
 * Turns a list of lamp objects on or off as the clock crosses between day and night. Start and
 * later enables subscribe to the change and apply the current state at once; disabling only stops
 * the listening and leaves the lamps as they are.
 */
#include "store/day/light_emitter.h"

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "store/day/time_manager.h"

namespace Velmora::Brimstall {

template <class T>
void LightEmitter::Describe(T& type) {
    type.Field("lightObjects", &LightEmitter::lightObjects);
}

BRIM_REGISTER_TYPE(LightEmitter);

void LightEmitter::OnEnable() {
    // Before Start has run, the clock may not stand yet, so the first enable does nothing.
    if (started) Listen();
}

void LightEmitter::Start() {
    started = true;
    Listen();
}

void LightEmitter::Listen() {
    TimeManager* clock = TimeManager::Instance.get();
    if (!clock) {
        platform::Debug::LogWarning("LightEmitter on '" + gameObject().name() +
                                    "': there is no clock; the lamps stay as they are");
        return;
    }
    listening = clock->OnNightTimeChanged.Subscribe(*this, [this](bool isNight) { HandleNightTimeChanged(isNight); });
    // The event reports changes only; a scene loaded at night would stay dark until the next one
    // without this.
    HandleNightTimeChanged(clock->IsNightTime());
}

void LightEmitter::OnDisable() {
    if (TimeManager* clock = TimeManager::Instance.get(); clock && listening)
        clock->OnNightTimeChanged.Unsubscribe(listening);
    listening = 0;
}

void LightEmitter::HandleNightTimeChanged(bool isNightTime) {
    for (const auto& lamp : lightObjects) {
        // Handles that are unassigned or whose lamp is gone are passed over.
        if (platform::GameObject* go = lamp.get()) go->SetActive(isNightTime);
    }
}

} // namespace Velmora::Brimstall
