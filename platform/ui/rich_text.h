#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"

namespace platform {

enum class HorizontalAlign { Left, Center, Right };

// How a span of text looks. Sizes are in canvas units.
struct TextStyle {
    Color color = Color::White();
    float size = 14;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    // A fixed advance per character; 0: the font's own.
    float monospace = 0;
    // The distance from this line to the next; 0: the font's own.
    float lineHeight = 0;
    // Set by an align tag; otherwise the label's alignment holds.
    std::optional<HorizontalAlign> align;

    bool operator==(const TextStyle&) const = default;
};

struct TextSpan {
    enum class Kind { Text, Sprite, LineBreak };
    Kind kind = Kind::Text;
    // Text: UTF-8. Sprite: its name, when given by name.
    std::string text;
    // Sprite: its index, when given by number; -1 otherwise.
    int spriteIndex = -1;
    TextStyle style;
};

// Splits rich text into spans of one style each, starting from `base`. Tags (names in any
// case; values may be quoted):
//   <color=#RGB|#RGBA|#RRGGBB|#RRGGBBAA|name> ... </color>   names: black, blue, green,
//       orange, purple, red, white, yellow; the colour's alpha is multiplied by the base alpha
//   <size=N|N%|Nem|+N|-N> ... </size>      absolute, or relative to the base size
//   <b> <i> <u> <s> and their closings      bold, italic, underline, strikethrough
//   <mspace=N|Nem> ... </mspace>            fixed advance per character
//   <line-height=N|N%|Nem> ... </line-height>
//   <align=left|center|right> ... </align>  for the lines that start inside it
//   <sprite=N>, <sprite index=N>, <sprite name="x">   an inline sprite, one em wide
//   <br>                                     a line break, like "\n"
//   <noparse> ... </noparse>                 shown as written
// Anything else between angle brackets, and tags with bad values, are shown as written; a
// closing tag with nothing open is dropped. Never throws.
std::vector<TextSpan> ParseRichText(std::string_view source, const TextStyle& base);
// Without rich text: only line breaks split it.
std::vector<TextSpan> PlainTextSpans(std::string_view source, const TextStyle& base);
// What a reader sees: the text with its tags removed, line breaks kept, sprites left out.
std::string VisibleText(std::string_view richText);

} // namespace platform
