/*
 * Covers the text and floating-point conversions of Decimal. Most cases compare the text of a
 * result, because equality ignores the scale and would accept 12.5 where 12.50 is due. Refusals
 * are checked through nullopt and, for floating-point input, also through the exception of the
 * throwing form.
 */
#include "platform/money/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace platform {
namespace {

TEST(DecimalText, RoundTripsKeepingTheScale) {
  for (const char* text :
       {"12.50", "-0.005", "0", "0.00", "2000", "-3.375", "79228162514264337593543950335",
        "-79228162514264337593543950335", "0.0000000000000000000000000001",
        "7.9228162514264337593543950335"}) {
    const auto value = Decimal::Parse(text);
    ASSERT_TRUE(value.has_value()) << text;
    EXPECT_EQ(value->ToString(), text);
  }
}

TEST(DecimalText, ReadsLooseButExactForms) {
  EXPECT_EQ(Decimal::Parse("007.50")->ToString(), "7.50");
  EXPECT_EQ(Decimal::Parse(".5")->ToString(), "0.5");
  EXPECT_EQ(Decimal::Parse("5.")->ToString(), "5");
  EXPECT_EQ(Decimal::Parse("-0.00")->ToString(), "0.00");
  // Equal by value although their scales, and so their texts, differ.
  EXPECT_EQ(Decimal::Parse("12.5"), Decimal::Parse("12.50"));
}

TEST(DecimalText, RejectsGarbageAndWhatDoesNotFit) {
  for (const char* text :
       {"", "-", ".", "-.", "abc", "1e5", "1,5", " 1", "1 ", "+1", "--1", "1.2.3", "1-",
        "79228162514264337593543950336",          // one past the 96-bit maximum
        "0.00000000000000000000000000001",        // scale 29
        "9.9999999999999999999999999999",         // scale 28, but 29 nines exceed 96 bits
        "123456789012345678901234567890123456789012345"}) {
    EXPECT_FALSE(Decimal::Parse(text).has_value()) << text;
  }
  // The explicit length keeps the NUL inside the view, and the split literal stops "\0" and "2"
  // from being read as one octal escape.
  EXPECT_FALSE(Decimal::Parse(std::string_view("1\0" "2", 3)).has_value());
}

TEST(DecimalFloat, KeepsSevenSignificantDigits) {
  struct Case {
    float value;
    const char* expected;
  };
  // 16777215 keeps the digits 1677722 with exponent 1, so a zero is put back to reach 16777220.
  // 1e-30 has nothing left at 28 decimals and becomes a plain 0.
  for (const Case& c : {Case{0.1f, "0.1"}, Case{1234.5678f, "1234.568"}, Case{1.0f, "1"},
                        Case{100.0f, "100"}, Case{-2.5f, "-2.5"}, Case{1.21f, "1.21"},
                        Case{16777215.0f, "16777220"},  // a tie at the 8th digit: to even
                        Case{1e10f, "10000000000"}, Case{-0.0f, "0"},
                        Case{1.5e-25f, "0.00000000000000000000000015"}, Case{1e-30f, "0"}}) {
    EXPECT_EQ(Decimal::FromFloat(c.value).ToString(), c.expected) << c.value;
  }
}

TEST(DecimalFloat, KeepsFifteenSignificantDigitsOfDoubles) {
  EXPECT_EQ(Decimal::FromDouble(0.1).ToString(), "0.1");
  // The sum is slightly more than 0.3 in binary; the excess lies past the 15th digit and is
  // rounded away.
  EXPECT_EQ(Decimal::FromDouble(0.1 + 0.2).ToString(), "0.3");
  EXPECT_EQ(Decimal::FromDouble(1234.567890123456789).ToString(), "1234.56789012346");
  EXPECT_EQ(Decimal::FromDouble(-1e-20).ToString(), "-0.00000000000000000001");
  // 15 digits with exponent 14 make 29 digits, the most that can pass, and the value is still
  // below 2^96.
  EXPECT_EQ(Decimal::FromDouble(7.9e28).ToString(), "79000000000000000000000000000");
}

TEST(DecimalFloat, RejectsWhatIsNotANumberOrTooLarge) {
  const float inf = std::numeric_limits<float>::infinity();
  // 1e29 is finite but needs 30 digits, so it fails on size and not on the finiteness check.
  for (float value : {std::nanf(""), inf, -inf, 1e29f, -1e29f}) {
    EXPECT_FALSE(Decimal::TryFromFloat(value).has_value()) << value;
    EXPECT_THROW(Decimal::FromFloat(value), std::overflow_error) << value;
  }
  EXPECT_FALSE(Decimal::TryFromDouble(std::nan("")).has_value());
  EXPECT_THROW(Decimal::FromDouble(1e300), std::overflow_error);
}

TEST(DecimalFloat, ConvertsBackToTheNearestBinaryValue) {
  EXPECT_EQ(Decimal::Parse("12.35")->ToFloat(), 12.35f);
  EXPECT_EQ(Decimal::Parse("-0.1")->ToDouble(), -0.1);
  EXPECT_EQ(Decimal::Parse("12.50")->ToDouble(), 12.5);
  // Neither side is exact: 2^96 - 1 needs more bits than a double has, so both round to the same
  // neighbour.
  EXPECT_EQ(Decimal::MaxValue().ToDouble(), 79228162514264337593543950335.0);
  // 4.35 has no exact float, so the product is rounded to a whole number before comparing.
  EXPECT_EQ(std::nearbyint(Decimal::Parse("4.35")->ToFloat() * 100.0f), 435.0f);
}

}  // namespace
}  // namespace platform
