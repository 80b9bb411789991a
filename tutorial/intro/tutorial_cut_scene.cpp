/*
 * Runs the intro by switching objects on and off around a timeline. Awake decides from the saved
 * key and the timeline whether the intro plays at all, and holds the task manager off if it does.
 * Start launches a routine that waits on the timeline's clock before it opens the message box.
 * CheckEnd, registered by name so that a timeline event can call it, closes both and hands over to
 * the task manager.
 */
#include "tutorial/intro/tutorial_cut_scene.h"

#include <cmath>

#include "platform/animation/timeline_player.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/services/preferences.h"
#include "store/seams/tutorial.h"
#include "tutorial/intro/type_writer_effect.h"

namespace {
// The greeting waits until the intro has begun.
constexpr double kGreetingAfter = 0.6;
constexpr double kEndWindow = 0.2;

void SetActive(const platform::Handle<platform::GameObject>& object, bool active) {
    if (platform::GameObject* go = object.get()) go->SetActive(active);
}
} // namespace

template <class T>
void TutorialCutScene::Describe(T& type) {
    type.Field("taskManager", &TutorialCutScene::taskManager)
        .Field("TimeLine", &TutorialCutScene::TimeLine)
        .Field("MassageBox", &TutorialCutScene::MassageBox)
        .Field("_Text", &TutorialCutScene::_Text)
        .Operation("CheckEnd", &TutorialCutScene::CheckEnd);
}
BRIM_REGISTER_TYPE(TutorialCutScene);

void TutorialCutScene::Awake() {
    platform::TimelinePlayer* timeline = TimeLine.get();
    if (platform::Preferences::HasKey(Velmora::Brimstall::kTutorialCompletedKey)) {
        if (timeline) timeline->gameObject().SetActive(false);
        return;
    }
    if (!timeline) {
        // Without a timeline nothing would ever end the cut-scene: leave the tutorial to run.
        platform::Debug::LogWarning("TutorialCutScene on '" + gameObject().name() +
                                    "' has no timeline; the tutorial starts without the intro");
        return;
    }
    platform::Debug::Log("TimeLine ON");
    timeline->gameObject().SetActive(true);
    SetActive(taskManager, false);
}

void TutorialCutScene::Start() { StartCoroutine(GreetWhenUnderway()); }

platform::Routine TutorialCutScene::GreetWhenUnderway() {
    const platform::Handle<platform::TimelinePlayer> timeline = TimeLine;
    while (!timeline || timeline->time() <= kGreetingAfter) co_await platform::NextFrame{};
    // The box goes on first: TypeWriterEffect picks up its label in OnEnable, which an effect
    // inside a still inactive box has not run.
    SetActive(MassageBox, true);
    if (TypeWriterEffect* writer = _Text.get()) writer->CallTypeFun(kGreeting);
}

void TutorialCutScene::CheckEnd() {
    const platform::TimelinePlayer* timeline = TimeLine.get();
    // For a duration of 8 s, a call at 7.7 is 0.3 s off and ignored, one at 7.81 is 0.19 s off and
    // accepted. The absolute value treats a time past the end the same way.
    if (!timeline || std::abs(static_cast<double>(timeline->duration) - timeline->time()) > kEndWindow) return;
    timeline->gameObject().SetActive(false);
    SetActive(MassageBox, false);
    SetActive(taskManager, true);
}
