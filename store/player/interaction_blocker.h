#pragma once

#include "platform/core/component.h"
#include "store/player/interactable.h"

namespace Velmora::Brimstall {

// Stands in front of other interactables to take the player's aim away from them: using it
// does nothing, and focusing it hides the interact button.
class InteractionBlocker : public platform::Component, public IInteractable {
public:
    // Puts its object on the interactable layer, where the aim finds it.
    void Awake() override;

    void Interact(PlayerController&) override {}
    void OnFocused() override;
    void OnDefocused() override {}
    void OnOutline() override;
    void OffOutline() override;
};

} // namespace Velmora::Brimstall
