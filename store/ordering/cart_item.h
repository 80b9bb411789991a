#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Button;
class Text;
} // namespace platform

namespace Velmora::Brimstall {

class IPurchasable;

// One line of the cart: what, how many, and what they cost together.
class CartItem : public platform::Component {
public:
    void Initialize(IPurchasable& purchasable, int amount);

    template <class T>
    static void Describe(T& type);

    platform::Handle<platform::Text> nameText;
    platform::Handle<platform::Text> amountText;
    platform::Handle<platform::Text> totalText;
    platform::Handle<platform::Button> removeButton;
};

} // namespace Velmora::Brimstall
