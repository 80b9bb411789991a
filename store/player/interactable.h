#pragma once

#include <cstddef>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace Velmora::Brimstall {

class PlayerController;

// What the player can aim at and use. The player controller is the only caller, and the order
// of its calls is part of the contract: a focus change defocuses and un-outlines the old one,
// outlines the new one, shows the interact button, then focuses it.
class IInteractable {
public:
    virtual ~IInteractable() = default;

    virtual void Interact(PlayerController& player) = 0;
    virtual void OnFocused() = 0;
    virtual void OnDefocused() = 0;
    virtual void OnOutline() = 0;
    virtual void OffOutline() = 0;
};

// A weak reference to an interactable: every interactable is a component, and a destroyed one
// (a box dropped into the trash) reads as none.
class InteractableHandle {
public:
    InteractableHandle() = default;
    InteractableHandle(std::nullptr_t) {}
    template <class T>
        requires std::is_base_of_v<platform::Component, T> && std::is_base_of_v<IInteractable, T>
    InteractableHandle(T* interactable) : component_(interactable) {}

    // The first interactable among the object's components, or none.
    static InteractableHandle On(const platform::GameObject& object) {
        InteractableHandle found;
        for (const auto& component : object.components()) {
            if (component->alive() && dynamic_cast<IInteractable*>(component.get())) {
                found.component_ = component.get();
                break;
            }
        }
        return found;
    }

    IInteractable* get() const { return dynamic_cast<IInteractable*>(component_.get()); }
    platform::Component* component() const { return component_.get(); }
    IInteractable* operator->() const { return get(); }
    explicit operator bool() const { return component_.get() != nullptr; }
    bool operator==(const InteractableHandle& other) const { return component_.get() == other.component_.get(); }
    // The interactable as one of its kinds, or none.
    template <class T>
    T* As() const {
        return dynamic_cast<T*>(component_.get());
    }

private:
    platform::Handle<platform::Component> component_;
};

} // namespace Velmora::Brimstall
