/*
 * Converts Decimal to and from binary floating point and text. A float or double is first printed
 * to a fixed number of significant digits, and those digits with their power of ten then become a
 * magnitude and a scale. The way back goes through ToString, so text is the common middle step in
 * both directions. The Try forms report failure as nullopt, and FromFloat and FromDouble turn that
 * into an exception. Parse builds its magnitude directly and refuses input it would have to round.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "platform/money/decimal.h"
#include "platform/money/uint192.h"

namespace platform {
namespace {

using U128 = unsigned __int128;
constexpr U128 kMagnitudeLimit = U128{1} << 96;
constexpr int kMaxDigits = 29;  // 2^96 has 29 digits

// Digits and exponent of the binary value rounded (half to even, on its exact value) to
// `significant` digits, or to 28 decimals when that many digits would need a larger scale.
struct RoundedDigits {
  std::string digits;
  int exponent;  // value = digits * 10^exponent
};

// For 1234.5678 and 7 digits the text is "1.234568e+03", which gives digits "1234568" and exponent
// 3 - 6 = -3. The magnitude must be finite and not negative, since only digits and the point are
// expected before the 'e'.
RoundedDigits RoundBinary(double magnitude, int significant) {
  char buffer[64];
  const auto scientific = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                        std::chars_format::scientific, significant - 1);
  const std::string_view text(buffer, scientific.ptr);
  const std::size_t e = text.find('e');
  int decimalExponent = 0;
  // std::from_chars accepts a leading '-' but not a '+', so a '+' is stepped over.
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                  decimalExponent);
  RoundedDigits result{std::string(), decimalExponent - (significant - 1)};
  for (char c : text.substr(0, e)) {
    if (c != '.') result.digits += c;
  }
  if (-result.exponent <= Decimal::kMaxScale) return result;

  // Formats the binary value again instead of shortening the digits above, so that it is rounded
  // only once. 1.5e-25 at 7 digits would need scale 31 and comes here.
  const auto fixed = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                   std::chars_format::fixed, Decimal::kMaxScale);
  result.digits.clear();
  for (char c : std::string_view(buffer, fixed.ptr)) {
    if (c != '.') result.digits += c;
  }
  result.exponent = -Decimal::kMaxScale;
  return result;
}

}  // namespace

std::optional<Decimal> Decimal::FromRoundedDigits(std::string_view digits, int exponent,
                                                  bool negative) {
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  // Only fraction zeros go: 100 arrives as "1000000" with exponent -4 and stops at "100" with
  // exponent 0.
  while (exponent < 0 && digits.size() > 1 && digits.back() == '0') {
    digits.remove_suffix(1);
    ++exponent;
  }
  if (digits == "0") return Decimal();
  // Bounds the size before scaling up: 1e29 as a float has 7 digits and exponent 23, which makes
  // 30 and is refused. Some 29-digit values still exceed 96 bits, so the check after scaling is
  // needed too.
  if (static_cast<int>(digits.size()) + std::max(exponent, 0) > kMaxDigits) return std::nullopt;
  U128 magnitude = 0;
  for (char c : digits) magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
  const UInt192 scaled = UInt192(magnitude).TimesPowerOfTen(std::max(exponent, 0));
  if (!scaled.FitsIn96Bits()) return std::nullopt;
  return FromMagnitude(scaled.Low128(), std::max(-exponent, 0), negative);
}

std::optional<Decimal> Decimal::TryFromFloat(float value) {
  if (!std::isfinite(value)) return std::nullopt;
  const RoundedDigits rounded = RoundBinary(std::fabs(static_cast<double>(value)), 7);
  return FromRoundedDigits(rounded.digits, rounded.exponent, std::signbit(value));
}

std::optional<Decimal> Decimal::TryFromDouble(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  const RoundedDigits rounded = RoundBinary(std::fabs(value), 15);
  return FromRoundedDigits(rounded.digits, rounded.exponent, std::signbit(value));
}

Decimal Decimal::FromFloat(float value) {
  const auto result = TryFromFloat(value);
  if (!result) throw std::overflow_error("float is not representable as decimal");
  return *result;
}

Decimal Decimal::FromDouble(double value) {
  const auto result = TryFromDouble(value);
  if (!result) throw std::overflow_error("double is not representable as decimal");
  return *result;
}

float Decimal::ToFloat() const {
  const std::string text = ToString();
  float value = 0;
  // The text is exact, so the only rounding is the one std::from_chars does, to the nearest float.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

double Decimal::ToDouble() const {
  const std::string text = ToString();
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::string Decimal::ToString() const {
  std::string digits;
  for (U128 rest = Magnitude(); rest != 0; rest /= 10) {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(rest % 10)));
  }
  // Leaves at least one digit before the point: magnitude 5 at scale 3 becomes "0005", then
  // "0.005". Zero yields no digits in the loop and gets them all here.
  if (digits.size() < static_cast<std::size_t>(scale_) + 1) {
    digits.insert(0, scale_ + 1 - digits.size(), '0');
  }
  if (scale_ > 0) digits.insert(digits.size() - scale_, 1, '.');
  return negative_ ? "-" + digits : digits;
}

std::optional<Decimal> Decimal::Parse(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  U128 magnitude = 0;
  int scale = 0;
  bool seenPoint = false;
  bool seenDigit = false;
  for (char c : text) {
    if (c == '.' && !seenPoint) {
      seenPoint = true;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    seenDigit = true;
    magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
    // Checked after each digit, so the magnitude stays below 2^96 and the next multiplication by
    // 10 cannot overflow 128 bits. Leading zeros cost nothing.
    if (magnitude >= kMagnitudeLimit) return std::nullopt;
    if (seenPoint && ++scale > kMaxScale) return std::nullopt;
  }
  // Refuses "", "-" and ".", which pass the loop without a digit.
  if (!seenDigit) return std::nullopt;
  return FromMagnitude(magnitude, scale, negative);
}

}  // namespace platform
