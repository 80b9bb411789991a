#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Image;
class Text;
} // namespace platform

namespace Velmora::Brimstall {
class IPurchasable;
}

// One row of the delivery list: what is on its way and how long it still takes.
class DeliveryObj : public platform::Component {
public:
    void Initialize_Properties(const Velmora::Brimstall::IPurchasable& Product);

    template <class T>
    static void Describe(T& type);

    platform::Handle<platform::Image> CartIcon;
    platform::Handle<platform::Text> DeliveryTimer;
    platform::Handle<platform::Text> ObjNameText;
    const Velmora::Brimstall::IPurchasable* Obj = nullptr;
};
