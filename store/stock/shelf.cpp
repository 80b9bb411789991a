#include "store/stock/shelf.h"

#include "platform/core/type_builder.h"

namespace Velmora::Brimstall {

BRIM_REGISTER_TYPE(Shelf);

} // namespace Velmora::Brimstall
