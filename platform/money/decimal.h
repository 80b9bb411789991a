#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

class UInt192;

// Money: a 96-bit unsigned integer with a power-of-ten scale (0 to 28) and a sign.
// The scale is part of the value's identity for text and saving (12.5 and 12.50 are
// written differently) but not for comparison (they are equal).
//
// Zero is never negative: every operation, parse and construction gives +0, so "-0.00"
// is never written.
//
// Results take the scales the class library's decimal gives: a sum the larger scale, a
// product the sum of the scales, an exact quotient the smallest scale not below the
// difference of the scales, each rounded half to even where 28 decimals or 96 bits do not
// hold it; a rounded quotient keeps no trailing zeros.
//
// Operators throw std::overflow_error when a result does not fit (never wrap) and
// operator/ throws std::domain_error on a zero divisor; the Try* forms return nullopt.
class Decimal {
 public:
  static constexpr int kMaxScale = 28;

  constexpr Decimal() = default;

  // Implicit, as integers mix freely with money in the game's arithmetic.
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  constexpr Decimal(T value) {
    std::uint64_t magnitude = static_cast<std::uint64_t>(value);
    if constexpr (std::is_signed_v<T>) {
      if (value < 0) {
        negative_ = true;
        magnitude = std::uint64_t{0} - magnitude;
      }
    }
    lo_ = static_cast<std::uint32_t>(magnitude);
    mid_ = static_cast<std::uint32_t>(magnitude >> 32);
  }

  static constexpr Decimal MaxValue() { return Decimal(~0u, ~0u, ~0u, 0, false); }
  static constexpr Decimal MinValue() { return Decimal(~0u, ~0u, ~0u, 0, true); }

  // Raw parts for serializers: magnitude = hi * 2^64 + mid * 2^32 + lo.
  std::uint32_t lo() const { return lo_; }
  std::uint32_t mid() const { return mid_; }
  std::uint32_t hi() const { return hi_; }
  int scale() const { return scale_; }
  bool negative() const { return negative_; }
  // nullopt when scale is outside 0..28. A negative zero becomes +0.
  static std::optional<Decimal> FromParts(std::uint32_t lo, std::uint32_t mid, std::uint32_t hi,
                                          int scale, bool negative);

  bool IsZero() const { return lo_ == 0 && mid_ == 0 && hi_ == 0; }

  // Keeps 7 significant digits (15 for double), rounded half to even, without trailing
  // zeros: 0.1f gives 0.1, 1234.5678f gives 1234.568. Magnitudes below 1e-28 give 0.
  // NaN, infinities and magnitudes beyond MaxValue throw std::overflow_error.
  static Decimal FromFloat(float value);
  static Decimal FromDouble(double value);
  static std::optional<Decimal> TryFromFloat(float value);
  static std::optional<Decimal> TryFromDouble(double value);

  // The nearest float or double to the exact value.
  float ToFloat() const;
  double ToDouble() const;

  // Drop the fraction (toward zero); To* throw std::overflow_error when out of range.
  static Decimal Truncate(const Decimal& value);
  std::int32_t ToInt32() const;
  std::int64_t ToInt64() const;

  // Invariant text with exactly scale() fraction digits: "12.50", "-0.005", "0".
  std::string ToString() const;
  // Reads the same notation: an optional '-', digits, optionally '.' and digits (".5" and
  // "5." are accepted). nullopt on anything else, on a scale above 28 or on a value that
  // does not fit exactly; never rounds.
  static std::optional<Decimal> Parse(std::string_view text);
  // Reads a number as the class library's invariant parse of the "number" style does: white
  // space (blank, tab to carriage return) around it, one sign before or after it ("-5", "5-",
  // "+5"), "," between integer digits, a "." point, NUL characters at the very end. Digits
  // past scale 28 or the 96-bit integer are rounded half to even, keeping the scale the text
  // shows where they fit. nullopt on anything else or on an integer part that does not fit.
  static std::optional<Decimal> ParseNumber(std::string_view text);

  static std::optional<Decimal> TryAdd(const Decimal& a, const Decimal& b);
  static std::optional<Decimal> TrySubtract(const Decimal& a, const Decimal& b);
  static std::optional<Decimal> TryMultiply(const Decimal& a, const Decimal& b);
  static std::optional<Decimal> TryDivide(const Decimal& a, const Decimal& b);

  friend Decimal operator+(const Decimal& a, const Decimal& b);
  friend Decimal operator-(const Decimal& a, const Decimal& b);
  friend Decimal operator*(const Decimal& a, const Decimal& b);
  friend Decimal operator/(const Decimal& a, const Decimal& b);
  Decimal operator-() const;
  Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
  Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
  Decimal& operator*=(const Decimal& other) { return *this = *this * other; }
  Decimal& operator/=(const Decimal& other) { return *this = *this / other; }

  // By value: 12.5 == 12.50.
  friend bool operator==(const Decimal& a, const Decimal& b);
  friend std::weak_ordering operator<=>(const Decimal& a, const Decimal& b);

 private:
  using U128 = unsigned __int128;

  constexpr Decimal(std::uint32_t lo, std::uint32_t mid, std::uint32_t hi, int scale, bool negative)
      : lo_(lo), mid_(mid), hi_(hi), scale_(static_cast<std::uint8_t>(scale)), negative_(negative) {}
  // Requires magnitude < 2^96 and scale 0..28.
  static Decimal FromMagnitude(U128 magnitude, int scale, bool negative);
  U128 Magnitude() const;
  // Rounds an exact intermediate result half to even until it fits; nullopt on overflow.
  static std::optional<Decimal> Normalize(UInt192 magnitude, int scale, bool negative);
  static std::optional<Decimal> FromRoundedDigits(std::string_view digits, int exponent, bool negative);
  Decimal WithoutTrailingZeros() const;

  std::uint32_t lo_ = 0;
  std::uint32_t mid_ = 0;
  std::uint32_t hi_ = 0;
  std::uint8_t scale_ = 0;
  bool negative_ = false;
};

}  // namespace platform
