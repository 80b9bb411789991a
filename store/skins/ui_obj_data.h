#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Button;
class Image;
class Text;
} // namespace platform

// A skin's entry in the skins list: its icon, its price on the Buy button, and the Select and
// Selected buttons.
class UIObjData : public platform::Component {
public:
    bool IsUnlocked = false;
    bool IsSelect = false;
    bool IsSelected = false;
    platform::Handle<platform::Image> ImageIcon;
    platform::Handle<platform::Text> BuyText;
    platform::Handle<platform::Button> BuyButton;
    platform::Handle<platform::Button> SelectedButton;
    platform::Handle<platform::Button> SelectButton;
    platform::Handle<platform::Image> SelectImage;
    int Index = 0;

    template <class T>
    static void Describe(T& type);
};
