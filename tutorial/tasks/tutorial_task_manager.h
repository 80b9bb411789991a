#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/math.h"
#include "platform/ui/spotlight.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event.h"
#include "store/seams/tutorial_tasks.h"
#include "tutorial/tasks/tutorial_task.h"

namespace Velmora::Brimstall {
class ScreenFader;
}

// Leads a first-time player through the store one task at a time; the store's actions
// complete the open task. Once done (or skipped) "TutorialCompleted" keeps it from running again.
class TutorialTaskManager : public platform::Component, public Velmora::Brimstall::ITutorialTasks {
public:
    static TutorialTaskManager* instance() { return instance_.get(); }

    std::vector<TutorialTask> tutorialTasks;
    platform::Handle<platform::SpotlightFade> tutorialFadeImage;
    platform::Handle<platform::GameObject> TutorialPanelsParent;
    platform::Handle<platform::Text> tutorialSteps;
    platform::Handle<Velmora::Brimstall::ScreenFader> screenFader;
    platform::Handle<platform::GameObject> _joyStick;
    // Raised by SkipTutorial only.
    platform::UiEvent<> OnTutorialCompleted;
    bool isTutorialActive = false;
    platform::Handle<platform::GameObject> targetPOs;

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    int currentTaskIndex() const override { return currentTaskIndex_; }
    // Does nothing unless the tutorial runs with a task open.
    void CompleteCurrentTask();
    // Completes the open task only if it waits for this milestone.
    void ReportMilestone(std::string_view milestone) override;
    void StartTutorial();
    void NextTask();
    bool CheckCurrentTaskCompleted(int no) const;
    bool IsTutorialActive() const { return isTutorialActive; }

    void SkipTutorial();
    void ResetTutorial();
    void AssignTargetPosition(platform::GameObject* pos);
    void teleportToTarget(platform::GameObject* target);
    void PlayInterstialAdWithDely(float no);
    void OffPlayerScreenfade();

    template <class T>
    static void Describe(T& type);

private:
    void CompleteTutorial();
    // `milestone` none: complete whatever is open.
    void Complete(std::optional<std::string_view> milestone);
    void WarnOfUnknownMilestones() const;
    void ShowSteps();
    void CloseTask(TutorialTask& task);
    void ClearReachPoint();
    void OpenTask(TutorialTask& task);
    void ShowInstruction(const TutorialTask& task);
    platform::Routine AutoProgress(float delay);
    platform::Routine Teleport();
    platform::Routine DelayedInterstitial(float delay);
    void GiveControlBack();

    static inline platform::Handle<TutorialTaskManager> instance_;
    // -1 before the first task, the task count once all are done.
    int currentTaskIndex_ = -1;
    // A completion asked for while a task opens or closes waits until that is done, so that
    // each task opens whole before the next one closes it.
    bool advancing_ = false;
    // What was asked for meanwhile, checked against the task open by then; "" completes any.
    std::vector<std::string> pendingMilestones_;
    bool teleportWaiting_ = false;
};
