#include "platform/money/decimal.h"

#include <algorithm>
#include <stdexcept>

#include "platform/money/uint192.h"

namespace platform {
namespace {

using U128 = unsigned __int128;
constexpr U128 kMagnitudeLimit = U128{1} << 96;
constexpr U128 kNarrowMagnitude = 0xFFFF'FFFFu;

Decimal OrOverflow(const std::optional<Decimal>& result, const char* operation) {
  if (!result) throw std::overflow_error(std::string("decimal overflow in ") + operation);
  return *result;
}

}  // namespace

Decimal Decimal::FromMagnitude(U128 magnitude, int scale, bool negative) {
  return Decimal(static_cast<std::uint32_t>(magnitude), static_cast<std::uint32_t>(magnitude >> 32),
                 static_cast<std::uint32_t>(magnitude >> 64), scale, negative && magnitude != 0);
}

Decimal::U128 Decimal::Magnitude() const {
  return (static_cast<U128>(hi_) << 64) | (static_cast<U128>(mid_) << 32) | lo_;
}

std::optional<Decimal> Decimal::FromParts(std::uint32_t lo, std::uint32_t mid, std::uint32_t hi,
                                          int scale, bool negative) {
  if (scale < 0 || scale > kMaxScale) return std::nullopt;
  return Decimal(lo, mid, hi, scale, negative && (lo | mid | hi) != 0);
}

std::optional<Decimal> Decimal::Normalize(UInt192 magnitude, int scale, bool negative) {
  // Drop digits one at a time, remembering the last one and whether any before it was
  // non-zero, so that a single rounding step sees the exact discarded fraction.
  std::uint32_t lastDropped = 0;
  bool droppedBelowLast = false;
  for (;;) {
    while (scale > kMaxScale || !magnitude.FitsIn96Bits()) {
      if (scale == 0) return std::nullopt;
      droppedBelowLast = droppedBelowLast || lastDropped != 0;
      lastDropped = magnitude.DivideBy(10);
      --scale;
    }
    const bool roundUp =
        lastDropped > 5 || (lastDropped == 5 && (droppedBelowLast || magnitude.IsOdd()));
    if (!roundUp) break;
    magnitude = magnitude + UInt192(1);
    lastDropped = 0;
    droppedBelowLast = false;
    // Rounding up can carry into bit 96; then one more digit goes (2^96 ends in 6, so
    // this second rounding cannot land on a tie).
    if (magnitude.FitsIn96Bits()) break;
  }
  return FromMagnitude(magnitude.Low128(), scale, negative);
}

namespace {

struct Aligned {
  UInt192 a;
  UInt192 b;
  int scale;
};

Aligned AlignScales(U128 a, int scaleA, U128 b, int scaleB) {
  const int scale = std::max(scaleA, scaleB);
  return {UInt192(a).TimesPowerOfTen(scale - scaleA), UInt192(b).TimesPowerOfTen(scale - scaleB),
          scale};
}

}  // namespace

std::optional<Decimal> Decimal::TryAdd(const Decimal& a, const Decimal& b) {
  const Aligned x = AlignScales(a.Magnitude(), a.scale_, b.Magnitude(), b.scale_);
  if (a.negative_ == b.negative_) return Normalize(x.a + x.b, x.scale, a.negative_);
  if (x.a >= x.b) return Normalize(x.a - x.b, x.scale, a.negative_);
  return Normalize(x.b - x.a, x.scale, b.negative_);
}

std::optional<Decimal> Decimal::TrySubtract(const Decimal& a, const Decimal& b) {
  return TryAdd(a, -b);
}

std::optional<Decimal> Decimal::TryMultiply(const Decimal& a, const Decimal& b) {
  const U128 x = a.Magnitude();
  const U128 y = b.Magnitude();
  const int scale = a.scale_ + b.scale_;
  // The class library gives a bare 0, scale and all dropped, where two 32-bit magnitudes
  // meet a scale past 28 + 19 (their product always rounds to nothing there) and where a
  // wider magnitude meets a zero; a saved product must read the same as it would there.
  const bool narrow = x <= kNarrowMagnitude && y <= kNarrowMagnitude;
  if (narrow ? scale > kMaxScale + 19 : (x == 0 || y == 0)) return Decimal();
  return Normalize(UInt192::Product(x, y), scale, a.negative_ != b.negative_);
}

std::optional<Decimal> Decimal::TryDivide(const Decimal& a, const Decimal& b) {
  const U128 divisor = b.Magnitude();
  if (divisor == 0) return std::nullopt;
  const bool negative = a.negative_ != b.negative_;
  int scale = a.scale_ - b.scale_;
  U128 quotient = a.Magnitude() / divisor;
  U128 remainder = a.Magnitude() % divisor;

  // Long division, one decimal digit per step; remainder < divisor < 2^96, so every
  // intermediate stays below 2^100.
  const auto nextDigit = [&](U128& nextQuotient, U128& nextRemainder) {
    const U128 shifted = remainder * 10;
    nextQuotient = quotient * 10 + shifted / divisor;
    nextRemainder = shifted % divisor;
  };
  while (scale < 0) {
    U128 nextQuotient, nextRemainder;
    nextDigit(nextQuotient, nextRemainder);
    if (nextQuotient >= kMagnitudeLimit) return std::nullopt;
    quotient = nextQuotient;
    remainder = nextRemainder;
    ++scale;
  }
  // The digit loop stops as soon as the quotient is exact, so an exact result has the
  // smallest scale not below max(0, a.scale - b.scale): 250 / 100 = 2.5, 30.0 / 2 = 15.0.
  // Otherwise it runs while the digits fit: to scale 28 or to the 96-bit limit.
  while (remainder != 0 && scale < kMaxScale) {
    U128 nextQuotient, nextRemainder;
    nextDigit(nextQuotient, nextRemainder);
    if (nextQuotient >= kMagnitudeLimit) break;
    quotient = nextQuotient;
    remainder = nextRemainder;
    ++scale;
  }
  if (remainder == 0) return FromMagnitude(quotient, scale, negative);
  // Rounded: half to even, then without trailing zeros, down to a whole number
  // (2.0000000000000000000000000001 / 2 is 1, not 1.0000000000000000000000000000).
  const U128 twice = remainder * 2;
  const bool roundUp = twice > divisor || (twice == divisor && (quotient & 1) != 0);
  const auto rounded = Normalize(UInt192(roundUp ? quotient + 1 : quotient), scale, negative);
  if (!rounded) return std::nullopt;
  return rounded->WithoutTrailingZeros();
}

Decimal Decimal::WithoutTrailingZeros() const {
  U128 magnitude = Magnitude();
  int scale = scale_;
  while (scale > 0 && magnitude % 10 == 0) {
    magnitude /= 10;
    --scale;
  }
  return FromMagnitude(magnitude, scale, negative_);
}

Decimal operator+(const Decimal& a, const Decimal& b) {
  return OrOverflow(Decimal::TryAdd(a, b), "addition");
}

Decimal operator-(const Decimal& a, const Decimal& b) {
  return OrOverflow(Decimal::TrySubtract(a, b), "subtraction");
}

Decimal operator*(const Decimal& a, const Decimal& b) {
  return OrOverflow(Decimal::TryMultiply(a, b), "multiplication");
}

Decimal operator/(const Decimal& a, const Decimal& b) {
  if (b.IsZero()) throw std::domain_error("decimal division by zero");
  return OrOverflow(Decimal::TryDivide(a, b), "division");
}

Decimal Decimal::operator-() const {
  return FromMagnitude(Magnitude(), scale_, !negative_);
}

bool operator==(const Decimal& a, const Decimal& b) {
  return (a <=> b) == 0;
}

std::weak_ordering operator<=>(const Decimal& a, const Decimal& b) {
  if (a.negative_ != b.negative_) {
    return a.negative_ ? std::weak_ordering::less : std::weak_ordering::greater;
  }
  const Aligned x = AlignScales(a.Magnitude(), a.scale_, b.Magnitude(), b.scale_);
  const auto byMagnitude = x.a <=> x.b;
  if (byMagnitude == 0) return std::weak_ordering::equivalent;
  const bool aLarger = byMagnitude > 0;
  return aLarger != a.negative_ ? std::weak_ordering::greater : std::weak_ordering::less;
}

Decimal Decimal::Truncate(const Decimal& value) {
  U128 divisor = 1;
  for (int i = 0; i < value.scale_; ++i) divisor *= 10;
  return FromMagnitude(value.Magnitude() / divisor, 0, value.negative_);
}

std::int64_t Decimal::ToInt64() const {
  const U128 whole = Truncate(*this).Magnitude();
  const U128 limit = negative_ ? (U128{1} << 63) : (U128{1} << 63) - 1;
  if (whole > limit) throw std::overflow_error("decimal does not fit a 64-bit integer");
  const auto bits = static_cast<std::uint64_t>(whole);
  return negative_ ? static_cast<std::int64_t>(std::uint64_t{0} - bits)
                   : static_cast<std::int64_t>(bits);
}

std::int32_t Decimal::ToInt32() const {
  const std::int64_t whole = ToInt64();
  if (whole < INT32_MIN || whole > INT32_MAX) {
    throw std::overflow_error("decimal does not fit a 32-bit integer");
  }
  return static_cast<std::int32_t>(whole);
}

}  // namespace platform
