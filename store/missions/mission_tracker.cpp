/*
 * Draws the current mission on the HUD and keeps it clear of the checkout counter's view. Listen
 * subscribes to the mission manager and draws the saved state; from then on each event leads to
 * UpdateDisplay. Tapping the reward button advances the chain, which raises the event and so
 * redraws the tracker. Working the counter arrives separately through SetAllAtCounter. Both paths
 * end in ShowOrStepAside, which decides from atCounter and rewardWaiting whether the tracker
 * shows, hides or moves to the corner.
 */
#include "store/missions/mission_tracker.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/money/decimal.h"
#include "platform/text/format.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "store/catalog/product.h"
#include "store/furniture/furniture.h"
#include "store/missions/mission_manager.h"
#include "store/state/data_manager.h"

namespace Velmora::Brimstall {
namespace {
// Canvas units between the screen's top edge and a reward offered at the counter, clear of the
// HUD's top row.
constexpr float kBelowTheTopRow = 120;
} // namespace

template <class T>
void MissionTracker::Describe(T& type) {
    type.Field("missionText", &MissionTracker::missionText)
        .Field("rewardButton", &MissionTracker::rewardButton)
        .Field("MissionCompleteIndecator", &MissionTracker::MissionCompleteIndecator)
        .Field("rewardText", &MissionTracker::rewardText);
}

BRIM_REGISTER_TYPE(MissionTracker);

void MissionTracker::Awake() { awakeTrackers.push_back(this); }

// The kept list holds plain pointers, so a tracker must leave it before its memory goes. Erasing
// one that never woke does nothing.
MissionTracker::~MissionTracker() { std::erase(awakeTrackers, this); }

void MissionTracker::SetAllAtCounter(const platform::World& world, bool working) {
    // A copy: a tracker stepping aside may wake or end another.
    const std::vector<MissionTracker*> trackers = awakeTrackers;
    for (MissionTracker* tracker : trackers) {
        // The list is shared by the whole process, so trackers of another world are passed over.
        if (tracker->alive() && &tracker->world() == &world && tracker->gameObject().activeInHierarchy())
            tracker->SetAtCounter(working);
    }
}

void MissionTracker::OnEnable() {
    if (started) Listen();
}

void MissionTracker::Start() {
    started = true;
    Listen();
}

void MissionTracker::OnDisable() {
    // Leaves the manager it subscribed to, kept in source, and not whichever one is the scene's
    // now: the token belongs to that event.
    if (MissionManager* manager = source.get(); manager && listening) manager->OnMissionUpdated.Unsubscribe(listening);
    source = nullptr;
    // Zero means not subscribed. Left at its old value, it would keep Listen from subscribing when
    // the tracker is enabled again.
    listening = 0;
}

void MissionTracker::Listen() {
    MissionManager* manager = MissionManager::Instance.get();
    const DataManager* data = DataManager::Instance.get();
    if (!manager || !data) {
        platform::Debug::LogWarning("MissionTracker: the scene has no mission manager or no game data; no mission is shown");
        UpdateDisplay(nullptr, nullptr);
        return;
    }
    // Subscribes at most once between two disables, so one event does not draw twice.
    if (!listening) {
        source = manager;
        listening = manager->OnMissionUpdated.Subscribe(
            *this, [this](const Mission* mission, const MissionData* progress) { UpdateDisplay(mission, progress); });
    }
    const std::optional<MissionData>& current = data->Data().CurrentMission;
    // Events raised before subscribing are lost, so the state is drawn once from the game data. A
    // finished chain gives no mission and shows the text for none available.
    UpdateDisplay(manager->GetCurrentMission(), current ? &*current : nullptr);
}

std::string MissionTracker::GetFormattedGoal(Mission::Goal goal) {
    switch (goal) {
    case Mission::Goal::Checkout: return "Perform Checkout";
    case Mission::Goal::Revenue: return "Collect Revenue";
    case Mission::Goal::Sell: return "Sell Product";
    case Mission::Goal::Restock: return "Restock Product";
    case Mission::Goal::Furnish: return "Furnish The Store";
    }
    return "";
}

// Looks in the furniture or the product catalogue according to the goal, never in both, since the
// same id may stand for something in each. A missing data manager counts as a missing entry:
// product 7 then reads "Unknown product #7" in red.
std::string MissionTracker::TargetName(const Mission& mission) {
    const DataManager* data = DataManager::Instance.get();
    if (mission.goalType == Mission::Goal::Furnish) {
        if (const Furniture* furniture = data ? data->GetFurnitureById(mission.targetId) : nullptr) return furniture->Name();
        platform::Debug::Log(platform::Format("Furniture ID: {0}", mission.targetId));
    } else if (const Product* product = data ? data->GetProductById(mission.targetId) : nullptr) {
        return product->Name();
    }
    // The goal cannot be reached: say so rather than leave the line blank.
    const char* kind = mission.goalType == Mission::Goal::Furnish ? "furniture" : "product";
    platform::Debug::LogWarning(platform::Format("Mission {0} is about {1} {2}, which is not in the catalogue",
                                                 mission.missionId, kind, mission.targetId));
    return platform::Format("<color=red>Unknown {0} #{1}</color>", kind, mission.targetId);
}

void MissionTracker::UpdateDisplay(const Mission* mission, const MissionData* progress) {
    platform::Button* button = rewardButton.get();
    platform::GameObject* indicator = MissionCompleteIndecator.get();
    // Set before ShowOrStepAside, which reads it. The other way round, a reward earned at the
    // counter would stay hidden until the next update.
    rewardWaiting = progress && mission && progress->IsComplete;
    ShowOrStepAside();
    if (!progress || !mission) {
        if (missionText) missionText->text = "<align=left>Mission not available.\nPlease wait for new update!";
        if (button) button->gameObject().SetActive(false);
        // No reward waits once the chain is done, so nothing may say one does.
        if (indicator) indicator->SetActive(false);
        return;
    }
    // The number is padded to three digits, so mission 7 reads #007 and mission 1234 keeps its
    // four.
    std::string text = platform::Format("<u>Mission #{0:D3}</u>", mission->missionId) + "\n<align=left>" +
                       GetFormattedGoal(mission->goalType) + ":";
    if (mission->goalType == Mission::Goal::Sell || mission->goalType == Mission::Goal::Restock ||
        mission->goalType == Mission::Goal::Furnish)
        text += "\n" + TargetName(*mission);
    // Revenue is counted in whole cents and divided as decimals: a progress of 249 towards 2500
    // reads $2.49 / $25.00.
    if (mission->goalType == Mission::Goal::Revenue)
        text += platform::Format("\n<align=center>${0:N2} / ${1:N2}", platform::Decimal(progress->Progress) / platform::Decimal(100),
                                 platform::Decimal(mission->goalAmount) / platform::Decimal(100));
    else
        text += platform::Format("\n<align=center>{0} / {1}", progress->Progress, mission->goalAmount);

    if (progress->IsComplete) {
        text += "\n<align=left>Collect Reward:";
        if (rewardText) rewardText->text = "REWARD";
        if (indicator) indicator->SetActive(true);
        if (button) {
            button->gameObject().SetActive(true);
            // A finished mission may be drawn more than once, for instance after being hidden and
            // shown. Without clearing first, listeners would pile up and one tap would call
            // AdvanceMission several times.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener(*this, [] {
                // Looks the manager up at the tap, so the listener holds no pointer that could
                // outlive it.
                if (MissionManager* manager = MissionManager::Instance.get()) manager->AdvanceMission();
            });
        }
    } else {
        if (button) button->gameObject().SetActive(false);
        if (indicator) indicator->SetActive(false);
    }
    if (missionText) missionText->text = text;
}

void MissionTracker::SetAtCounter(bool working) {
    atCounter = working;
    ShowOrStepAside();
}

// Hides through the canvas group and not by deactivating the object: that would run OnDisable, end
// the subscription, and the tracker would never hear that a reward is waiting. Away from the
// counter it shows in its own place; at the counter it is hidden without a reward and shown in the
// corner with one.
void MissionTracker::ShowOrStepAside() {
    auto* group = GetComponent<platform::CanvasGroup>();
    if (!group) {
        if (atCounter)
            platform::Debug::LogWarning("MissionTracker: no CanvasGroup to step aside with; it stays over the counter's monitor");
        return;
    }
    const bool shown = !atCounter || rewardWaiting;
    group->alpha = shown ? 1.0f : 0.0f;
    // A transparent group would still catch taps meant for what lies beneath it.
    group->blocksRaycasts = shown;
    MoveOffTheCounter(atCounter && rewardWaiting);
}

// The counter's monitor fills the left of the counter view, the goods the counter's right and the
// payment panels its bottom, so a reward waiting there is offered from the top-right corner.
void MissionTracker::MoveOffTheCounter(bool moved) {
    auto* rect = GetComponent<platform::RectTransform>();
    // The saved placement doubles as the mark of having moved, so repeated calls change nothing.
    // Otherwise a second move would save the corner as the place to return to.
    if (!rect || moved == placed.has_value()) return;
    if (!moved) {
        rect->anchorMin = placed->anchorMin;
        rect->anchorMax = placed->anchorMax;
        rect->pivot = placed->pivot;
        rect->anchoredPosition = placed->anchoredPosition;
        placed.reset();
        return;
    }
    placed = Placement{rect->anchorMin, rect->anchorMax, rect->pivot, rect->anchoredPosition};
    rect->anchorMin = rect->anchorMax = rect->pivot = {1, 1};
    // Anchor and pivot are now the top-right corner, so the designer's horizontal offset is
    // mirrored: 20 becomes -20, which is 20 units in from the right edge. The vertical offset is a
    // fixed drop from the top.
    rect->anchoredPosition = {-placed->anchoredPosition.x, -kBelowTheTopRow};
}

} // namespace Velmora::Brimstall
