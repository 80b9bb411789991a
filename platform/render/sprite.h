#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/data/asset.h"
#include "platform/math/color.h"
#include "platform/math/math.h"

namespace platform {

// Triangle points up; the arrows are triangles pointing left and right.
enum class SpriteShape { Square, RoundedSquare, Circle, Ring, Triangle, Diamond, ArrowLeft, ArrowRight };

template <class E>
struct EnumNames;
template <>
struct EnumNames<SpriteShape> {
    static constexpr std::array<std::string_view, 8> names{"Square",   "RoundedSquare", "Circle",    "Ring",
                                                           "Triangle", "Diamond",       "ArrowLeft", "ArrowRight"};
};

// A picture for images and inline text sprites: part of an image file in the data folder, or,
// without a file, an icon drawn as a shape in a colour. Resource file:
//   {"type": "Sprite", "file": "images/coins.png", "uv": [0, 0, 0.5, 0.5]}
//   {"type": "Sprite", "shape": "Circle", "color": "#FFB414"}
class Sprite : public Asset {
public:
    // Relative to the data folder; empty for a drawn icon.
    std::string file;
    SpriteShape shape = SpriteShape::Square;
    // The icon's colour; multiplies a file's pixels.
    Color color = Color::White();
    // The part of the file shown: u and v of the lower-left corner, then of the upper-right.
    Vector4 uv{0, 0, 1, 1};

    // A file path inside the data folder: relative, no "..", no backslashes.
    bool HasSafeFile() const;

    template <class T>
    static void Describe(T& type);
};

} // namespace platform
