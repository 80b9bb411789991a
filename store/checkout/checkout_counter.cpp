#include "store/checkout/checkout_counter.h"

#include "platform/core/type_builder.h"

namespace Velmora::Brimstall {

template <class T>
void CheckoutCounter::Describe(T& type) {
    type.template Base<::InteractionProperties>();
}

BRIM_REGISTER_TYPE(CheckoutCounter);

} // namespace Velmora::Brimstall
