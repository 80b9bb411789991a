#pragma once

#include <string>

#include "platform/money/decimal.h"
#include "store/catalog/section.h"

namespace platform {
class Sprite;
}

namespace Velmora::Brimstall {

// What the ordering computer can order: a product's pack or a furniture piece.
class IPurchasable {
public:
    virtual ~IPurchasable() = default;

    virtual const std::string& Name() const = 0;
    virtual platform::Sprite* Icon() const = 0;
    virtual platform::Decimal Price() const = 0;
    virtual int OrderTime() const = 0;
    virtual int SkipValue() const = 0;
    virtual Velmora::Brimstall::Section Section() const = 0;

protected:
    IPurchasable() = default;
    IPurchasable(const IPurchasable&) = default;
    IPurchasable& operator=(const IPurchasable&) = default;
};

} // namespace Velmora::Brimstall
