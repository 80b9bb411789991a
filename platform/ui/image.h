#pragma once

#include <array>
#include <string_view>

#include "platform/ui/graphic.h"

namespace platform {

class Sprite;

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

template <class E>
struct EnumNames;
template <>
struct EnumNames<ImageType> {
    static constexpr std::array<std::string_view, 2> names{"Simple", "Filled"};
};
template <>
struct EnumNames<FillMethod> {
    static constexpr std::array<std::string_view, 3> names{"Horizontal", "Vertical", "Radial360"};
};

// A sprite, or without one a plain rectangle, in the element's colour. A filled image shows
// only `fillAmount` of itself: from the left (origin 0) or right (1), from the bottom (0) or
// top (1), or as a pie swept from the bottom, right, top or left (0 to 3). In data the type is
// "imageType" ("type" names the component).
class Image : public Graphic {
public:
    Sprite* sprite = nullptr;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;

    void Draw(const UiElement& element, const TextMeasure& measure, std::vector<DrawCommand>& out) const override;

    template <class T>
    static void Describe(T& type);
};

} // namespace platform
