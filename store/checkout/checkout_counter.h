#pragma once

#include "store/player/interaction_properties.h"

namespace Velmora::Brimstall {

// The checkout counter. For now it holds whether a cashier is hired; the counter's own work
// (scanning, payments, the cashier's figure) comes with its own code.
class CheckoutCounter : public ::InteractionProperties {
public:
    bool HasCashier() const { return hasCashier; }
    void SetHasCashier(bool value) { hasCashier = value; }

    template <class T>
    static void Describe(T& type);

private:
    bool hasCashier = false;
};

} // namespace Velmora::Brimstall
