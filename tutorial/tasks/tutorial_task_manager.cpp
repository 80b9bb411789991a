/*
 * Walks a list of tasks in order: currentTaskIndex_ runs from -1 up to the task count, and
 * NextTask makes each move by closing the old task and opening the next. Direct requests, the
 * store's milestones, the auto-progress timer and the teleport all end in Complete, which checks
 * them, stops the running coroutines, raises onTaskComplete and calls NextTask. Listeners may ask
 * for a completion in the middle of a move, so advancing_ sends such requests to
 * pendingMilestones_, which NextTask replays once the new task is open. A stored preference key
 * keeps Start from beginning the tutorial again.
 */
#include "tutorial/tasks/tutorial_task_manager.h"

#include <cstdio>
#include <string>
#include <utility>

#include "platform/core/field_codec.h"
#include "platform/core/log.h"
#include "platform/core/routine.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/physics/character_controller.h"
#include "platform/services/preferences.h"
#include "platform/ui/persistent_listener_codec.h"
#include "platform/ui/rect_transform.h"
#include "store/day/screen_fader.h"
#include "store/hud/message_line.h"
#include "store/player/player_controller.h"
#include "store/seams/ad_requests.h"
#include "store/seams/tutorial.h"
#include "tutorial/intro/type_writer_effect.h"
#include "tutorial/reach/destination_checker.h"

using Velmora::Brimstall::PlayerController;

namespace {
// One value for the fade to dark, the wait before the move and the fade back, so that the move
// falls at the end of the darkening.
constexpr float kTeleportFade = 0.5f;
constexpr float kSkippedMessageSeconds = 2;

// An empty handle is skipped, so a task may leave its panel or an entry of its lists unset.
void SetActive(const platform::Handle<platform::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Gives two decimals for the log, so {3, 0, 4} becomes "(3.00, 0.00, 4.00)"; snprintf cuts off
// whatever would not fit the buffer.
std::string Position(const platform::Vector3& p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return text;
}
} // namespace

void TutorialTaskManager::Awake() {
    // The first manager wins. A later one returns before it registers, so the store's milestones
    // keep going to the first.
    if (instance_ && instance_.get() != this) {
        world().Destroy(&gameObject());
        return;
    }
    instance_ = this;
    Velmora::Brimstall::ITutorialTasks::Register(*this);
}

void TutorialTaskManager::Start() {
    // A duplicate on its way out must not open a second tutorial beside the first.
    if (instance_.get() != this) return;
    if (!platform::Preferences::HasKey(Velmora::Brimstall::kTutorialCompletedKey)) StartTutorial();
}

void TutorialTaskManager::OnDisable() {
    // Switched off in a teleport's wait: the teleport ends here, and must not leave the player stuck.
    if (teleportWaiting_) GiveControlBack();
}

void TutorialTaskManager::StartTutorial() {
    WarnOfUnknownMilestones();
    isTutorialActive = true;
    // Back to "no task yet", so that the NextTask below closes nothing and opens task 0.
    currentTaskIndex_ = -1;
    if (tutorialFadeImage) tutorialFadeImage->gameObject().SetActive(true);
    SetActive(TutorialPanelsParent, true);
    ShowSteps();
    NextTask();
}

void TutorialTaskManager::WarnOfUnknownMilestones() const {
    for (const TutorialTask& task : tutorialTasks) {
        // An empty milestone is a valid choice and gets no warning; only a name the store does not
        // know is reported.
        if (task.milestone.empty() || Velmora::Brimstall::milestone::Known(task.milestone)) continue;
        platform::Debug::LogWarning("Tutorial task '" + task.taskId + "' waits for '" + task.milestone +
                                    "', which the store never reports; any milestone completes it");
    }
}

void TutorialTaskManager::ShowSteps() {
    if (!tutorialSteps) return;
    // The index counts from 0 and the label from 1: index 1 of 3 tasks reads "Step 2/ 3", and
    // index -1 reads "Step 0".
    tutorialSteps->text = "Step " + std::to_string(currentTaskIndex_ + 1) + "/ " + std::to_string(tutorialTasks.size());
}

void TutorialTaskManager::NextTask() {
    platform::Debug::Log("Tutorial task index: " + std::to_string(currentTaskIndex_));
    if (!isTutorialActive) return;
    // A listener may call this again while a task opens. Only the outermost call lowers the flag
    // and replays the queue, so nothing is replayed in the middle of a move.
    const bool outermost = !advancing_;
    advancing_ = true;
    const int count = static_cast<int>(tutorialTasks.size());
    if (currentTaskIndex_ >= 0 && currentTaskIndex_ < count) CloseTask(tutorialTasks[static_cast<std::size_t>(currentTaskIndex_)]);
    currentTaskIndex_ += 1;
    if (currentTaskIndex_ >= count) {
        CompleteTutorial();
    } else {
        OpenTask(tutorialTasks[static_cast<std::size_t>(currentTaskIndex_)]);
    }
    if (!outermost) return;
    advancing_ = false;
    if (pendingMilestones_.empty()) return;
    // The queue is emptied before the replay, because Complete below leads back into NextTask,
    // which fills and drains it anew.
    const std::vector<std::string> pending = std::exchange(pendingMilestones_, {});
    const int open = currentTaskIndex_;
    // The move may have ended the tutorial, leaving the index at the task count; the queued
    // requests are then dropped.
    if (open < 0 || open >= static_cast<int>(tutorialTasks.size())) return;
    // The first request that fits completes the open task and the rest are dropped, so one queue
    // closes one task at most. If the task waits for b and the queue holds a, b, then a is passed
    // over and b completes it.
    for (const std::string& milestone : pending) {
        if (!milestone.empty() && !tutorialTasks[static_cast<std::size_t>(open)].WaitsFor(milestone)) continue;
        Complete(std::nullopt);
        return;
    }
}

// Undoes what OpenTask showed. It leaves isCompleted alone, since NextTask can also close a task
// that was not completed.
void TutorialTaskManager::CloseTask(TutorialTask& task) {
    SetActive(task.tutorialPanel, false);
    for (const auto& target : task.targetObject) {
        if (!target) continue;
        // Takes every highlight on the target, not just the first one found.
        for (platform::SpotlightHighlight* highlight : target->GetComponents<platform::SpotlightHighlight>()) world().Destroy(highlight);
    }
    for (const auto& thing : task.TaskRepestThings) SetActive(thing, false);
    // A place to reach belongs to its task: left set, the marker would stay up and reaching the
    // place later would complete some other task.
    if (task.ReachPoint) ClearReachPoint();
}

void TutorialTaskManager::ClearReachPoint() {
    if (DestinationChecker* checker = DestinationChecker::Instance.get()) checker->TargetPosition = {};
}

void TutorialTaskManager::OpenTask(TutorialTask& task) {
    task.isCompleted = false;
    SetActive(task.tutorialPanel, true);
    ShowInstruction(task);
    // Set afresh for each task, since the one before may have hidden or shown the overlay.
    if (tutorialFadeImage) tutorialFadeImage->gameObject().SetActive(!task.ReachPoint && task.FadePanel);
    for (const auto& target : task.targetObject) {
        if (target && target->GetComponent<platform::RectTransform>()) target->AddComponent<platform::SpotlightHighlight>();
    }
    for (const auto& thing : task.TaskRepestThings) SetActive(thing, true);
    // Raised once the task's panel, text and spotlights are up, so listeners find it set up.
    // NextTask holds advancing_ here, so a completion asked for by a listener is queued.
    task.onTaskStart.Invoke();
    if (!task.requireUserAction) StartCoroutine(AutoProgress(task.autoProgressDelay));
    ShowSteps();
}

void TutorialTaskManager::ShowInstruction(const TutorialTask& task) {
    if (!task.instructionText) return;
    if (auto* typewriter = task.instructionText->GetComponent<TypeWriterEffect>()) typewriter->CallTypeFun(task.instruction);
    else task.instructionText->text = task.instruction;
}

// Completes whatever task is open when the delay ends. An earlier completion stops this routine
// through StopAllCoroutines, so the old timer does not complete the next task.
platform::Routine TutorialTaskManager::AutoProgress(float delay) {
    co_await platform::WaitForSeconds{delay};
    CompleteCurrentTask();
}

void TutorialTaskManager::CompleteCurrentTask() { Complete(std::nullopt); }

void TutorialTaskManager::ReportMilestone(std::string_view milestone) { Complete(milestone); }

void TutorialTaskManager::Complete(std::optional<std::string_view> milestone) {
    const int count = static_cast<int>(tutorialTasks.size());
    // Switched off (the intro holds it off), the manager is not there for the store's milestones.
    if (!isTutorialActive || !isActiveAndEnabled() || currentTaskIndex_ < 0 || currentTaskIndex_ >= count) return;
    if (advancing_) {
        // A request without a milestone is stored as "", which the replay in NextTask takes as
        // fitting any task.
        pendingMilestones_.emplace_back(milestone.value_or(""));
        return;
    }
    // The player doing something else than the open task asks must not complete it.
    if (milestone && !tutorialTasks[static_cast<std::size_t>(currentTaskIndex_)].WaitsFor(*milestone)) {
        platform::Debug::Log("Tutorial milestone '" + std::string(*milestone) + "' is not what the open task waits for");
        return;
    }
    // Ends the task's timer, a teleport still waiting and a delayed interstitial, so that none of
    // them acts on the next task.
    StopAllCoroutines();
    // The teleport routine just stopped can no longer do this itself, and the player's controller
    // would stay off.
    if (teleportWaiting_) GiveControlBack();
    TutorialTask& task = tutorialTasks[static_cast<std::size_t>(currentTaskIndex_)];
    task.isCompleted = true;
    // Completions asked for by these listeners are queued and then checked against the next task,
    // instead of completing this one a second time.
    advancing_ = true;
    task.onTaskComplete.Invoke();
    advancing_ = false;
    NextTask();
}

// Shared by the normal end and by a skip. It does not close the open task, so after a skip that
// task's spotlights and objects stay as they were.
void TutorialTaskManager::CompleteTutorial() {
    isTutorialActive = false;
    platform::Preferences::SetInt(Velmora::Brimstall::kTutorialCompletedKey, 1);
    platform::Preferences::Save();
    SetActive(TutorialPanelsParent, false);
    if (tutorialFadeImage) tutorialFadeImage->gameObject().SetActive(false);
    ClearReachPoint();
}

bool TutorialTaskManager::CheckCurrentTaskCompleted(int no) const {
    // Also covers the index after the last task: with 3 tasks, 3 gives false.
    if (no < 0 || no >= static_cast<int>(tutorialTasks.size())) return false;
    return tutorialTasks[static_cast<std::size_t>(no)].isCompleted;
}

// Coroutines are not stopped. A timer that still fires reaches Complete, which returns because the
// tutorial is no longer active.
void TutorialTaskManager::SkipTutorial() {
    CompleteTutorial();
    Velmora::Brimstall::ShowOnMessageLine("Tutorial skipped.", platform::Color::Green(), kSkippedMessageSeconds);
    OnTutorialCompleted.Invoke();
}

// Leaves a running tutorial and its index alone; with the key gone, the next Start begins from the
// first task.
void TutorialTaskManager::ResetTutorial() {
    platform::Preferences::DeleteKey(Velmora::Brimstall::kTutorialCompletedKey);
    platform::Preferences::Save();
    for (TutorialTask& task : tutorialTasks) task.isCompleted = false;
}

// Can be called from onTaskStart: NextTask closes the old task, and with it clears the old place,
// before the new task's listeners run.
void TutorialTaskManager::AssignTargetPosition(platform::GameObject* pos) {
    if (DestinationChecker* checker = DestinationChecker::Instance.get()) checker->TargetPosition = pos;
    else platform::Debug::LogWarning("No reach-point checker in the scene to walk the player to");
}

void TutorialTaskManager::teleportToTarget(platform::GameObject* target) {
    PlayerController* player = PlayerController::Instance.get();
    // Both checks come before the controller is switched off, so a refused teleport has nothing to
    // undo.
    if (!player || !player->controller) {
        platform::Debug::LogWarning("PlayerController or its transform is not set.");
        return;
    }
    if (!target) {
        platform::Debug::LogWarning("The teleport has no target to move the player to");
        return;
    }
    targetPOs = target;
    player->controller->SetEnabled(false);
    if (screenFader) screenFader->FadeIn(kTeleportFade);
    // Tells Complete and OnDisable that control must be handed back if the wait is cut short.
    teleportWaiting_ = true;
    StartCoroutine(Teleport());
}

platform::Routine TutorialTaskManager::Teleport() {
    co_await platform::WaitForSeconds{kTeleportFade};
    // Cleared before the completion below, so that Complete does not hand control back as well;
    // this routine does it at its end.
    teleportWaiting_ = false;
    PlayerController* player = PlayerController::Instance.get();
    // Checked again because the player or the target may have gone during the wait.
    if (!player || !player->controller || !targetPOs) {
        platform::Debug::LogWarning("PlayerController or its transform is not set.");
        GiveControlBack();
        co_return;
    }
    const platform::Transform& to = targetPOs->transform();
    platform::Debug::Log("Teleporting player to target position." + Position(to.position()));
    player->transform().SetPositionAndRotation(to.position(), to.rotation());
    CompleteCurrentTask();
    GiveControlBack();
}

// Every way out of a started teleport comes through here: its normal end, a lost player or target,
// an early completion and OnDisable. The screen is cleared even when there is no player left.
void TutorialTaskManager::GiveControlBack() {
    teleportWaiting_ = false;
    if (PlayerController* player = PlayerController::Instance.get(); player && player->controller) player->controller->SetEnabled(true);
    if (screenFader) screenFader->FadeOut(kTeleportFade);
}

// The wait belongs to the open task: completing that task first cancels the interstitial.
void TutorialTaskManager::PlayInterstialAdWithDely(float no) { StartCoroutine(DelayedInterstitial(no)); }

platform::Routine TutorialTaskManager::DelayedInterstitial(float delay) {
    co_await platform::WaitForSeconds{delay};
    if (auto* ads = Velmora::Brimstall::IAdRequests::instance()) ads->ShowInterstitial();
    else platform::Debug::LogWarning("No ad layer to show the tutorial's interstitial");
}

void TutorialTaskManager::OffPlayerScreenfade() {
    if (!_joyStick) return;
    // Only switches the highlight off; CloseTask still removes it if the joystick is one of the
    // task's targets.
    if (auto* highlight = _joyStick->GetComponent<platform::SpotlightHighlight>()) highlight->SetEnabled(false);
}

// Lists what the designer sets and which methods can be called by name; isTutorialActive and
// targetPOs are left out as run-time state. The template is defined here, so other source files
// cannot instantiate it.
template <class T>
void TutorialTaskManager::Describe(T& type) {
    type.Field("tutorialTasks", &TutorialTaskManager::tutorialTasks)
        .Field("tutorialFadeImage", &TutorialTaskManager::tutorialFadeImage)
        .Field("TutorialPanelsParent", &TutorialTaskManager::TutorialPanelsParent)
        .Field("tutorialSteps", &TutorialTaskManager::tutorialSteps)
        .Field("screenFader", &TutorialTaskManager::screenFader)
        .Field("_joyStick", &TutorialTaskManager::_joyStick)
        .Field("OnTutorialCompleted", &TutorialTaskManager::OnTutorialCompleted)
        .Operation("CompleteCurrentTask", &TutorialTaskManager::CompleteCurrentTask)
        .Operation("StartTutorial", &TutorialTaskManager::StartTutorial)
        .Operation("NextTask", &TutorialTaskManager::NextTask)
        .Operation("SkipTutorial", &TutorialTaskManager::SkipTutorial)
        .Operation("ResetTutorial", &TutorialTaskManager::ResetTutorial)
        .Operation("AssignTargetPosition", &TutorialTaskManager::AssignTargetPosition)
        .Operation("teleportToTarget", &TutorialTaskManager::teleportToTarget)
        .Operation("PlayInterstialAdWithDely", &TutorialTaskManager::PlayInterstialAdWithDely)
        .Operation("OffPlayerScreenfade", &TutorialTaskManager::OffPlayerScreenfade);
}

BRIM_REGISTER_TYPE(TutorialTaskManager);
