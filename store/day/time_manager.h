#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/math/color.h"
#include "store/day/time_range.h"

namespace platform {
class Material;
} // namespace platform

namespace Velmora::Brimstall {

class ScreenFader;

// The store's time of day. It runs from the saved minute, a game minute per real second at
// the normal scale, wraps at midnight into the next day, says when the night starts or ends
// and when a game minute passes, lights the glowing materials at night and swaps the sky,
// covering the morning swap with a short black fade.
class TimeManager : public platform::Component {
public:
    static constexpr float MinutesPerDay = 1440.0f;

    // The scene's clock; reads as none once it is gone.
    static inline platform::Handle<TimeManager> Instance;

    // Minute of the day with its fraction, from 0 up to MinutesPerDay.
    float totalMinutes = 0;
    // The clock advances only while this holds; the store stops it for the end of the day.
    bool AllowTimeUpdate = true;

    platform::Event<bool> OnNightTimeChanged;
    platform::Event<> OnMinutePassed;

    // Designer-set.
    float sunMidnightOffset = -90;
    float sunDirectionOffset = -90;
    TimeRange nightTime;
    std::vector<platform::Material*> emissiveMaterials;
    platform::Handle<ScreenFader> screenFade;
    platform::Color nightFogColor{0.5f, 0.5f, 0.5f, 1};
    platform::Color dayFogColor{0, 0, 1, 1};
    platform::Material* DaySkyBox = nullptr;
    platform::Material* NightSkyBox = nullptr;
    // The sun light's object; only its rotation is used.
    platform::Handle<platform::GameObject> sun;

    // The whole minute of the day, which the night, the opening hours and the save go by.
    int TotalMinutes() const;
    int Hour() const;
    int Minute() const;
    bool IsNightTime() const;

    // Clamped to 00:00-23:59.
    void SetTime(int newHour, int newMinute);
    // Game minutes per real second; a negative (or non-number) scale stops the clock.
    void SetTimeScale(float newTimeScale);
    // "hh:mm tt" in the current culture, e.g. "01:05 PM".
    std::string GetFormattedTime() const;

    void Awake() override;
    void Start() override;
    void Update() override;

    template <class T>
    static void Describe(T& type);

private:
    friend struct TimeManagerProbe;

    void UpdateTimeState();
    void UpdateEmissiveMaterials(bool isNight);
    void UpdateSky();
    void UpdateSunRotation();
    void UpdateFogColor(bool isNight);
    int SavedMinute() const;
    void NextDay();

    float timeScale = 1;
    bool wasNightTime = false;
    int previousMinute = 0;
};

} // namespace Velmora::Brimstall
