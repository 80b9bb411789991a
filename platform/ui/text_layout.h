#pragma once

#include <string>
#include <vector>

#include "platform/ui/rect.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text_anchor.h"

namespace platform {

class TextMeasure;

// A piece of one line: text of one style, or an inline sprite.
struct TextRun {
    enum class Kind { Text, Sprite };
    Kind kind = Kind::Text;
    // Text: UTF-8. Sprite: its name, when given by name.
    std::string text;
    int spriteIndex = -1;
    TextStyle style;
    // In the label's rectangle, measured from its lower-left corner, in canvas units.
    Rect box;
};

struct TextLayout {
    std::vector<TextRun> runs;
    // The widest line and the height of all lines.
    Vector2 size{0, 0};
};

struct TextFrame {
    Vector2 size{0, 0};
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Break lines at spaces (and inside words longer than a line) to fit the width.
    bool wrap = true;
    // Multiplies the distance between lines.
    float lineSpacing = 1;

    bool operator==(const TextFrame&) const = default;
};

// Lines up the spans in the frame: lines break at line breaks and, when wrapping, where the
// width runs out; spaces at the end of a line take no room. Text may overflow the frame.
TextLayout LayOutText(const std::vector<TextSpan>& spans, const TextFrame& frame, const TextMeasure& measure);

} // namespace platform
