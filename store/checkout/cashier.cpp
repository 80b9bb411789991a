/*
 * Plays the taking gesture through the animator looked up in Awake; a figure without an animator
 * simply stays still.
 */
#include "store/checkout/cashier.h"

#include "platform/animation/animator.h"
#include "platform/core/type_builder.h"

namespace Velmora::Brimstall {

void Cashier::Awake() { animator = GetComponent<platform::Animator>(); }

void Cashier::TakePayment() {
    if (animator) animator->SetTrigger("Take");
}

template <class T>
void Cashier::Describe(T&) {}

BRIM_REGISTER_TYPE(Cashier);

} // namespace Velmora::Brimstall
