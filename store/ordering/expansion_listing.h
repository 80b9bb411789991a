#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace platform {
class Button;
class Image;
class Sprite;
class Text;
} // namespace platform

namespace Velmora::Brimstall {

class Expansion;

// An expansion's row: buyable only as the next one in order and once the level allows it.
class ExpansionListing : public platform::Component {
public:
    void Initialize(Expansion& expansion);

    template <class T>
    static void Describe(T& type);

    platform::Handle<platform::Text> nameText;
    platform::Handle<platform::Text> priceText;
    platform::Handle<platform::Text> descriptionText;
    platform::Handle<platform::Text> requirementText;
    platform::Handle<platform::Button> purchaseButton;
    std::vector<platform::Sprite*> Icon;
    platform::Handle<platform::Image> Icon_Image;
    Expansion* expansion = nullptr;
    // Rows built so far in this store scene; the order program restarts it.
    static inline int Icon_Number = 0;

private:
    void DisablePurchasing();
    void UpdateRequirements(int unused);
    void HandlePurchase();
    void StopListening();

    platform::EventToken levelUpToken = 0;
    platform::EventToken purchasedToken = 0;
};

} // namespace Velmora::Brimstall
