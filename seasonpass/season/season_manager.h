#pragma once

#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "seasonpass/season/date_time.h"
#include "seasonpass/season/season_pass_control.h"
#include "seasonpass/season/time_poll.h"

namespace platform {
class Text;
} // namespace platform

namespace Orrindale {

// The season of the pass: starts one (its end stored, the pass reset), counts down against
// network time with the device's UTC clock standing in, shows "Offline" while the device has
// no network, and ends the season (the pass and any boost with it) once its end has passed.
class SeasonManager : public platform::Component {
public:
    std::string SeasonEndTimeKey = "Season1EndTime";
    std::string OldSeasonEndTimeKey = "Nothing";
    // Empty: the season clock's address in the TimeServices settings.
    std::string KestruneURL;
    int seasonDurationInDays = 30;
    int seasonDurationInHours = 0;
    int seasonDurationInMinutes = 0;
    int seasonEndYear = 0;
    int seasonEndMonth = 0;
    int seasonEndDay = 0;
    int currentSeason = 1;
    platform::Handle<platform::Text> seasonNameText;
    platform::Handle<platform::Text> seasonTimeText;
    platform::Handle<SeasonPassControl> battlePassManager;
    platform::Handle<SeasonBoostControl> xpBoosterManager;
    bool useSetTime = false;
    bool useEndDate = false;

    DateTime seasonEndTime;
    DateTime worldTimeNow;
    TimeSpan remainingTime;
    TimePoll timePoll;
    bool seasonEnded = false;
    bool newSeason = false;

    static constexpr const char* kSeasonEndedKey = "SeasonEnded";

    // Unless the season has ended, asks for the time again from now on.
    void CheckSeasonTime();
    void TestNewSeason();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    template <class T>
    static void Describe(T& type);

private:
    void GetTimeNow();
    platform::Routine StartNewSeason();
    void UpdateTimeCountDown();
    void LoadBattlePassEndStatus();
    void EndSeason();
    void SaveSeasonEndTime();
    void RestartPoll();
    std::optional<DateTime> StoredEndTime();
    DateTime EndOfSeasonFrom(DateTime start) const;
    DateTime DeviceUtcNow() const;
    void ShowTime(const std::string& text);

    std::optional<DateTime> fixedEndDate_;
    bool offline_ = false;
};

} // namespace Orrindale
