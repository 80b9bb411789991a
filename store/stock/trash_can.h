#pragma once

#include "store/player/interactable.h"
#include "store/player/interaction_properties.h"

namespace Velmora::Brimstall {

// The trash can as the player's aim finds it: it lights up while aimed at, so that a carried
// box has somewhere to go. There is nothing to use, so it hides the interact button.
class TrashCan : public InteractionProperties, public IInteractable {
public:
    void Interact(PlayerController&) override {}
    void OnFocused() override;
    void OnDefocused() override {}
    void OnOutline() override;
    void OffOutline() override;

    template <class T>
    static void Describe(T& type);
};

} // namespace Velmora::Brimstall
