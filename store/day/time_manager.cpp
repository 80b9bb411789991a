/*
 * Turns real seconds into a minute of the day and passes the changes on. Start takes the minute
 * from the saved game; from then on Update adds scaled frame time, rolls over at midnight and lets
 * UpdateTimeState compare the result with what the previous frame saw. The night event, the glow
 * and the sky all follow the one flag wasNightTime, so they agree within a frame. SetTime writes
 * the minute alone; its effects show at the next Update that runs with AllowTimeUpdate set.
 */
#include "store/day/time_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/type_builder.h"
#include "platform/render/material.h"
#include "platform/render/render_settings.h"
#include "platform/text/time_format.h"
#include "platform/tween/tweens.h"
#include "store/day/screen_fader.h"
#include "store/state/data_manager.h"
#include "store/state/game_config.h"

namespace Velmora::Brimstall {

template <class T>
void TimeManager::Describe(T& type) {
    type.Field("sunMidnightOffset", &TimeManager::sunMidnightOffset)
        .Field("sunDirectionOffset", &TimeManager::sunDirectionOffset)
        .Field("nightTime", &TimeManager::nightTime)
        .Field("emissiveMaterials", &TimeManager::emissiveMaterials)
        .Field("screenFade", &TimeManager::screenFade)
        .Field("nightFogColor", &TimeManager::nightFogColor)
        .Field("dayFogColor", &TimeManager::dayFogColor)
        .Field("DaySkyBox", &TimeManager::DaySkyBox)
        .Field("NightSkyBox", &TimeManager::NightSkyBox)
        .Field("sun", &TimeManager::sun);
}

BRIM_REGISTER_TYPE(TimeManager);

// Rounds down, so 1439.6 is still minute 1439 and a time short of midnight does not read as 1440.
int TimeManager::TotalMinutes() const { return static_cast<int>(std::floor(totalMinutes)); }

int TimeManager::Hour() const { return static_cast<int>(std::floor(totalMinutes / 60.0f)); }

// At 785.5 this gives 5, while Hour gives 13.
int TimeManager::Minute() const { return static_cast<int>(std::floor(std::fmod(totalMinutes, 60.0f))); }

bool TimeManager::IsNightTime() const { return nightTime.IsWithinRange(TotalMinutes()); }

void TimeManager::SetTime(int newHour, int newMinute) {
    // Hour and minute are clamped separately: 25:75 becomes 23:59, which is 1439, and -3:-1
    // becomes 0.
    totalMinutes = static_cast<float>(std::clamp(newHour, 0, 23) * 60 + std::clamp(newMinute, 0, 59));
}

// NaN fails the comparison, so it ends as 0 as well.
void TimeManager::SetTimeScale(float newTimeScale) { timeScale = newTimeScale >= 0 ? newTimeScale : 0; }

std::string TimeManager::GetFormattedTime() const {
    return platform::FormatTimeOfDay(platform::Culture::Current(), Hour(), Minute(), 0, "hh:mm tt");
}

void TimeManager::Awake() { Instance = this; }

void TimeManager::Start() {
    totalMinutes = static_cast<float>(SavedMinute());
    // Unequal on purpose: the first running frame announces the current state and sets the glow.
    wasNightTime = !IsNightTime();
    if (!screenFade)
        platform::Debug::LogWarning("TimeManager: no screen fader is set; the morning sky changes without a fade");
    if (!NightSkyBox) platform::Debug::LogWarning("TimeManager: no night sky is set; the clock leaves the sky alone");
}

// The saved whole minute; a damaged one gives way to the opening time, as a new game starts.
int TimeManager::SavedMinute() const {
    DataManager* data = DataManager::Instance.get();
    if (!data) {
        platform::Debug::LogWarning("TimeManager: there is no data manager in the scene; the clock starts at midnight");
        return 0;
    }
    const int saved = data->Data().TotalMinutes;
    // 1439 is the last minute accepted; 1440 already belongs to the next day and counts as
    // damaged.
    if (saved >= 0 && saved < static_cast<int>(MinutesPerDay)) return saved;
    const GameConfig* config = GameConfig::Instance();
    // Without a config the default range starts at 00:00, so the clock starts at midnight; an
    // opening hour of 8 gives 480.
    const TimeRange open = config ? config->OpenTime() : TimeRange{};
    const int opening = std::clamp(open.StartHour, 0, 23) * 60 + std::clamp(open.StartMinute, 0, 59);
    platform::Debug::LogWarning("The saved minute of the day " + std::to_string(saved) +
                                " is not a time of day; the clock starts at minute " + std::to_string(opening));
    return opening;
}

void TimeManager::Update() {
    // Returning here holds back the events and the sky too, not just the minute.
    if (!AllowTimeUpdate) return;
    totalMinutes += platform::Time::deltaTime() * timeScale;
    // The wrap has to come before UpdateTimeState, so that listeners see minute 0 and not 1440.
    if (totalMinutes >= MinutesPerDay) NextDay();
    UpdateTimeState();
}

void TimeManager::NextDay() {
    platform::Debug::Log("NextDay");
    // The part of a minute past midnight is dropped, not carried into the new day.
    totalMinutes = 0;
    if (DataManager* data = DataManager::Instance.get()) {
        int& days = data->Data().TotalDays;
        // The sum is made unsigned because signed overflow is undefined; the largest int wraps to
        // the smallest instead.
        days = static_cast<int>(static_cast<std::uint32_t>(days) + 1u);
    }
}

void TimeManager::UpdateTimeState() {
    const bool isNight = IsNightTime();
    // The flag is stored before the event goes out, and UpdateSky reads it later in the same
    // frame.
    if (isNight != wasNightTime) {
        wasNightTime = isNight;
        OnNightTimeChanged.Raise(isNight);
        UpdateEmissiveMaterials(isNight);
    }
    // Compares the minute within the hour, and previousMinute begins at 0: a clock still at 08:00
    // raises nothing, one at 08:30 raises at once. A frame that crosses several minutes raises the
    // event once.
    if (const int minute = Minute(); minute != previousMinute) {
        previousMinute = minute;
        OnMinutePassed.Raise();
    }
    UpdateSky();
}

void TimeManager::UpdateEmissiveMaterials(bool isNight) {
    for (platform::Material* material : emissiveMaterials) {
        if (!material) continue;
        if (isNight)
            material->EnableKeyword(platform::Material::kEmission);
        else
            material->DisableKeyword(platform::Material::kEmission);
    }
}

void TimeManager::UpdateSky() {
    // Without a night sky there is nothing to tell the skies apart by: an unset sky would read
    // as the night's and fade the screen every morning frame.
    if (!NightSkyBox) return;
    platform::RenderSettings& look = platform::RenderSettings::Of(world());
    if (wasNightTime) {
        if (look.skybox != NightSkyBox) look.skybox = NightSkyBox;
        return;
    }
    // By day only the night sky is replaced. The next frame then finds the day sky and does not
    // fade again, and a sky set by other code stays.
    if (look.skybox != NightSkyBox) return;
    if (ScreenFader* fader = screenFade.get()) {
        // The screen is black a second later, when the fader may be gone, so the callback holds a
        // handle and asks again.
        platform::Handle<ScreenFader> again = fader;
        fader->FadeIn(1, [again] {
            if (ScreenFader* f = again.get()) f->FadeOut(1);
        });
    }
    // Set at once, while the screen has only begun to darken, and also when there is no fader.
    look.skybox = DaySkyBox;
}

void TimeManager::UpdateSunRotation() {
    // A day is one full turn: at minute 360 a quarter of it has passed, so an offset of -90 gives
    // 0 degrees.
    if (platform::GameObject* light = sun.get())
        light->transform().SetEulerAngles(
            {sunMidnightOffset + totalMinutes / MinutesPerDay * 360.0f, sunDirectionOffset, 0});
}

void TimeManager::UpdateFogColor(bool isNight) {
    platform::RenderSettings* look = &platform::RenderSettings::Of(world());
    // The change is linear over 3 seconds: from white towards a grey of 0.5, a channel stands at
    // 0.75 after 1.5 seconds.
    platform::Tweens::To([look] { return look->fogColor; }, [look](platform::Color c) { look->fogColor = c; },
                         isNight ? nightFogColor : dayFogColor, 3)
        .SetEase(platform::Ease::Linear)
        .SetTarget(*this);
}

} // namespace Velmora::Brimstall
