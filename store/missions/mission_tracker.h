#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/math/math.h"
#include "store/missions/mission.h"

namespace platform {
class Button;
class GameObject;
class Text;
class World;
} // namespace platform

namespace Velmora::Brimstall {

class MissionManager;
struct MissionData;

// The HUD's current mission: its goal, the item, the progress, and the reward button with its
// indicator once the goal is reached.
class MissionTracker : public platform::Component {
public:
    platform::Handle<platform::Text> missionText;
    platform::Handle<platform::Button> rewardButton;
    platform::Handle<platform::GameObject> MissionCompleteIndecator;
    platform::Handle<platform::Text> rewardText;

    // Listens while enabled, so that it picks the missions up again after being hidden; the
    // first time only from the start step, once every manager of the scene stands.
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    // Out of the kept trackers, also when the world goes without destroying its objects one by one.
    ~MissionTracker() override;

    void UpdateDisplay(const Mission* mission, const MissionData* progress);
    // At the counter the tracker would stand over the counter's monitor: there it steps aside
    // while no reward waits, so that the totals and the change show.
    void SetAtCounter(bool working);
    // Every tracker of the world on an active object, in the order they woke (each steps aside
    // on its own, so the order does not matter), from the trackers kept since they woke: a
    // crowded store holds far too many objects to walk.
    static void SetAllAtCounter(const platform::World& world, bool working);
    // The goal's text on the HUD; empty for a value outside the goals.
    static std::string GetFormattedGoal(Mission::Goal goal);

    template <class T>
    static void Describe(T& type);

private:
    void Listen();
    // The mission's item, or a line that says it is missing from the catalogue.
    static std::string TargetName(const Mission& mission);

    void ShowOrStepAside();
    void MoveOffTheCounter(bool moved);

    static inline std::vector<MissionTracker*> awakeTrackers;

    platform::Handle<MissionManager> source;
    platform::EventToken listening = 0;
    bool started = false;
    bool atCounter = false;
    bool rewardWaiting = false;
    // Where the designer put it, while it stands off the counter's view.
    struct Placement {
        platform::Vector2 anchorMin, anchorMax, pivot, anchoredPosition;
    };
    std::optional<Placement> placed;
};

} // namespace Velmora::Brimstall
