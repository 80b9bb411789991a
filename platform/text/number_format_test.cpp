/*
 * Checks FormatValue through tables of value, format and expected text, grouped by the kind of
 * value. One parameterized test runs all the tables under a default-constructed Culture. Separate
 * tests change the culture's fields and check that bad formats throw.
 */
#include "platform/text/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <stdexcept>

namespace platform {
namespace {

// Decimals are built from text so that their digits are exact and a trailing zero, as in "12.50",
// is part of the input.
Decimal D(const char* text) { return Decimal::Parse(text).value(); }

struct FormatCase {
  FormatArg value;
  const char* format;
  const char* expected;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe a case, so a failure
// shows the format and the expected text.
void PrintTo(const FormatCase& c, std::ostream* out) {
  *out << "\"" << c.format << "\" -> " << c.expected;
}

class FormatValueEnUs : public ::testing::TestWithParam<FormatCase> {};

// The culture is passed explicitly, so the results do not depend on Culture::Current().
TEST_P(FormatValueEnUs, Formats) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(FormatValue(c.value, c.format, Culture{}), c.expected);
}

// The ties 2.125 and 5.625 tell rounding away from zero apart from rounding to even, which would
// give 2.12 and 5.62. 999.995 carries through every kept digit into a new group, and -0.004 must
// lose its sign once it rounds to zero.
INSTANTIATE_TEST_SUITE_P(
    Decimals, FormatValueEnUs,
    ::testing::Values(
        FormatCase{D("1234567.891"), "N2", "1,234,567.89"}, FormatCase{D("2.125"), "N2", "2.13"},
        FormatCase{D("5.625"), "N2", "5.63"}, FormatCase{D("16.875"), "N2", "16.88"},
        FormatCase{D("-0.005"), "N2", "-0.01"}, FormatCase{D("-0.004"), "F2", "0.00"},
        FormatCase{D("999.995"), "N2", "1,000.00"}, FormatCase{D("-1234.5"), "N2", "-1,234.50"},
        FormatCase{D("0"), "N2", "0.00"}, FormatCase{D("4.5"), "F2", "4.50"},
        FormatCase{D("123"), "n", "123.00"}, FormatCase{D("1234.5"), "N0", "1,235"},
        FormatCase{D("1234.5"), "F0", "1235"}, FormatCase{D("0.05"), "F1", "0.1"},
        FormatCase{D("123"), "F1", "123.0"}, FormatCase{D("0.0004"), "F2", "0.00"},
        FormatCase{D("12.50"), "", "12.50"}, FormatCase{D("-0.005"), "G", "-0.005"},
        FormatCase{Decimal::MaxValue(), "N2", "79,228,162,514,264,337,593,543,950,335.00"}));

// The two limits cover the magnitude that does not fit a signed integer and the full unsigned
// range. "-007" shows that the D count leaves out the sign.
INSTANTIATE_TEST_SUITE_P(
    Integers, FormatValueEnUs,
    ::testing::Values(
        FormatCase{20, "N2", "20.00"}, FormatCase{-1234567, "N0", "-1,234,567"},
        FormatCase{1000, "", "1000"}, FormatCase{7, "D3", "007"}, FormatCase{-7, "D3", "-007"},
        FormatCase{1234, "D2", "1234"}, FormatCase{5, "00", "05"}, FormatCase{123, "00", "123"},
        FormatCase{std::numeric_limits<std::int64_t>::min(), "", "-9223372036854775808"},
        FormatCase{std::numeric_limits<std::uint64_t>::max(), "N0",
                   "18,446,744,073,709,551,615"}));

// Neither 2.675f nor 2.675 is exact in binary, so "2.68" depends on rounding the shortest digits
// instead of the stored value. The pairs around 1e7f and 16777216.0f, 0.0001f and 0.00001f, and
// 1e14 and 1e15 pin both sides of the switch to scientific layout.
INSTANTIATE_TEST_SUITE_P(
    Floats, FormatValueEnUs,
    ::testing::Values(
        FormatCase{2.675f, "N2", "2.68"}, FormatCase{2.675, "F2", "2.68"},
        FormatCase{-2.675f, "F2", "-2.68"}, FormatCase{1234.5f, "F1", "1234.5"},
        FormatCase{1e30f, "N0", "1,000,000,000,000,000,000,000,000,000,000"},
        FormatCase{1.5f, "00", "02"}, FormatCase{-0.001f, "F2", "0.00"},
        FormatCase{1000.0f, "", "1000"}, FormatCase{0.1f, "", "0.1"},
        FormatCase{0.55f * 100.0f, "", "55"}, FormatCase{16777216.0f, "", "16777216"},
        FormatCase{1e7f, "", "1E+07"}, FormatCase{0.0001f, "", "0.0001"},
        FormatCase{0.00001f, "", "1E-05"}, FormatCase{-1.5e-10f, "", "-1.5E-10"},
        FormatCase{-0.0f, "", "0"}, FormatCase{0.1 + 0.2, "", "0.30000000000000004"},
        FormatCase{1e14, "", "100000000000000"}, FormatCase{1e15, "", "1E+15"},
        FormatCase{std::nan(""), "N2", "NaN"},
        FormatCase{-std::numeric_limits<double>::infinity(), "", "-Infinity"}));

INSTANTIATE_TEST_SUITE_P(Others, FormatValueEnUs,
                         ::testing::Values(FormatCase{true, "", "True"},
                                           FormatCase{false, "", "False"},
                                           FormatCase{"Shelf", "", "Shelf"}));

TEST(FormatValue, UsesTheCultureSeparatorsAndSign) {
  Culture culture;
  culture.groupSeparator = ".";
  culture.decimalSeparator = ",";
  // An unusual sign proves that no '-' is hard-coded, in the number or in the exponent.
  culture.negativeSign = "~";
  EXPECT_EQ(FormatValue(D("-1234567.891"), "N2", culture), "~1.234.567,89");
  EXPECT_EQ(FormatValue(D("12.50"), "", culture), "12,50");
  EXPECT_EQ(FormatValue(0.1f, "", culture), "0,1");
  EXPECT_EQ(FormatValue(1e-7, "", culture), "1E~07");
  // A group size of zero turns grouping off even for N.
  culture.groupSize = 0;
  EXPECT_EQ(FormatValue(1234567, "N0", culture), "1234567");
  culture.groupSize = 4;
  EXPECT_EQ(FormatValue(1234567, "N0", culture), "123.4567");
}

// The value 12 is an integer, so even the D format fails only for its count. The list covers
// unknown letters, signed counts, a count of three characters, a count on G, and a zero pattern
// with a point.
TEST(FormatValue, RejectsUnsupportedFormats) {
  for (const char* format : {"X", "D-1", "N100", "N+2", "G2", "0.00", "C"}) {
    EXPECT_THROW(FormatValue(12, format, Culture{}), std::invalid_argument) << format;
  }
  // These formats parse well; it is the type of the value that makes D throw.
  EXPECT_THROW(FormatValue(1.5f, "D2", Culture{}), std::invalid_argument);
  EXPECT_THROW(FormatValue(D("1.5"), "D", Culture{}), std::invalid_argument);
}

}  // namespace
}  // namespace platform
