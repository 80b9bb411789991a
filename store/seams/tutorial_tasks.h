#pragma once

#include <string_view>

#include "store/seams/seam.h"

namespace Velmora::Brimstall {

// What the store asks of the tutorial's task list; without one the store's tutorial
// milestones do nothing.
class ITutorialTasks : public Seam<ITutorialTasks> {
public:
    virtual ~ITutorialTasks() = default;

    virtual int currentTaskIndex() const = 0;
    // A store action done (names in tutorial.h); the list completes its open task if that
    // task waits for it.
    virtual void ReportMilestone(std::string_view milestone) = 0;
};

} // namespace Velmora::Brimstall
