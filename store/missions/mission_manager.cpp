/*
 * Holds the mission catalogue by id and moves the player along it. Awake fills the catalogue; the
 * progress itself lives in DataManager's game data, so it is looked up anew for every call.
 * UpdateMission takes reports from the game until the goal is met, and AdvanceMission then pays
 * the reward, steps to the next id and saves. Both end by raising OnMissionUpdated, unless they
 * turn the call down.
 */
#include "store/missions/mission_manager.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/data/data_library.h"
#include "platform/math/color.h"
#include "store/audio/audio_manager.h"
#include "store/hud/message_line.h"
#include "store/seams/season_pass.h"
#include "store/state/data_manager.h"

namespace Velmora::Brimstall {

namespace {
constexpr int kRewardExperience = 50;

// Two kinds of nothing: a null pointer means there is no DataManager, an empty optional means
// there is no current mission.
std::optional<MissionData>* CurrentMissionData() {
    DataManager* data = DataManager::Instance.get();
    return data ? &data->Data().CurrentMission : nullptr;
}
} // namespace

BRIM_REGISTER_TYPE(MissionManager);

void MissionManager::Awake() {
    Instance = this;
    for (Mission* mission : platform::Resources::LoadAll<Mission>("Missions")) {
        // try_emplace leaves an existing entry alone, so the first mission loaded keeps the id and
        // kept points to it for the warning.
        const auto [kept, added] = missionDict.try_emplace(mission->missionId, mission);
        if (!added)
            platform::Debug::LogWarning("Mission id " + std::to_string(mission->missionId) + " is taken by " +
                                        kept->second->path() + "; " + mission->path() + " is left out");
    }
    if (!missionDict.contains(1))
        platform::Debug::LogWarning("The mission catalogue has no mission 1, where a new game starts");
}

// Returns null without a DataManager, without a current mission, or when the saved id is not in
// the catalogue. Only the last case is logged.
Mission* MissionManager::GetCurrentMission() const {
    const std::optional<MissionData>* current = CurrentMissionData();
    if (!current || !*current) return nullptr;
    const auto found = missionDict.find((*current)->MissionID);
    if (found != missionDict.end()) return found->second;
    platform::Debug::LogWarning("Mission with ID " + std::to_string((*current)->MissionID) + " not found.");
    return nullptr;
}

void MissionManager::UpdateMission(Mission::Goal goalType, int progressAmount, int itemId) {
    const Mission* mission = GetCurrentMission();
    if (!mission || mission->goalType != goalType) return;
    // Both dereferences hold because GetCurrentMission returned a mission, which it does only when
    // the data and the current mission exist.
    MissionData& progress = **CurrentMissionData();
    if (progress.IsComplete) return;
    // Checkout and Revenue have no item, so itemId is ignored for them; the other kinds count only
    // their target.
    const bool itemCounts = goalType == Mission::Goal::Checkout || goalType == Mission::Goal::Revenue ||
                            itemId == mission->targetId;
    if (itemCounts) progress.Progress += progressAmount;
    if (progress.Progress >= mission->goalAmount) {
        // Capped at the goal: with a goal of 100, a report of 25 on top of 90 gives 115 and is
        // stored as 100.
        progress.Progress = mission->goalAmount;
        progress.IsComplete = true;
    }
    OnMissionUpdated(mission, &progress);
}

void MissionManager::AdvanceMission() {
    DataManager* data = DataManager::Instance.get();
    std::optional<MissionData>* current = data ? &data->Data().CurrentMission : nullptr;
    // The button only shows while a reward waits; anything else would pay a reward twice.
    if (!current || !*current || !(*current)->IsComplete) {
        platform::Debug::LogWarning("No mission reward is waiting to be collected");
        return;
    }
    // The result is not used; the call only logs a warning if the finished mission is missing from
    // the catalogue. The reward is paid either way.
    GetCurrentMission();
    platform::Debug::Log("AddBattlePassExpe");
    if (ISeasonPass* pass = ISeasonPass::instance()) pass->AddXP(kRewardExperience);
    else platform::Debug::LogWarning("There is no season pass to take the mission reward's experience");
    ShowOnMessageLine("Reward Collected!", platform::Color::White(), 2);
    PlaySoundEffect(AudioID::Kaching);

    // The first id above the current one, so gaps are skipped: with 1, 2 and 5, mission 2 leads to
    // 5. It works even if the current id is not in the catalogue.
    const auto next = missionDict.upper_bound((*current)->MissionID);
    if (next != missionDict.end()) *current = MissionData(next->first);
    else current->reset();
    // At once: going home or a crash before the next save must not leave the reward to collect again.
    data->SaveGameData();
    // Past the last mission both arguments are null, which listeners must be ready for.
    OnMissionUpdated(next != missionDict.end() ? next->second : nullptr, *current ? &**current : nullptr);
}

} // namespace Velmora::Brimstall
