#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace platform {
class Outline;
}

namespace Velmora::Brimstall {

class Product;

// A product model lying on the counter, waiting to be scanned.
class CheckoutItem : public platform::Component {
public:
    Velmora::Brimstall::Product* Product() const { return product; }
    platform::Handle<platform::Outline> _outline;

    // Puts the item on the checkout-item layer, where scan taps and the free-spot search find it.
    void Initialize(Velmora::Brimstall::Product& product, std::function<void()> onScanCallback);
    void Scan();

    void Awake() override;
    void Start() override;

    template <class T>
    static void Describe(T& type);

private:
    Velmora::Brimstall::Product* product = nullptr;
    platform::Event<> onScan;
};

} // namespace Velmora::Brimstall
