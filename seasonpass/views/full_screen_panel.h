#pragma once

#include "platform/core/component.h"
#include "store/player/busy_hold.h"

namespace Orrindale {

// A panel that covers the store: while its object is shown the HUD beneath is put away (not
// drawn, out of reach of taps) and the player neither walks nor looks, held busy the way the
// computer and the price panel hold it. Closing gives back what it found.
class FullScreenPanel : public platform::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    template <class T>
    static void Describe(T&) {}

private:
    Velmora::Brimstall::PlayerBusyHold heldPlayer;
    bool hidHud = false;
};

} // namespace Orrindale
