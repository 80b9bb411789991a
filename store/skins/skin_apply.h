#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Button;
class Image;
class Sprite;
class Text;
} // namespace platform

struct Data;

namespace Velmora::Brimstall {

// The preview panel of one skin: its price and icon, Buy while it is locked, Apply once it is
// not, and the close button that puts the selected looks back.
class SkinApply : public platform::Component {
public:
    platform::Handle<platform::Text> TitleText;
    platform::Handle<platform::Text> PriceText;
    platform::Handle<platform::Image> IconImage;
    platform::Handle<platform::Button> BuyButton;
    platform::Handle<platform::Button> ApplyButton;
    platform::Handle<platform::Button> ClossButton;
    // The icon shown before the skin's own look.
    platform::Sprite* Icon_Image = nullptr;
    // The skin shown; it lives in the manager's catalogue.
    Data* CurrentObj = nullptr;

    void InitializeData(Data& skin);
    // Unlocks the skin for its price, taken from the player's money; too little money leaves it
    // locked and says so.
    void BuyObj();
    void ApplyTask();

    void Start() override;

    template <class T>
    static void Describe(T& type);
};

} // namespace Velmora::Brimstall
