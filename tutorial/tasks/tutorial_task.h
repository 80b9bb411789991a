#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/persistent_listener_codec.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event.h"

// One step of the tutorial as the designer lays it out: what the panel says, what lights up,
// what shows while it is open, and what runs when it opens and completes.
struct TutorialTask {
    std::string taskId;
    std::string instruction;
    // Only UI elements among them get a spotlight.
    std::vector<platform::Handle<platform::GameObject>> targetObject;
    std::vector<platform::Handle<platform::GameObject>> TaskRepestThings;
    // The store action that completes it (names in store/seams/tutorial.h); empty: any of them.
    std::string milestone;
    bool requireUserAction = true;
    float autoProgressDelay = 2;
    platform::UiEvent<> onTaskStart;
    platform::UiEvent<> onTaskComplete;
    bool IsStartTask = false;
    bool isCompleted = false;
    platform::Handle<platform::GameObject> tutorialPanel;
    platform::Handle<platform::Text> instructionText;
    // Marks a walk-to-a-place task; such a task never dims the screen.
    platform::Handle<platform::GameObject> ReachPoint;
    bool FadePanel = true;

    // Whether the store action `done` completes this task.
    bool WaitsFor(std::string_view done) const;

    template <class T>
    static void Describe(T& type) {
        type.Field("taskId", &TutorialTask::taskId)
            .Field("instruction", &TutorialTask::instruction)
            .Field("targetObject", &TutorialTask::targetObject)
            .Field("TaskRepestThings", &TutorialTask::TaskRepestThings)
            .Field("milestone", &TutorialTask::milestone)
            .Field("requireUserAction", &TutorialTask::requireUserAction)
            .Field("autoProgressDelay", &TutorialTask::autoProgressDelay)
            .Field("onTaskStart", &TutorialTask::onTaskStart)
            .Field("onTaskComplete", &TutorialTask::onTaskComplete)
            .Field("IsStartTask", &TutorialTask::IsStartTask)
            .Field("isCompleted", &TutorialTask::isCompleted)
            .Field("tutorialPanel", &TutorialTask::tutorialPanel)
            .Field("instructionText", &TutorialTask::instructionText)
            .Field("ReachPoint", &TutorialTask::ReachPoint)
            .Field("FadePanel", &TutorialTask::FadePanel);
    }
};
