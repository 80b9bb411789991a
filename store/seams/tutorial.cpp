#include "store/seams/tutorial.h"

#include "platform/services/preferences.h"
#include "store/seams/tutorial_tasks.h"

namespace Velmora::Brimstall {

bool TutorialRunning() { return !platform::Preferences::HasKey(kTutorialCompletedKey); }

void CompleteTutorialTask() {
    if (!TutorialRunning()) return;
    if (ITutorialTasks* tasks = ITutorialTasks::instance()) tasks->CompleteCurrentTask();
}

} // namespace Velmora::Brimstall
