/*
 * Gates the store's milestone reports on the tutorial's completion preference and passes them by
 * name to whichever task list is registered.
 */
#include "store/seams/tutorial.h"

#include <algorithm>

#include "platform/services/preferences.h"
#include "store/seams/tutorial_tasks.h"

namespace Velmora::Brimstall {

bool milestone::Known(std::string_view name) { return std::ranges::find(kAll, name) != kAll.end(); }

// Presence of the key decides, so even a stored 0 ends the tutorial.
bool TutorialRunning() { return !platform::Preferences::HasKey(kTutorialCompletedKey); }

void CompleteTutorialTask(std::string_view milestone) {
    if (!TutorialRunning()) return;
    if (ITutorialTasks* tasks = ITutorialTasks::instance()) tasks->ReportMilestone(milestone);
}

} // namespace Velmora::Brimstall
