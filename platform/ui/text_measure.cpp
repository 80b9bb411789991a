/*
 * Picks the text measure a world lays out with, falling back to a rough estimate when none is
 * installed. The estimate counts UTF-8 code points, not bytes, so a two-byte letter is not
 * measured double.
 */
#include "platform/ui/text_measure.h"

#include "platform/core/world.h"

namespace platform {

const TextMeasure& TextMeasure::Of(World& world) {
    static const EstimatedTextMeasure estimate;
    const TextMeasure* installed = world.service<TextMeasure>();
    return installed ? *installed : estimate;
}

void TextMeasure::Install(World& world, std::shared_ptr<TextMeasure> measure) { world.AddService<TextMeasure>(std::move(measure)); }

// "abcd" at size 20 is 4 * 20 * 0.5 = 40 wide, or 44 in bold.
float EstimatedTextMeasure::Width(std::string_view text, float size, bool bold) const {
    return static_cast<float>(CodePointCount(text)) * size * (bold ? 0.55f : 0.5f);
}

std::size_t CodePointLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    if (lead >= 0xF0) length = 4;
    else if (lead >= 0xE0) length = 3;
    else if (lead >= 0xC0) length = 2;
    // A sequence cut short or broken counts as one byte, so a caller stepping by the result never
    // passes the end: 0xC3 alone gives 1, 0xC3 0xA9 gives 2.
    for (std::size_t i = 1; i < length; ++i) {
        if (at + i >= text.size() || (static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 1;
    }
    return length;
}

std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += CodePointLength(text, i)) ++count;
    return count;
}

} // namespace platform
