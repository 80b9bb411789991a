#pragma once

namespace Velmora::Brimstall {

// The preference the tutorial sets once it is done; the tutorial runs while it is absent.
inline constexpr const char* kTutorialCompletedKey = "TutorialCompleted";

bool TutorialRunning();
// A store milestone of the tutorial: completes the current task while the tutorial runs and
// a task list is registered; otherwise nothing.
void CompleteTutorialTask();

} // namespace Velmora::Brimstall
