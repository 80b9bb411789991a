/*
 * Turns one value into text by first parsing the format into a Spec, then picking a path by the
 * value's type. Fixed layouts (N, F and the zero pattern) reduce every number to the same decimal
 * Digits form, so rounding works on characters and not on binary fractions. The general layout
 * uses that form for floats only, while integers and decimals go straight from their own text. The
 * culture supplies separators and the minus sign at the last step. Nothing is stored between
 * calls.
 */
#include "platform/text/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace platform {
namespace {

// value = 0.digits x 10^pointPosition; no leading zero digit, empty for zero.
struct Digits {
  bool negative = false;
  std::string digits;
  // Can lie outside the digits: 0.05 is "5" with -1, and 1000 is "1" with 4.
  int pointPosition = 0;
};

// Restores the Digits invariant. Each leading zero removed moves the point left by one, while
// trailing zeros go without a change because the position counts from the front.
Digits Trimmed(Digits number) {
  const std::size_t first = number.digits.find_first_not_of('0');
  // Zero gives a fresh Digits, which also drops the sign, so -0.0f ends up as plain "0".
  if (first == std::string::npos) return Digits{};
  number.digits.erase(0, first);
  number.pointPosition -= static_cast<int>(first);
  number.digits.erase(number.digits.find_last_not_of('0') + 1);
  return number;
}

Digits DigitsOf(const Decimal& value) {
  std::string text = value.ToString();
  std::erase(text, '-');
  std::erase(text, '.');
  // With sign and point gone, the scale tells how many digits were fractional: "0.05" becomes
  // "005", 3 - 2 = 1 integer digit, and trimming two zeros then gives "5" at -1.
  const int integerDigits = static_cast<int>(text.size()) - value.scale();
  return Trimmed({value.negative(), std::move(text), integerDigits});
}

Digits DigitsOf(std::uint64_t magnitude, bool negative) {
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
  return Trimmed({negative, std::string(buffer, end), static_cast<int>(end - buffer)});
}

// Negates in unsigned arithmetic, because the lowest int64_t has no positive counterpart and
// negating it as signed would overflow.
std::uint64_t MagnitudeOf(std::int64_t value) {
  const auto bits = static_cast<std::uint64_t>(value);
  return value < 0 ? std::uint64_t{0} - bits : bits;
}

// The shortest digits that read back as the same float (or double).
template <class Binary>
Digits ShortestDigitsOf(Binary value) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                 std::chars_format::scientific)
                       .ptr;
  const std::string_view text(buffer, end);
  const std::size_t e = text.find('e');
  int exponent = 0;
  // from_chars accepts a minus but no plus, so a '+' has to be stepped over first.
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), end, exponent);
  // Scientific text has one digit before its point, so the position is one more than the exponent:
  // 1234.5 is "1.2345e+03", giving "12345" at 4.
  Digits number{std::signbit(value), std::string(), exponent + 1};
  for (char c : text.substr(0, e)) {
    if (c != '.') number.digits += c;
  }
  return Trimmed(std::move(number));
}

struct FixedText {
  bool negative = false;
  std::string integer;
  std::string fraction;
};

// Rounds half away from zero to `decimals` places.
FixedText RoundFixed(const Digits& number, int decimals) {
  // At least one integer place is kept, so that values below 1 still get their "0" before the
  // separator.
  const int integerPlaces = std::max(number.pointPosition, 1);
  const int size = static_cast<int>(number.digits.size());
  std::string kept(static_cast<std::size_t>(integerPlaces + decimals), '0');
  for (int k = 0; k < static_cast<int>(kept.size()); ++k) {
    // Maps a place in `kept` to a digit of the number; places outside the digits keep their '0',
    // which pads both ends.
    const int index = number.pointPosition - integerPlaces + k;
    if (index >= 0 && index < size) kept[k] = number.digits[index];
  }
  const int firstDropped = number.pointPosition + decimals;
  // Only the first dropped digit decides. For 0.05 at one decimal the index is -1 + 1 = 0, the
  // '5', so it rounds to 0.1. A negative index, as for 0.0004 at two decimals, means the dropped
  // digit is a zero.
  if (firstDropped >= 0 && firstDropped < size && number.digits[firstDropped] >= '5') {
    int k = static_cast<int>(kept.size()) - 1;
    for (; k >= 0 && kept[k] == '9'; --k) kept[k] = '0';
    if (k >= 0) {
      ++kept[k];
    } else {
      // The carry ran through every place: 999.995 at two decimals keeps "99999", which turns to
      // "00000" and then "100000", split below into "1000" and "00".
      kept.insert(kept.begin(), '1');
    }
  }
  FixedText text;
  // The sign is decided after rounding, since only then is it known whether anything but zeros is
  // left.
  text.negative = number.negative && kept.find_first_not_of('0') != std::string::npos;
  text.fraction = kept.substr(kept.size() - decimals);
  text.integer = kept.substr(0, kept.size() - decimals);
  // For all zeros the search yields npos, and the minimum then leaves one '0' standing.
  text.integer.erase(0, std::min(text.integer.find_first_not_of('0'), text.integer.size() - 1));
  return text;
}

std::string Grouped(const std::string& integer, const Culture& culture) {
  if (culture.groupSize <= 0) return integer;
  std::string out;
  const int size = static_cast<int>(integer.size());
  for (int i = 0; i < size; ++i) {
    // Groups are counted from the right: with 7 digits and groups of 3, separators go in before
    // indexes 1 and 4, where 6 and 3 digits remain.
    if (i > 0 && (size - i) % culture.groupSize == 0) out += culture.groupSeparator;
    out += integer[i];
  }
  return out;
}

struct Spec {
  char kind = 'G';  // G, N, F, D, or '0' for a pattern of zeros
  int digits = -1;  // -1 when not given
};

Spec ParseSpec(std::string_view format) {
  if (format.empty()) return {};
  // Must come before the letter parsing, which would refuse '0' as a kind. The count of zeros
  // becomes the minimum width.
  if (format.find_first_not_of('0') == std::string_view::npos) {
    return {'0', static_cast<int>(format.size())};
  }
  Spec spec;
  spec.kind = static_cast<char>(format.front() & ~0x20);  // ASCII upper case
  const std::string_view digits = format.substr(1);
  if (!digits.empty()) {
    // The whole rest must be a number of at most two characters, so 99 is the largest count. The
    // sign check is needed because from_chars would read "-1" as a number.
    const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), spec.digits);
    if (parsed.ec != std::errc() || parsed.ptr != digits.data() + digits.size() ||
        digits.size() > 2 || digits.front() == '+' || digits.front() == '-') {
      throw std::invalid_argument("bad number format: " + std::string(format));
    }
  }
  const bool known = spec.kind == 'N' || spec.kind == 'F' || spec.kind == 'D' ||
                     (spec.kind == 'G' && spec.digits < 0);
  if (!known) throw std::invalid_argument("unsupported number format: " + std::string(format));
  return spec;
}

std::string Signed(bool negative, std::string text, const Culture& culture) {
  return negative ? culture.negativeSign + text : text;
}

std::string FormatFixed(const Digits& number, const Spec& spec, const Culture& culture) {
  if (spec.kind == '0') {
    FixedText text = RoundFixed(number, 0);
    if (static_cast<int>(text.integer.size()) < spec.digits) {
      // Zeros go in before the sign is added, so the width counts digits only.
      text.integer.insert(0, spec.digits - text.integer.size(), '0');
    }
    return Signed(text.negative, text.integer, culture);
  }
  const FixedText text = RoundFixed(number, spec.digits < 0 ? 2 : spec.digits);
  std::string out = spec.kind == 'N' ? Grouped(text.integer, culture) : text.integer;
  if (!text.fraction.empty()) out += culture.decimalSeparator + text.fraction;
  return Signed(text.negative, std::move(out), culture);
}

std::string FormatInteger(std::uint64_t magnitude, bool negative, const Spec& spec,
                          const Culture& culture) {
  if (spec.kind != 'G' && spec.kind != 'D') {
    return FormatFixed(DigitsOf(magnitude, negative), spec, culture);
  }
  std::string digits = std::to_string(magnitude);
  // An omitted count is -1, which no length is below, so nothing is padded.
  if (static_cast<int>(digits.size()) < spec.digits) {
    digits.insert(0, spec.digits - digits.size(), '0');
  }
  return Signed(negative && magnitude != 0, std::move(digits), culture);
}

// Layout of the general format: plain digits, or scientific ("1E+07") when the exponent
// reaches the type's precision (7 digits for float, 15 for double) or falls below -5.
std::string FormatGeneral(const Digits& number, int precision, const Culture& culture) {
  if (number.digits.empty()) return "0";
  const std::string& digits = number.digits;
  const int size = static_cast<int>(digits.size());
  const int point = number.pointPosition;
  std::string out;
  // The point is one more than the exponent. For a float, 1e7 has point 8, above 7, and turns
  // scientific, but 16777216 has 8 digits of its own and stays plain. At the low end 0.0001 has
  // point -3 and stays plain, while 0.00001 has -4 and becomes "1E-05".
  if (point > std::max(size, precision) || point < -3) {
    out = digits.substr(0, 1);
    if (size > 1) out += culture.decimalSeparator + digits.substr(1);
    const int exponent = point - 1;
    const std::string magnitude = std::to_string(std::abs(exponent));
    out += "E";
    // A negative exponent takes the culture's sign, but the plus is fixed.
    out += exponent < 0 ? culture.negativeSign : std::string("+");
    out += (magnitude.size() < 2 ? "0" : "") + magnitude;
  } else if (point <= 0) {
    out = "0" + culture.decimalSeparator + std::string(-point, '0') + digits;
  } else if (point >= size) {
    out = digits + std::string(point - size, '0');
  } else {
    out = digits.substr(0, point) + culture.decimalSeparator + digits.substr(point);
  }
  return Signed(number.negative, std::move(out), culture);
}

template <class Binary>
std::string FormatBinary(Binary value, int precision, const Spec& spec, const Culture& culture) {
  // NaN and infinity have no digits or exponent to parse, so they must return before
  // ShortestDigitsOf is reached.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return Signed(value < 0, "Infinity", culture);
  if (spec.kind == 'D') throw std::invalid_argument("D format needs an integer");
  const Digits digits = ShortestDigitsOf(value);
  return spec.kind == 'G' ? FormatGeneral(digits, precision, culture)
                          : FormatFixed(digits, spec, culture);
}

std::string FormatDecimal(const Decimal& value, const Spec& spec, const Culture& culture) {
  if (spec.kind == 'D') throw std::invalid_argument("D format needs an integer");
  if (spec.kind != 'G') return FormatFixed(DigitsOf(value), spec, culture);
  std::string out;
  // Works on the decimal's own text rather than on Digits, whose trimming would lose the trailing
  // zero of "12.50".
  for (char c : value.ToString()) {
    if (c == '-') {
      out += culture.negativeSign;
    } else if (c == '.') {
      out += culture.decimalSeparator;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string FormatValue(const FormatArg& value, std::string_view format, const Culture& culture) {
  // Parsed before the type is looked at, so a bad format throws even for a bool or a text, which
  // otherwise ignore the format.
  const Spec spec = ParseSpec(format);
  const FormatArg::Value& v = value.value();
  if (const auto* i = std::get_if<std::int64_t>(&v)) {
    return FormatInteger(MagnitudeOf(*i), *i < 0, spec, culture);
  }
  if (const auto* u = std::get_if<std::uint64_t>(&v)) return FormatInteger(*u, false, spec, culture);
  if (const auto* f = std::get_if<float>(&v)) return FormatBinary(*f, 7, spec, culture);
  if (const auto* d = std::get_if<double>(&v)) return FormatBinary(*d, 15, spec, culture);
  if (const auto* m = std::get_if<Decimal>(&v)) return FormatDecimal(*m, spec, culture);
  if (const auto* b = std::get_if<bool>(&v)) return *b ? "True" : "False";
  return std::string(std::get<std::string_view>(v));
}

}  // namespace platform
