#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/text_anchor.h"
#include "platform/ui/text_layout.h"

namespace platform {

class Sprite;

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

template <class E>
struct EnumNames;
template <>
struct EnumNames<FontStyle> {
    static constexpr std::array<std::string_view, 4> names{"Normal", "Bold", "Italic", "BoldItalic"};
};

// A label. `text` is kept exactly as set; with `richText` its tags (see rich_text.h) style the
// runs that are drawn. Inline sprites <sprite=N> and <sprite name="x"> come from `sprites`.
class Text : public Graphic {
public:
    std::string text;
    float fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wordWrap = true;
    float lineSpacing = 1;
    std::vector<Sprite*> sprites;

    // What a reader sees, tags removed.
    std::string visibleText() const;
    // The lines laid out in a rectangle of this size (canvas units); kept until something
    // that shapes them changes.
    const TextLayout& Layout(Vector2 size, const TextMeasure& measure) const;
    // Its runs of text as a label in the world shows them: unwrapped lines placed by the
    // alignment around the object's origin, in font units with y up, colours tinted. Inline
    // sprites are left out.
    void PlaneRuns(const TextMeasure& measure, std::vector<TextRun>& out) const;
    // The size the text asks for: its widest line unwrapped, and its height at `width`; kept
    // like the layout.
    Vector2 PreferredSize(float width) const;
    const Sprite* FindSprite(const TextRun& run) const;

    void Draw(const UiElement& element, const TextMeasure& measure, std::vector<DrawCommand>& out) const override;

    template <class T>
    static void Describe(T& type);

private:
    struct Shape {
        std::string text;
        bool richText;
        TextStyle style;
        TextFrame frame;
        const TextMeasure* measure;
        bool operator==(const Shape&) const = default;
    };
    Shape ShapeFor(Vector2 size, const TextMeasure& measure) const;
    const TextLayout& LayoutFor(Shape shape) const;

    mutable std::optional<Shape> cachedShape_;
    mutable TextLayout cachedLayout_;
    mutable std::optional<Shape> preferredShape_;
    mutable Vector2 preferred_{0, 0};
};

} // namespace platform
