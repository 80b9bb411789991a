#pragma once

#include <type_traits>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace Velmora::Brimstall {

// What the store asks of the scene loader, which is built above the store and registers
// itself here; while none is registered (or it is gone) a request does nothing.
class ISceneRequests {
public:
    virtual ~ISceneRequests() = default;

    // Loads the scene of that build index through the loader's loading panel.
    virtual void LoadSceneNo(int buildIndex) = 0;

    static ISceneRequests* instance() { return dynamic_cast<ISceneRequests*>(registered_.get()); }
    template <class T>
        requires std::is_base_of_v<platform::Component, T> && std::is_base_of_v<ISceneRequests, T>
    static void Register(T& loader) {
        registered_ = &loader;
    }

private:
    static inline platform::Handle<platform::Component> registered_;
};

} // namespace Velmora::Brimstall
