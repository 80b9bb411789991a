#pragma once

#include <type_traits>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace Velmora::Brimstall {

// What the store asks of the tutorial's task list. The tutorial is built above the store, so
// its manager registers itself here; while none is registered (or it is gone) the store's
// tutorial milestones do nothing.
class ITutorialTasks {
public:
    virtual ~ITutorialTasks() = default;

    virtual int currentTaskIndex() const = 0;
    virtual void CompleteCurrentTask() = 0;

    static ITutorialTasks* instance() { return dynamic_cast<ITutorialTasks*>(registered_.get()); }
    template <class T>
        requires std::is_base_of_v<platform::Component, T> && std::is_base_of_v<ITutorialTasks, T>
    static void Register(T& manager) {
        registered_ = &manager;
    }

private:
    static inline platform::Handle<platform::Component> registered_;
};

} // namespace Velmora::Brimstall
