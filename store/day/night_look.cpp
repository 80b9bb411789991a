/*
 * Swaps the world's ambient and sun colours between a night pair and the day pair found in the
 * scene. Start records the day's colours, then subscribes to the clock and applies its present
 * state. Disabling unsubscribes and gives the day back if the night colours are still in place.
 */
#include "store/day/night_look.h"

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/render/render_settings.h"
#include "store/day/time_manager.h"

namespace Velmora::Brimstall {

template <class T>
void NightLook::Describe(T& type) {
    type.Field("nightAmbientLight", &NightLook::nightAmbientLight).Field("nightSunLight", &NightLook::nightSunLight);
}

BRIM_REGISTER_TYPE(NightLook);

void NightLook::OnEnable() {
    if (started) Listen();
}

void NightLook::Start() {
    started = true;
    const platform::RenderSettings& look = platform::RenderSettings::Of(world());
    // Must be read before Listen, which at night overwrites both colours at once; read later, the
    // night's would be kept as the day's.
    dayAmbientLight = look.ambientLight;
    daySunLight = look.sunLight;
    Listen();
}

void NightLook::Listen() {
    TimeManager* clock = TimeManager::Instance.get();
    if (!clock) {
        platform::Debug::LogWarning("NightLook on '" + gameObject().name() + "': there is no clock; the light stays the day's");
        return;
    }
    listening = clock->OnNightTimeChanged.Subscribe(*this, [this](bool isNight) { HandleNightTimeChanged(isNight); });
    HandleNightTimeChanged(clock->IsNightTime());
}

void NightLook::OnDisable() {
    // Without a subscription this component has not changed the light, and before Start it has no
    // day colours to restore.
    if (!listening) return;
    if (TimeManager* clock = TimeManager::Instance.get()) clock->OnNightTimeChanged.Unsubscribe(listening);
    listening = 0;
    // Unless the scene's look has been put back already (the scene is going).
    const platform::RenderSettings& look = platform::RenderSettings::Of(world());
    // Exact comparison works because the night colours are copied in unchanged; any other look was
    // set elsewhere and is left alone.
    if (look.ambientLight == nightAmbientLight && look.sunLight == nightSunLight) HandleNightTimeChanged(false);
}

void NightLook::HandleNightTimeChanged(bool isNightTime) {
    platform::RenderSettings& look = platform::RenderSettings::Of(world());
    look.ambientLight = isNightTime ? nightAmbientLight : dayAmbientLight;
    look.sunLight = isNightTime ? nightSunLight : daySunLight;
}

} // namespace Velmora::Brimstall
