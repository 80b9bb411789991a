#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::nrbf {

// A decimal as the stream carries it: the number in invariant notation, an optional minus, the
// integer digits and, for a scale above 0, a point and exactly that many digits. The text keeps
// the scale ("12.50" stays "12.50"); the money type converts.
class DecimalText {
public:
    DecimalText() = default;

    // Reads what the class library's invariant decimal parse reads (Decimal::ParseNumber:
    // " +1,012.50 " is 1012.50, 29 or more decimals are rounded) and keeps it in the notation
    // above. None when that parse refuses the text.
    static std::optional<DecimalText> Parse(std::string_view text);

    const std::string& text() const { return text_; }
    int scale() const;

    bool operator==(const DecimalText&) const = default;

private:
    explicit DecimalText(std::string_view text) : text_(text) {}

    std::string text_ = "0";
};

} // namespace platform::nrbf
