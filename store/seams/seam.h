#pragma once

#include <type_traits>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace Velmora::Brimstall {

// The store's side of an interface that a library built above it implements. The component
// that implements it registers itself; the store holds it weakly, so while none is registered
// (or it is gone) instance() is none and the store's requests do nothing.
template <class Interface>
class Seam {
public:
    static Interface* instance() { return dynamic_cast<Interface*>(registered_.get()); }

    template <class T>
        requires std::is_base_of_v<platform::Component, T> && std::is_base_of_v<Interface, T>
    static void Register(T& implementation) {
        registered_ = &implementation;
    }

private:
    static inline platform::Handle<platform::Component> registered_;
};

} // namespace Velmora::Brimstall
