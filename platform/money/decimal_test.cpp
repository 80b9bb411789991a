/*
 * Checks Decimal through text: a table row holds two operands, an operator and the exact string
 * expected, so a result with the right value but the wrong scale fails. Each row runs twice,
 * through the Try functions, which report overflow as an empty optional, and through the
 * operators, which throw. One table pins scales that plain arithmetic would not suggest: 0.00
 * times 4294967295 is expected as 0.00, but times 4294967296 as 0. The single tests after the
 * tables cover what a row cannot express, such as comparison, conversion to integers and raw
 * parts.
 */
#include "platform/money/decimal.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

namespace platform {
namespace {

// 2^96 - 1, the largest magnitude. It is odd, so a tie just above it rounds up, out of range.
constexpr const char* kMax = "79228162514264337593543950335";
constexpr const char* kOverflow = "overflow";

// A literal that does not parse records a failure and yields a default Decimal, so the test goes
// on without reading an empty optional. EXPECT is needed because ASSERT works only in functions
// that return void.
Decimal D(const char* text) {
  const auto value = Decimal::Parse(text);
  EXPECT_TRUE(value.has_value()) << text;
  return value.value_or(Decimal());
}

struct ArithmeticCase {
  // Operands stay text until the test body runs, so a literal that does not parse is reported by
  // the case that uses it.
  const char* a;
  char op;
  const char* b;
  const char* expected;  // text with its scale, or kOverflow
};

// GoogleTest finds this by its name and argument type and prints the row as a sum; without it a
// failure would show the struct's raw bytes.
void PrintTo(const ArithmeticCase& c, std::ostream* out) {
  *out << c.a << ' ' << c.op << ' ' << c.b << " = " << c.expected;
}

std::optional<Decimal> Apply(const ArithmeticCase& c) {
  switch (c.op) {
    case '+': return Decimal::TryAdd(D(c.a), D(c.b));
    case '-': return Decimal::TrySubtract(D(c.a), D(c.b));
    case '*': return Decimal::TryMultiply(D(c.a), D(c.b));
    // Any other character divides, here and in ApplyOperator, so a new operator needs a case in
    // both switches.
    default: return Decimal::TryDivide(D(c.a), D(c.b));
  }
}

Decimal ApplyOperator(const ArithmeticCase& c) {
  switch (c.op) {
    case '+': return D(c.a) + D(c.b);
    case '-': return D(c.a) - D(c.b);
    case '*': return D(c.a) * D(c.b);
    default: return D(c.a) / D(c.b);
  }
}

class DecimalArithmetic : public ::testing::TestWithParam<ArithmeticCase> {};

TEST_P(DecimalArithmetic, GivesExactValueAndScale) {
  const ArithmeticCase& c = GetParam();
  const auto result = Apply(c);
  // Wrapped in std::string to compare the characters; two const char pointers would compare
  // addresses.
  if (std::string(c.expected) == kOverflow) {
    EXPECT_FALSE(result.has_value());
    EXPECT_THROW(ApplyOperator(c), std::overflow_error);
  } else {
    ASSERT_TRUE(result.has_value());
    // Compared as text because Decimal's own equality ignores scale: 12.5 equals 12.50.
    EXPECT_EQ(result->ToString(), c.expected);
    EXPECT_EQ(ApplyOperator(c).ToString(), c.expected);
  }
}

// A sum keeps the larger scale of its operands, even when it is zero: 2.5 - 2.50 gives 0.00. Near
// the limit the fraction is rounded away: kMax - 0.5 ends in 334.5, a tie that goes to the even
// 334, while kMax + 0.5 ends in 335.5 and would go to 336, which is 2^96 and overflows.
INSTANTIATE_TEST_SUITE_P(
    AddSubtract, DecimalArithmetic,
    ::testing::Values(
        ArithmeticCase{"1.5", '+', "2.25", "3.75"}, ArithmeticCase{"12.50", '+', "2", "14.50"},
        ArithmeticCase{"1.99", '+', "0.4975", "2.4875"},
        ArithmeticCase{"-5", '+', "2.5", "-2.5"}, ArithmeticCase{"2.5", '-', "2.50", "0.00"},
        ArithmeticCase{"1", '-', "3.000", "-2.000"},
        ArithmeticCase{"-1.25", '-', "-1.25", "0.00"},
        ArithmeticCase{"1", '+', "0.0000000000000000000000000001", "1.0000000000000000000000000001"},
        // 30 digits do not fit: the scale gives way, rounding half to even.
        ArithmeticCase{"10", '+', "0.0000000000000000000000000001", "10.000000000000000000000000000"},
        ArithmeticCase{kMax, '+', "0.4", kMax},
        ArithmeticCase{kMax, '-', "0.5", "79228162514264337593543950334"},
        ArithmeticCase{kMax, '+', "0.5", kOverflow}, ArithmeticCase{kMax, '+', "1", kOverflow},
        ArithmeticCase{"-79228162514264337593543950335", '-', "1", kOverflow}));

// Scales add up, so 2.50 * 1.5 gives 3.750 with three places, and 0.00 * -1.5 gives 0.000 without
// a minus. In units of the 28th place, 15 * 0.1 is 1.5 and 25 * 0.1 is 2.5; both ties go to the
// even 2. kMax * 1.0 would need ten times the largest magnitude at scale 1, so it drops to scale
// 0.
INSTANTIATE_TEST_SUITE_P(
    Multiply, DecimalArithmetic,
    ::testing::Values(
        ArithmeticCase{"1.25", '*', "9", "11.25"}, ArithmeticCase{"1.99", '*', "0.25", "0.4975"},
        ArithmeticCase{"2.50", '*', "1.5", "3.750"}, ArithmeticCase{"-3", '*', "0.5", "-1.5"},
        ArithmeticCase{"-0.5", '*', "-0.5", "0.25"}, ArithmeticCase{"0.00", '*', "-1.5", "0.000"},
        // Past scale 28: half to even.
        ArithmeticCase{"0.0000000000000000000000000015", '*', "0.1", "0.0000000000000000000000000002"},
        ArithmeticCase{"0.0000000000000000000000000025", '*', "0.1", "0.0000000000000000000000000002"},
        ArithmeticCase{"1.0000000000000000000000000001", '*', "1.0000000000000000000000000001",
                       "1.0000000000000000000000000002"},
        ArithmeticCase{kMax, '*', "1.0", kMax},
        ArithmeticCase{"79228162514264.337593543950335", '*', "1000000000000000", kMax},
        ArithmeticCase{kMax, '*', "2", kOverflow},
        ArithmeticCase{"4294967296", '*', "79228162514264337593543950335", kOverflow}));

// A quotient starts from the difference of the scales and grows only as far as it must: 12.50 / 1
// stays 12.50, 250 / 100 becomes 2.5, and 1 / 0.50 is 2. kMax / 2 ends in 167.5 with no room for
// another digit, so the tie goes to the even 168.
INSTANTIATE_TEST_SUITE_P(
    Divide, DecimalArithmetic,
    ::testing::Values(
        ArithmeticCase{"250", '/', "100", "2.5"}, ArithmeticCase{"12.50", '/', "1", "12.50"},
        ArithmeticCase{"30.0", '/', "2", "15.0"}, ArithmeticCase{"11.25", '/', "2", "5.625"},
        ArithmeticCase{"1", '/', "8", "0.125"}, ArithmeticCase{"1", '/', "0.50", "2"},
        ArithmeticCase{"-7", '/', "2", "-3.5"}, ArithmeticCase{"0", '/', "-5", "0"},
        ArithmeticCase{"0.000", '/', "2", "0.000"},
        ArithmeticCase{"1", '/', "3", "0.3333333333333333333333333333"},
        ArithmeticCase{"2", '/', "3", "0.6666666666666666666666666667"},
        ArithmeticCase{"-100", '/', "3", "-33.333333333333333333333333333"},
        ArithmeticCase{"0.0000000000000000000000000003", '/', "2", "0.0000000000000000000000000002"},
        ArithmeticCase{"7.9228162514264337593543950335", '/', "0.1", "79.228162514264337593543950335"},
        ArithmeticCase{kMax, '/', kMax, "1"},
        ArithmeticCase{kMax, '/', "2", "39614081257132168796771975168"},
        ArithmeticCase{kMax, '/', "0.5", kOverflow}));

// Results the class library's decimal gives, scale and all.
INSTANTIATE_TEST_SUITE_P(
    AsTheClassLibrary, DecimalArithmetic,
    ::testing::Values(
        ArithmeticCase{"1", '/', "288.709", "0.003463695277944227578634542"},
        ArithmeticCase{"-1", '/', "288.709", "-0.003463695277944227578634542"},
        ArithmeticCase{"2.0000000000000000000000000001", '/', "2", "1"},
        ArithmeticCase{"7", '/', "7.0000000000000000000000000001", "1"},
        ArithmeticCase{"0.0000000000000000000000000001", '/', "2", "0"},
        ArithmeticCase{"1", '/', "7", "0.1428571428571428571428571429"},
        ArithmeticCase{"1", '/', "3", "0.3333333333333333333333333333"},
        ArithmeticCase{"2", '/', "3", "0.6666666666666666666666666667"},
        ArithmeticCase{"10", '/', "4", "2.5"}, ArithmeticCase{"1.0", '/', "2", "0.5"},
        ArithmeticCase{"3.00", '/', "3", "1.00"}, ArithmeticCase{"100", '/', "0.5", "200"},
        ArithmeticCase{"1", '/', "0.0000000000000000000000000001", "10000000000000000000000000000"},
        ArithmeticCase{"0.0000000000000000000000000001", '*', "0.0000000000000000000000000001", "0"},
        ArithmeticCase{"0.0000000000000000000000000001", '*', "0.00000000000000000001", "0"},
        ArithmeticCase{"0.0000000000000000000000000001", '*', "0.0000000000000000001",
                       "0.0000000000000000000000000000"},
        ArithmeticCase{"0.0000000000000000004294967295", '*', "0.0000000000000000004294967295", "0"},
        ArithmeticCase{"0.0000000000000000004294967295", '*', "0.0000000004294967295",
                       "0.0000000000000000000000000002"},
        ArithmeticCase{"0.0000000000000000000000000001", '*', "0.0000000000000000004294967296",
                       "0.0000000000000000000000000000"},
        ArithmeticCase{"0.00", '*', "4294967296", "0"}, ArithmeticCase{"0.00", '*', "4294967295", "0.00"},
        ArithmeticCase{"-0.0000000000000000000000000001", '*', "0.0000000000000000000000000001", "0"}));

// Kept out of the tables because their failing rows expect std::overflow_error, whereas a zero
// divisor throws std::domain_error. The divisor 0.00 shows that a zero with a scale counts as zero
// too.
TEST(Decimal, DivisionByZeroIsAnError) {
  EXPECT_FALSE(Decimal::TryDivide(5, D("0.00")).has_value());
  EXPECT_THROW(Decimal(5) / Decimal(0), std::domain_error);
}

TEST(Decimal, ComparesByValueAcrossScales) {
  EXPECT_EQ(D("12.5"), D("12.50"));
  EXPECT_EQ(D("0"), D("0.000"));
  EXPECT_LT(D("12.5"), D("12.51"));
  EXPECT_LT(D("-1"), D("0.5"));
  // Between two negatives the larger magnitude is the smaller value.
  EXPECT_LT(D("-2.5"), D("-2.4"));
  EXPECT_GT(Decimal::MaxValue(), Decimal::MinValue());
  EXPECT_GT(D("0.0000000000000000000000000001"), 0);
  EXPECT_EQ(D("2.50") * 2, 5);
}

// Negation, a sum and a product each reach zero by way of a negative operand or result, and none
// may leave the sign set.
TEST(Decimal, ZeroIsNeverNegative) {
  EXPECT_FALSE((-Decimal(0)).negative());
  EXPECT_EQ((D("-1.5") + D("1.50")).ToString(), "0.00");
  EXPECT_EQ((Decimal(0) * -1).ToString(), "0");
}

TEST(Decimal, ConvertsIntegersExactly) {
  // The magnitude 2^63 has no positive int64_t, so a plain signed negation could not produce it.
  EXPECT_EQ(Decimal(INT64_MIN).ToString(), "-9223372036854775808");
  EXPECT_EQ(Decimal(UINT64_MAX).ToString(), "18446744073709551615");
  EXPECT_EQ(Decimal(-42).scale(), 0);
}

TEST(Decimal, TruncatesTowardZero) {
  EXPECT_EQ(Decimal::Truncate(D("-2.75")).ToString(), "-2");
  // Dropping the fraction leaves zero, which must lose its minus as well.
  EXPECT_EQ(Decimal::Truncate(D("-0.99")).ToString(), "0");
  EXPECT_EQ(D("2.99").ToInt32(), 2);
  EXPECT_EQ(D("-2.99").ToInt32(), -2);
  // The product is exactly 435.00. In binary floating point 4.35 * 100 falls just below 435 and
  // would truncate to 434.
  EXPECT_EQ((D("4.35") * 100).ToInt32(), 435);
  // The range applies after truncation: with its fraction this value lies below INT64_MIN, without
  // it the value is INT64_MIN itself.
  EXPECT_EQ(D("-9223372036854775808.9").ToInt64(), INT64_MIN);
  // 2^31 and, below, 2^63 are each one more than the largest value of their type.
  EXPECT_THROW(D("2147483648").ToInt32(), std::overflow_error);
  EXPECT_THROW(D("9223372036854775808").ToInt64(), std::overflow_error);
}

TEST(Decimal, ExposesAndValidatesRawParts) {
  const Decimal money = D("-12.50");
  // The magnitude is the number without its point, so 12.50 is stored as 1250 with scale 2.
  EXPECT_EQ(money.lo(), 1250u);
  EXPECT_EQ(money.mid(), 0u);
  EXPECT_EQ(money.hi(), 0u);
  EXPECT_EQ(money.scale(), 2);
  EXPECT_TRUE(money.negative());

  const Decimal max = Decimal::MaxValue();
  const auto rebuilt = Decimal::FromParts(max.lo(), max.mid(), max.hi(), 0, false);
  ASSERT_TRUE(rebuilt.has_value());
  EXPECT_EQ(rebuilt->ToString(), kMax);
  // The parts are 32-bit digits, lowest first: 3 * 2^64 + 2 * 2^32 + 1 = 55340232229718589441,
  // shown with 28 decimal places.
  EXPECT_EQ(Decimal::FromParts(1, 2, 3, 28, true)->ToString(),
            "-0.0000000055340232229718589441");
  // Scales run from 0 to 28; one step past either end is refused.
  EXPECT_FALSE(Decimal::FromParts(1, 0, 0, 29, false).has_value());
  EXPECT_FALSE(Decimal::FromParts(1, 0, 0, -1, false).has_value());
  EXPECT_FALSE(Decimal::FromParts(0, 0, 0, 2, true)->negative());
}

}  // namespace
}  // namespace platform
