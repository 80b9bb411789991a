#pragma once

#include <string>

#include "platform/money/decimal.h"
#include "store/catalog/section.h"

namespace Velmora::Brimstall {

// Anything the ordering computer can order: products (in packs of a box) and furniture.
class IPurchasable {
public:
    virtual ~IPurchasable() = default;

    virtual const std::string& Name() const = 0;
    virtual platform::Decimal Price() const = 0;
    virtual int OrderTime() const = 0;
    // Premium money that skips the delivery wait.
    virtual int SkipValue() const = 0;
    virtual Velmora::Brimstall::Section Section() const = 0;
};

} // namespace Velmora::Brimstall
