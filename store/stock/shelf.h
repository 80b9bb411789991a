#pragma once

#include "platform/core/object.h"
#include "store/stock/product_container.h"

namespace Velmora::Brimstall {

class ShelvingUnit;

// One shelf board of a shelving unit.
class Shelf : public ProductContainer {
public:
    // The unit that owns the shelf, set by the unit in its creation step.
    platform::Handle<Velmora::Brimstall::ShelvingUnit> ShelvingUnit;
};

} // namespace Velmora::Brimstall
