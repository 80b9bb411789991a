#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Outline;
}

// The base of most of the store's interactables: their outline highlight.
class InteractionProperties : public platform::Component {
public:
    // Drawn while the object is focused; may be absent.
    platform::Handle<platform::Outline> _outline;

    template <class T>
    static void Describe(T& type);

protected:
    InteractionProperties() = default;

    // Lights the outline or puts it out; an object without one stays as it is.
    void SetOutlineShown(bool shown);
};
