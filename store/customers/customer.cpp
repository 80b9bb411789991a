#include "store/customers/customer.h"

#include "platform/core/type_builder.h"

namespace Velmora::Brimstall {

template <class T>
void Customer::Describe(T&) {}

BRIM_REGISTER_TYPE(Customer);

} // namespace Velmora::Brimstall
