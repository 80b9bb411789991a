#include "platform/serialization/decimal_text.h"

#include <algorithm>

namespace platform::nrbf {
namespace {

constexpr std::size_t kMaxScale = 28;
// Longer texts only add leading zeros; refusing them keeps parsing cheap on hostile input.
constexpr std::size_t kMaxLength = 64;
// 2^96 - 1, the largest magnitude of a decimal's integer.
constexpr std::string_view kMaxMagnitude = "79228162514264337593543950335";

bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool FitsMagnitude(std::string_view integer, std::string_view fraction) {
    std::string digits{integer};
    digits.append(fraction);
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos) return true;
    const std::string_view significant = std::string_view(digits).substr(first);
    if (significant.size() != kMaxMagnitude.size()) return significant.size() < kMaxMagnitude.size();
    return significant <= kMaxMagnitude;
}

} // namespace

std::optional<DecimalText> DecimalText::Parse(std::string_view text) {
    if (text.empty() || text.size() > kMaxLength) return std::nullopt;
    std::string_view number = text;
    if (number.front() == '-') number.remove_prefix(1);
    const auto point = number.find('.');
    const std::string_view integer = number.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : number.substr(point + 1);
    if (integer.empty() || !AllDigits(integer) || !AllDigits(fraction)) return std::nullopt;
    if (point != std::string_view::npos && (fraction.empty() || fraction.size() > kMaxScale)) return std::nullopt;
    if (!FitsMagnitude(integer, fraction)) return std::nullopt;
    return DecimalText(text);
}

int DecimalText::scale() const {
    const auto point = text_.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(text_.size() - point - 1);
}

} // namespace platform::nrbf
