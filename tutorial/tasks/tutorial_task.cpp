#include "tutorial/tasks/tutorial_task.h"

#include "store/seams/tutorial.h"

// A name the store never reports would hold the tutorial for good; the manager warns of it
// and lets any milestone through instead.
bool TutorialTask::WaitsFor(std::string_view done) const {
    return milestone.empty() || milestone == done || !Velmora::Brimstall::milestone::Known(milestone);
}
