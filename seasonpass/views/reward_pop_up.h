#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Image;
class Sprite;
class Text;
} // namespace platform

namespace Orrindale {

// The popup that shows what a claim paid: its picture and its amount.
class RewardPopUp : public platform::Component {
public:
    platform::Handle<platform::GameObject> popupWindow;
    platform::Handle<platform::Image> popupImage;
    platform::Handle<platform::Text> popupText;

    void ShowPopup(platform::Sprite* image, const std::string& text);
    // Bound to the popup's close button.
    void HidePopup();

    template <class T>
    static void Describe(T& type);
};

} // namespace Orrindale
