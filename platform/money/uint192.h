/*
 * Does long arithmetic on three 64-bit words, least significant first, passing carries through
 * 128-bit intermediates. Times is the basic step: TimesPowerOfTen repeats it, and Product adds two
 * of its results. DivideBy is the one operation that changes its object; the others return new
 * values. Nothing reports overflow, so operand sizes are the caller's duty.
 */
#pragma once

#include <cstdint>

namespace platform {

// Unsigned 192-bit integer, just wide enough for the exact intermediate results of
// decimal arithmetic: a 96-bit magnitude times 10^28, or the product of two 96-bit magnitudes.
class UInt192 {
 public:
  using U128 = unsigned __int128;

  constexpr UInt192() = default;
  constexpr explicit UInt192(U128 value)
      : words_{static_cast<std::uint64_t>(value), static_cast<std::uint64_t>(value >> 64), 0} {}

  // Wraps past 2^192; callers keep their operands small enough that it never does.
  constexpr UInt192 Times(std::uint64_t factor) const {
    UInt192 result;
    U128 carry = 0;
    for (int i = 0; i < 3; ++i) {
      // Cannot overflow: the largest product of two 64-bit values plus a 64-bit carry is still
      // below 2^128.
      const U128 part = static_cast<U128>(words_[i]) * factor + carry;
      result.words_[i] = static_cast<std::uint64_t>(part);
      carry = part >> 64;
    }
    return result;
  }

  constexpr UInt192 TimesPowerOfTen(int exponent) const {
    UInt192 result = *this;
    // 10^19 is the largest power of ten that fits in 64 bits. An exponent of 28 takes one step
    // here and leaves 9, so the last factor is 10^9.
    for (; exponent >= 19; exponent -= 19) result = result.Times(10'000'000'000'000'000'000u);
    std::uint64_t factor = 1;
    for (; exponent > 0; --exponent) factor *= 10;
    return result.Times(factor);
  }

  static constexpr UInt192 Product(U128 a, U128 b) {
    const UInt192 wide(a);
    UInt192 high = wide.Times(static_cast<std::uint64_t>(b >> 64));
    // Moves the partial product up one word, top first so that no word is overwritten before it is
    // copied. The old top word is lost; for 96-bit operands it is zero, as the partial product
    // stays below 2^128.
    high.words_[2] = high.words_[1];
    high.words_[1] = high.words_[0];
    high.words_[0] = 0;
    return wide.Times(static_cast<std::uint64_t>(b)) + high;
  }

  friend constexpr UInt192 operator+(const UInt192& a, const UInt192& b) {
    UInt192 result;
    U128 carry = 0;
    for (int i = 0; i < 3; ++i) {
      const U128 sum = static_cast<U128>(a.words_[i]) + b.words_[i] + carry;
      result.words_[i] = static_cast<std::uint64_t>(sum);
      carry = sum >> 64;
    }
    return result;
  }

  // Requires a >= b.
  friend constexpr UInt192 operator-(const UInt192& a, const UInt192& b) {
    UInt192 result;
    std::uint64_t borrow = 0;
    for (int i = 0; i < 3; ++i) {
      const std::uint64_t subtrahend = b.words_[i] + borrow;
      // When b's word is all ones and a borrow comes in, the sum wraps to 0. Comparing with a's
      // word would then miss the borrow, so the wrap is tracked separately.
      const bool wrapped = subtrahend < borrow;
      result.words_[i] = a.words_[i] - subtrahend;
      borrow = (wrapped || a.words_[i] < subtrahend) ? 1 : 0;
    }
    return result;
  }

  friend constexpr auto operator<=>(const UInt192& a, const UInt192& b) {
    // The highest word that differs decides the order.
    for (int i = 2; i > 0; --i) {
      if (a.words_[i] != b.words_[i]) return a.words_[i] <=> b.words_[i];
    }
    return a.words_[0] <=> b.words_[0];
  }
  // Declared separately because a hand-written <=> does not supply ==.
  friend constexpr bool operator==(const UInt192&, const UInt192&) = default;

  // Divides in place and returns the remainder.
  constexpr std::uint32_t DivideBy(std::uint32_t divisor) {
    // The remainder stays below the 32-bit divisor, so each partial quotient fits in one word. The
    // divisor must not be zero.
    U128 remainder = 0;
    for (int i = 2; i >= 0; --i) {
      const U128 part = (remainder << 64) | words_[i];
      words_[i] = static_cast<std::uint64_t>(part / divisor);
      remainder = part % divisor;
    }
    return static_cast<std::uint32_t>(remainder);
  }

  constexpr bool FitsIn96Bits() const { return words_[2] == 0 && (words_[1] >> 32) == 0; }
  constexpr bool IsZero() const { return words_[0] == 0 && words_[1] == 0 && words_[2] == 0; }
  constexpr bool IsOdd() const { return (words_[0] & 1) != 0; }
  // Drops the top word, so this is the whole value only while that word is zero.
  constexpr U128 Low128() const { return (static_cast<U128>(words_[1]) << 64) | words_[0]; }

 private:
  std::uint64_t words_[3] = {0, 0, 0};
};

}  // namespace platform
