#pragma once

#include <string>

#include "platform/math/color.h"
#include "platform/ui/rect.h"

namespace platform {

class GameObject;
class Sprite;

enum class DrawKind {
    // A rectangle filled with `color`.
    Rect,
    // `sprite` stretched over `rect`, tinted by `color`.
    Image,
    // One run of text on one line, its line box in `rect`.
    Text,
};

// One step of drawing the UI, in screen pixels with the origin at the bottom left (flip y for
// a top-left origin: top = screen height - (rect.y + rect.height)). Colours have straight alpha,
// with canvas groups and control tints already applied.
struct DrawCommand {
    DrawKind kind = DrawKind::Rect;
    Rect rect;
    // Draw nothing outside it.
    Rect clip;
    Color color;

    // Image: the sprite, and the part of it shown (0 to 1, origin bottom left); a linear fill
    // is already cut out of `rect` and `uv`.
    const Sprite* sprite = nullptr;
    Rect uv{0, 0, 1, 1};
    // Rect and Image: show only `fillAmount` of a pie centred in `rect`, swept from
    // `fillOrigin` (0 bottom, 1 right, 2 top, 3 left), clockwise or not.
    bool radial = false;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;

    // Text: UTF-8, the font size in pixels, the style.
    std::string text;
    float fontSize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    // Text: when above 0, every character takes this many pixels, its glyph centred in them.
    float monospace = 0;

    // The element that asked for it.
    const GameObject* source = nullptr;
};

} // namespace platform
