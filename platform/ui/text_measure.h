#pragma once

#include <memory>
#include <string_view>

namespace platform {

class World;

// Font metrics for laying out text, in the unit of `size` (any unit: metrics scale with it).
// The window backend installs its font's; headless worlds use an estimate.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // The advance of UTF-8 text on one line.
    virtual float Width(std::string_view text, float size, bool bold) const = 0;
    // From one line's top to the next.
    virtual float LineHeight(float size) const = 0;

    static const TextMeasure& Of(World& world);
    static void Install(World& world, std::shared_ptr<TextMeasure> measure);
};

// Every character half an em wide (bold a little wider), lines 1.2 em apart.
class EstimatedTextMeasure : public TextMeasure {
public:
    float Width(std::string_view text, float size, bool bold) const override;
    float LineHeight(float size) const override { return size * 1.2f; }
};

// Code points in UTF-8; a stray byte counts as one.
std::size_t CodePointCount(std::string_view text);
// Bytes in the code point that starts at `at`.
std::size_t CodePointLength(std::string_view text, std::size_t at);

} // namespace platform
