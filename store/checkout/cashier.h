#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Animator;
}

namespace Velmora::Brimstall {

// The hired cashier's figure behind the counter.
class Cashier : public platform::Component {
public:
    platform::Handle<platform::Animator> animator;

    void Awake() override;
    // The figure reaches for the customer's money or card.
    void TakePayment();

    template <class T>
    static void Describe(T& type);
};

} // namespace Velmora::Brimstall
