#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::nrbf {

// A decimal as the stream carries it: the number in invariant notation, an optional minus, the
// integer digits and, for a scale above 0, a point and exactly that many digits. The text is kept
// as it is so that the scale survives ("12.50" stays "12.50"); the money type converts.
class DecimalText {
public:
    DecimalText() = default;

    // None unless the text is that notation with a scale of at most 28 and a magnitude that
    // fits the 96-bit integer of a decimal.
    static std::optional<DecimalText> Parse(std::string_view text);

    const std::string& text() const { return text_; }
    int scale() const;

    bool operator==(const DecimalText&) const = default;

private:
    explicit DecimalText(std::string_view text) : text_(text) {}

    std::string text_ = "0";
};

} // namespace platform::nrbf
