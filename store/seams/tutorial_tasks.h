#pragma once

#include "store/seams/seam.h"

namespace Velmora::Brimstall {

// What the store asks of the tutorial's task list; without one the store's tutorial
// milestones do nothing.
class ITutorialTasks : public Seam<ITutorialTasks> {
public:
    virtual ~ITutorialTasks() = default;

    virtual int currentTaskIndex() const = 0;
    virtual void CompleteCurrentTask() = 0;
};

} // namespace Velmora::Brimstall
