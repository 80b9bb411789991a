#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Image;
class Sprite;
class Text;
} // namespace platform

namespace Velmora::Brimstall {

class Box;

// The HUD's panel for the focused box: its product, how full it is and its size.
class BoxInfo : public platform::Component {
public:
    platform::Handle<platform::Image> iconImage;
    platform::Handle<platform::Text> infoText;
    // The picture the panel starts with, shown for a box without a product.
    platform::Sprite* emptyIcon = nullptr;

    void Awake() override;
    void UpdateInfo(const Box& box);
    // The panel's three lines; captions before each ": " live in the scene.
    static std::string InfoLines(const Box& box);

    template <class T>
    static void Describe(T& type);
};

} // namespace Velmora::Brimstall
