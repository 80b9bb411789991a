#include "seasonpass/season/season_manager.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/net/network_reachability.h"
#include "platform/text/culture.h"
#include "platform/ui/text.h"
#include "seasonpass/season/device_clock.h"
#include "seasonpass/season/season_countdown.h"
#include "seasonpass/season/season_store.h"
#include "seasonpass/season/time_services.h"

namespace Orrindale {

namespace {
constexpr const char* kEndedText = "Season has ended";

// Beyond these a duration cannot be added to a date without leaving year 9999 anyway.
constexpr std::int64_t kMostDays = 3'700'000;
constexpr std::int64_t kMostHours = kMostDays * 24;

std::string DateText(int year, int month, int day) {
    return std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day);
}
} // namespace

void SeasonManager::Awake() {
    if (useEndDate) {
        fixedEndDate_ = DateFromParts(seasonEndYear, seasonEndMonth, seasonEndDay);
        if (!fixedEndDate_) {
            platform::Debug::LogError("SeasonManager on '" + gameObject().name() + "': the end date " +
                                      DateText(seasonEndYear, seasonEndMonth, seasonEndDay) +
                                      " is not a day of the calendar; the season lasts its set duration instead");
            useEndDate = false;
            useSetTime = true;
        }
    } else if (!useSetTime) {
        platform::Debug::LogError("SeasonManager on '" + gameObject().name() +
                                  "': neither a set duration nor an end date is chosen; the season lasts its set duration");
        useSetTime = true;
    }
}

void SeasonManager::Start() {
    if (seasonNameText) seasonNameText->text = "Season " + std::to_string(currentSeason);
    // An ended season stays ended only while its own end key is there: a new key starts the next.
    if (SeasonStore::LoadInt(kSeasonEndedKey, 0) == 1 && SeasonStore::HasKey(SeasonEndTimeKey)) {
        seasonEnded = true;
        ShowTime(kEndedText);
        LoadBattlePassEndStatus();
        return;
    }
    GetTimeNow();
}

void SeasonManager::GetTimeNow() {
    if (seasonEnded) return;
    if (!SeasonStore::HasKey(SeasonEndTimeKey)) {
        StartCoroutine(StartNewSeason());
        return;
    }
    platform::Debug::Log("Season end time key " + SeasonEndTimeKey + " exists");
    if (const auto stored = StoredEndTime()) {
        seasonEndTime = *stored;
    } else {
        seasonEndTime = EndOfSeasonFrom(DeviceUtcNow());
        platform::Debug::LogError("SeasonManager: the stored end time under '" + SeasonEndTimeKey +
                                  "' cannot be read; the season runs its set length from now");
        SaveSeasonEndTime();
    }
    if (!timePoll) RestartPoll();
}

std::optional<DateTime> SeasonManager::StoredEndTime() {
    const auto text = SeasonStore::LoadText(SeasonEndTimeKey);
    if (!text) return std::nullopt;
    if (const auto moment = ParseIsoDateTime(*text); moment && moment->known()) return moment;
    // Earlier builds wrote the culture's general form; it is rewritten in the lasting one.
    const auto old = ParseGeneralDateTime(*text, platform::Culture::Current());
    if (!old) return std::nullopt;
    SeasonStore::SaveText(SeasonEndTimeKey, FormatRoundTrip(*old));
    return old;
}

DateTime SeasonManager::EndOfSeasonFrom(DateTime start) const {
    if (useEndDate && fixedEndDate_) return *fixedEndDate_;
    const auto days = std::clamp<std::int64_t>(seasonDurationInDays, -kMostDays, kMostDays);
    const auto hours = std::clamp<std::int64_t>(seasonDurationInHours, -kMostHours, kMostHours);
    return start + TimeSpan::FromDays(days) + TimeSpan::FromHours(hours) + TimeSpan::FromMinutes(seasonDurationInMinutes) +
           TimeSpan::FromSeconds(2);
}

platform::Routine SeasonManager::StartNewSeason() {
    SeasonStore::DeleteKey(kSeasonEndedKey);
    ShowTime("");
    seasonEnded = false;
    newSeason = true;
    RestartPoll();
    co_await platform::WaitForSeconds{1};
    SeasonStore::DeleteKey(OldSeasonEndTimeKey);
    const DateTime now = worldTimeNow.known() ? worldTimeNow : DeviceUtcNow();
    seasonEndTime = EndOfSeasonFrom(now);
    if (battlePassManager) battlePassManager->ResetPass();
    SaveSeasonEndTime();
    Update();
    newSeason = false;
}

void SeasonManager::RestartPoll() {
    timePoll.Restart(*this, {.who = "season clock",
                             .ownAddress = &KestruneURL,
                             .settingsAddress = &TimeServices::seasonClockAddress,
                             .keepPolling = [this] { return !seasonEnded; },
                             .timeLeft = [this] { return remainingTime; },
                             .takeTime = [this](DateTime now) { worldTimeNow = now; },
                             .minuteAfterSecondOverAnHour = true});
}

void SeasonManager::Update() {
    if (!platform::net::NetworkReachability::Of(world()).reachable) {
        ShowTime("Offline");
        offline_ = true;
        if (battlePassManager) {
            battlePassManager->SetSeasonOffline(true);
            battlePassManager->PassOffline();
        }
        return;
    }
    if (offline_) {
        offline_ = false;
        if (battlePassManager) {
            battlePassManager->SetSeasonOffline(false);
            battlePassManager->PassOnline();
        }
        if (seasonEnded) ShowTime(kEndedText);
        else UpdateTimeCountDown();
    }
    if (seasonEnded || newSeason || !worldTimeNow.known()) {
        if (newSeason) ShowTime("");
        return;
    }
    if (!seasonEndTime.known()) return;
    const TimeSpan left = seasonEndTime - worldTimeNow;
    if (left != remainingTime) {
        remainingTime = left;
        UpdateTimeCountDown();
    }
    if (left <= TimeSpan{}) {
        ShowTime(kEndedText);
        EndSeason();
        seasonEnded = true;
    }
}

void SeasonManager::UpdateTimeCountDown() {
    if (seasonEnded || !seasonTimeText) return;
    seasonTimeText->text = SeasonCountdownText(remainingTime);
}

void SeasonManager::LoadBattlePassEndStatus() {
    if (battlePassManager) battlePassManager->EndPass();
}

void SeasonManager::EndSeason() {
    platform::Debug::Log("Season has ended.");
    seasonEndTime = DeviceUtcNow();
    SaveSeasonEndTime();
    SeasonStore::SaveInt(kSeasonEndedKey, 1);
    LoadBattlePassEndStatus();
    if (xpBoosterManager) xpBoosterManager->EndXpBoost();
}

void SeasonManager::SaveSeasonEndTime() {
    // An end not yet worked out is never stored: it would read back as a season without end.
    if (!seasonEndTime.known()) return;
    SeasonStore::SaveText(SeasonEndTimeKey, FormatRoundTrip(seasonEndTime));
}

void SeasonManager::OnApplicationPause(bool paused) {
    if (paused) {
        SaveSeasonEndTime();
        return;
    }
    if (!SeasonStore::HasKey(SeasonEndTimeKey)) return;
    if (const auto stored = StoredEndTime(); stored && *stored != seasonEndTime) seasonEndTime = *stored;
}

void SeasonManager::OnDestroy() {
    SaveSeasonEndTime();
    timePoll.Stop(*this);
}

void SeasonManager::CheckSeasonTime() {
    if (!seasonEnded) RestartPoll();
}

void SeasonManager::TestNewSeason() { StartCoroutine(StartNewSeason()); }

DateTime SeasonManager::DeviceUtcNow() const { return DeviceClock::Of(world()).UtcNow(); }

void SeasonManager::ShowTime(const std::string& text) {
    if (seasonTimeText) seasonTimeText->text = text;
}

template <class T>
void SeasonManager::Describe(T& type) {
    type.Field("SeasonEndTimeKey", &SeasonManager::SeasonEndTimeKey)
        .Field("OldSeasonEndTimeKey", &SeasonManager::OldSeasonEndTimeKey)
        .Field("KestruneURL", &SeasonManager::KestruneURL)
        .Field("seasonDurationInDays", &SeasonManager::seasonDurationInDays)
        .Field("seasonDurationInHours", &SeasonManager::seasonDurationInHours)
        .Field("seasonDurationInMinutes", &SeasonManager::seasonDurationInMinutes)
        .Field("seasonEndYear", &SeasonManager::seasonEndYear)
        .Field("seasonEndMonth", &SeasonManager::seasonEndMonth)
        .Field("seasonEndDay", &SeasonManager::seasonEndDay)
        .Field("currentSeason", &SeasonManager::currentSeason)
        .Field("seasonNameText", &SeasonManager::seasonNameText)
        .Field("seasonTimeText", &SeasonManager::seasonTimeText)
        .Field("battlePassManager", &SeasonManager::battlePassManager)
        .Field("xpBoosterManager", &SeasonManager::xpBoosterManager)
        .Field("useSetTime", &SeasonManager::useSetTime)
        .Field("useEndDate", &SeasonManager::useEndDate);
}

BRIM_REGISTER_TYPE(SeasonManager);

} // namespace Orrindale
