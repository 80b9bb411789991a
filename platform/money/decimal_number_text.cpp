/*
 * Turns number text into a Decimal in two passes. Scan checks the layout and reduces the text to a
 * sign, the digits from the first non-zero one on, and a count of fraction digits. ParseNumber
 * then picks a scale, builds the magnitude from those digits and rounds off the rest, half to
 * even. Malformed or too large text gives an empty optional.
 */
#include <algorithm>
#include <string>

#include "platform/money/decimal.h"

namespace platform {
namespace {

using U128 = unsigned __int128;
constexpr U128 kMagnitudeLimit = U128{1} << 96;
constexpr int kMaxDigits = 29;  // 2^96 has 29 digits

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSign(char c) { return c == '+' || c == '-'; }

struct ScannedNumber {
  bool negative = false;
  std::string digits;      // from the first non-zero digit on
  int fractionDigits = 0;  // every digit after the point, leading zeros too
};

std::optional<ScannedNumber> Scan(std::string_view text) {
  std::size_t i = 0;
  // Past the end this yields '\0', which is no blank, sign, digit, point or comma, so the loops
  // that read through it stop there.
  const auto at = [&](std::size_t k) { return k < text.size() ? text[k] : '\0'; };
  while (IsWhite(at(i))) ++i;
  ScannedNumber number;
  bool signSeen = IsSign(at(i));
  if (signSeen) number.negative = text[i++] == '-';

  bool digitSeen = false;
  bool pointSeen = false;
  // Commas are skipped anywhere between the first digit and the point: "1,234.5" and "12,34" pass,
  // ",5" and "1.2,3" do not.
  for (;; ++i) {
    const char c = at(i);
    if (IsDigit(c)) {
      digitSeen = true;
      if (pointSeen) ++number.fractionDigits;
      // Leading zeros are dropped here but still count as fraction digits: "0.050" gives digits
      // "50" and fractionDigits 3.
      if (c != '0' || !number.digits.empty()) number.digits += c;
    } else if (c == '.' && !pointSeen) {
      pointSeen = true;
    } else if (!(c == ',' && digitSeen && !pointSeen)) {
      break;
    }
  }
  if (!digitSeen) return std::nullopt;

  // A sign may follow the number if none came before it: "12-" reads as -12, while "-12-" is
  // refused.
  for (;; ++i) {
    const char c = at(i);
    if (IsSign(c) && !signSeen) {
      signSeen = true;
      number.negative = c == '-';
    } else if (!IsWhite(c)) {
      break;
    }
  }
  while (i < text.size() && text[i] == '\0') ++i;
  if (i != text.size()) return std::nullopt;
  return number;
}

}  // namespace

std::optional<Decimal> Decimal::ParseNumber(std::string_view text) {
  const auto number = Scan(text);
  if (!number) return std::nullopt;
  const std::string& digits = number->digits;
  const int size = static_cast<int>(digits.size());
  // Negative when zeros follow the point: "0.005" has one digit and three fraction digits, which
  // gives -2.
  const int integerDigits = size - number->fractionDigits;
  if (integerDigits > kMaxDigits) return std::nullopt;

  // The largest scale the text allows whose rounded magnitude fits; at most two tries.
  for (int scale = std::min({number->fractionDigits, kMaxScale, kMaxDigits - integerDigits});
       scale >= 0; --scale) {
    const int kept = integerDigits + scale;
    U128 magnitude = 0;
    for (int k = 0; k < kept; ++k) magnitude = magnitude * 10 + static_cast<unsigned>(digits[k] - '0');
    // A negative kept means that the first dropped digit is itself a leading zero, so the
    // magnitude stays 0 without rounding.
    if (kept >= 0 && kept < size) {
      const char first = digits[kept];
      const bool restNonZero =
          digits.find_first_not_of('0', static_cast<std::size_t>(kept) + 1) != std::string::npos;
      if (first > '5' || (first == '5' && (restNonZero || (magnitude & 1) != 0))) ++magnitude;
    }
    // Each try rounds the original digits afresh, so nothing is rounded twice. A 9 with 28 nines
    // after the point is too big at scale 28; at scale 27 it rounds up to 10^28, which fits.
    if (magnitude < kMagnitudeLimit) return FromMagnitude(magnitude, scale, number->negative);
  }
  return std::nullopt;
}

}  // namespace platform
