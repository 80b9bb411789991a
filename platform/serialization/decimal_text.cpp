/*
 * Brings number text into one notation by a round trip through Decimal, then counts the scale from
 * that text.
 */
#include "platform/serialization/decimal_text.h"

#include "platform/money/decimal.h"

namespace platform::nrbf {

std::optional<DecimalText> DecimalText::Parse(std::string_view text) {
    const auto value = Decimal::ParseNumber(text);
    if (!value) return std::nullopt;
    return DecimalText(value->ToString());
}

int DecimalText::scale() const {
    const auto point = text_.find('.');
    // For "12.50" the point is at index 2 of 5 characters, so 5 - 2 - 1 gives 2.
    return point == std::string::npos ? 0 : static_cast<int>(text_.size() - point - 1);
}

} // namespace platform::nrbf
