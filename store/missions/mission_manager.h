#pragma once

#include <map>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "store/missions/mission.h"

namespace Velmora::Brimstall {

struct MissionData;

// The store's one chain of missions, read from the "Missions" catalogue. Store actions report
// progress here; the progress itself lives in the saved game's current mission.
class MissionManager : public platform::Component {
public:
    // The scene's mission manager; reads as none once it is gone.
    static inline platform::Handle<MissionManager> Instance;

    // After every report of the current mission's kind while it is not complete, and after
    // every advance (with none once the chain is finished).
    platform::Event<const Mission*, const MissionData*> OnMissionUpdated;

    // Every mission by id, each id once.
    const std::map<int, Mission*>& Missions() const { return missionDict; }

    void Awake() override;

    // The definition of the saved game's current mission; none when the chain is finished or
    // its id is not in the catalogue.
    Mission* GetCurrentMission() const;
    void UpdateMission(Mission::Goal goalType, int progressAmount, int itemId);
    // Collects the waiting reward and moves on to the next mission by id.
    void AdvanceMission();

private:
    std::map<int, Mission*> missionDict;
};

} // namespace Velmora::Brimstall
