/*
 * Declares the licence row: its widgets, the licence it shows and the token for its level-up
 * subscription.
 */
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace platform {
class Button;
class Image;
class Text;
} // namespace platform

namespace Velmora::Brimstall {

class License;

// A licence's row: what it unlocks, and buyable once the player's level reaches it.
class LicenseListing : public platform::Component {
public:
    void Initialize(License& license);

    template <class T>
    static void Describe(T& type);

    platform::Handle<platform::Text> nameText;
    platform::Handle<platform::Text> priceText;
    // Filled from the front in product order; products beyond its size get no picture.
    std::vector<platform::Handle<platform::Image>> ProductsImages;
    platform::Handle<platform::Text> requirementText;
    platform::Handle<platform::Button> purchaseButton;
    platform::Handle<platform::Image> FernitureImage;
    // Not owned; null until Initialize, and it must stay valid while the button can be clicked.
    License* license = nullptr;

private:
    void DisablePurchasing();
    void UpdatePurchaseAvailability(int level);
    void HandlePurchase(License& bought);

    platform::EventToken levelUpToken = 0;
};

} // namespace Velmora::Brimstall
