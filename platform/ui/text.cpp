/*
 * Turns a label's string into draw commands or plain text runs. ShapeFor collects the inputs of a
 * layout, LayoutFor parses and lays out only when they differ from the last ones, and Draw maps
 * the resulting runs to the screen. PreferredSize measures through a cache of its own, so asking
 * for a size does not evict the layout that Draw uses. The caches are mutable members written by
 * const methods, so concurrent calls on one label need outside locking.
 */
#include "platform/ui/text.h"

#include <cmath>

#include "platform/core/type_builder.h"
#include "platform/render/sprite.h"
#include "platform/ui/text_measure.h"
#include "platform/ui/ui_walk.h"

namespace platform {

std::string Text::visibleText() const {
    if (!richText) return text;
    return VisibleText(text);
}

// Whatever affects the layout must go in here, because comparing two shapes is the whole cache
// check. Colour belongs to it since the runs carry their colours; the sprites list does not, as
// Draw looks sprites up afterwards.
Text::Shape Text::ShapeFor(Vector2 size, const TextMeasure& measure) const {
    TextStyle style;
    style.color = color;
    style.size = fontSize;
    style.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldItalic;
    style.italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldItalic;
    return {text, richText, style, {size, alignment, wordWrap, lineSpacing}, &measure};
}

const TextLayout& Text::Layout(Vector2 size, const TextMeasure& measure) const { return LayoutFor(ShapeFor(size, measure)); }

// Only one layout is kept, and the result refers to it: a later call with another shape overwrites
// what an earlier caller still holds.
const TextLayout& Text::LayoutFor(Shape shape) const {
    if (cachedShape_ && *cachedShape_ == shape) return cachedLayout_;
    const auto spans = richText ? ParseRichText(text, shape.style) : PlainTextSpans(text, shape.style);
    cachedLayout_ = LayOutText(spans, shape.frame, *shape.measure);
    // Moved last, since the parsing and layout above still read from shape.
    cachedShape_ = std::move(shape);
    return cachedLayout_;
}

void Text::PlaneRuns(const TextMeasure& measure, std::vector<TextRun>& out) const {
    // A frame of no size puts the alignment's point of the text block on the origin.
    Shape shape = ShapeFor({0, 0}, measure);
    shape.frame.wrap = false;
    for (const TextRun& run : LayoutFor(std::move(shape)).runs) {
        if (run.kind != TextRun::Kind::Text) continue;
        TextRun drawn = run;
        drawn.style.color = ScreenColor(run.style.color, 1);
        if (drawn.style.color.a > 0) out.push_back(std::move(drawn));
    }
}

Vector2 Text::PreferredSize(float width) const {
    const TextMeasure& measure = TextMeasure::Of(world());
    // The height of 0 only affects where lines are placed, not the measured size.
    Shape shape = ShapeFor({width, 0}, measure);
    if (preferredShape_ && *preferredShape_ == shape) return preferred_;
    const auto spans = richText ? ParseRichText(text, shape.style) : PlainTextSpans(text, shape.style);
    TextFrame unwrapped = shape.frame;
    unwrapped.wrap = false;
    const Vector2 natural = LayOutText(spans, unwrapped, measure).size;
    // The width comes from the unwrapped text, whatever width was asked for; only the height
    // depends on it. Text 300 wide asked about at 100 still reports 300, with the height of its
    // wrapped lines.
    preferred_ = wordWrap ? Vector2(natural.x, LayOutText(spans, shape.frame, measure).size.y) : natural;
    preferredShape_ = std::move(shape);
    return preferred_;
}

const Sprite* Text::FindSprite(const TextRun& run) const {
    // An index takes precedence over a name. One past the end gives null, and a slot in the list
    // may itself be null, so callers must check.
    if (run.spriteIndex >= 0) {
        const auto index = static_cast<std::size_t>(run.spriteIndex);
        return index < sprites.size() ? sprites[index] : nullptr;
    }
    for (const Sprite* sprite : sprites) {
        if (sprite && sprite->name() == run.text) return sprite;
    }
    return nullptr;
}

void Text::Draw(const UiElement& element, const TextMeasure& measure, std::vector<DrawCommand>& out) const {
    const Rect local = element.placement.rect;
    const TextLayout& layout = Layout(local.size(), measure);
    const UiFrame& frame = element.placement.frame;
    for (const TextRun& run : layout.runs) {
        DrawCommand command;
        // Run boxes are relative to the corner of the label's rectangle, so that corner is added
        // before the change to screen space.
        command.rect = frame.ToScreen(Rect{local.x + run.box.x, local.y + run.box.y, run.box.width, run.box.height});
        command.clip = element.clip;
        command.source = &gameObject();
        if (run.kind == TextRun::Kind::Sprite) {
            command.kind = DrawKind::Image;
            command.sprite = FindSprite(run);
            // A missing sprite draws nothing, but the layout has already kept its space.
            if (!command.sprite) continue;
            const Vector4 uv = command.sprite->uv;
            command.uv = Rect::FromCorners({uv.x, uv.y}, {uv.z, uv.w});
            // White keeps the sprite's own colours; only the run's alpha carries over, so sprites
            // fade with the text.
            command.color = ScreenColor({1, 1, 1, run.style.color.a}, element.groups.alpha);
        } else {
            command.kind = DrawKind::Text;
            command.text = run.text;
            // A mirrored element has a negative scale, which must not yield a negative font size.
            command.fontSize = run.style.size * std::abs(frame.scale.y);
            command.bold = run.style.bold;
            command.italic = run.style.italic;
            command.underline = run.style.underline;
            command.strikethrough = run.style.strikethrough;
            command.monospace = run.style.monospace * std::abs(frame.scale.x);
            command.color = ScreenColor(run.style.color, element.groups.alpha);
        }
        // Runs that are fully transparent or wholly outside the clip produce no command.
        if (command.color.a <= 0 || command.rect.Intersect(command.clip).empty()) continue;
        out.push_back(std::move(command));
    }
}

template <class T>
void Text::Describe(T& type) {
    type.template Base<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("fontStyle", &Text::fontStyle)
        .Field("alignment", &Text::alignment)
        .Field("richText", &Text::richText)
        .Field("wordWrap", &Text::wordWrap)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("sprites", &Text::sprites);
}

BRIM_REGISTER_TYPE(Text);

} // namespace platform
