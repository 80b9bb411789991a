/*
 * Checks composite formatting by exact result strings and by the exceptions it throws. The amount
 * and culture tests share a fixture that puts the default culture back after each one, even when
 * an expectation fails, so a culture set in one does not leak into the next.
 */
#include "platform/text/format.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace platform {
namespace {

Decimal D(const char* text) { return Decimal::Parse(text).value(); }

class CurrentCulture : public ::testing::Test {
 protected:
  void TearDown() override { Culture::SetCurrent(Culture{}); }
};

TEST_F(CurrentCulture, FormatsTheGamesAmountLines) {
  const Decimal money = D("1234.5");
  EXPECT_EQ(Format("${0:N2}", money), "$1,234.50");
  EXPECT_EQ(Format("$ {0:N2}", money), "$ 1,234.50");
  EXPECT_EQ(Format(" {0:N2}", D("12")), " 12.00");
  EXPECT_EQ(Format("[{0}/{1}] ${2:F2}", 3, 10, D("4.5")), "[3/10] $4.50");
  EXPECT_EQ(Format("{0:00}:{1:00}", 1, 30), "01:30");
  // The minus sign belongs to the number, so it follows the literal '$'.
  EXPECT_EQ(Format("<color={0}>Profit: ${1:N2}", std::string("red"), D("-0.25")),
            "<color=red>Profit: $-0.25");
  EXPECT_EQ(Format("{1} / {0}", 5, 7), "7 / 5");
  EXPECT_EQ(Format("{{{0}}} {{}}", 5), "{5} {}");
  EXPECT_EQ(Format("no arguments"), "no arguments");
}

TEST_F(CurrentCulture, FollowsTheProcessWideCulture) {
  Culture german;
  german.groupSeparator = ".";
  german.decimalSeparator = ",";
  Culture::SetCurrent(german);
  EXPECT_EQ(Culture::Current().decimalSeparator, ",");
  // Both separators come from the culture, and .891 is rounded to two places.
  EXPECT_EQ(Format("${0:N2}", D("1234567.891")), "$1.234.567,89");
  Culture::SetCurrent(Culture{});
  EXPECT_EQ(Format("${0:N2}", D("1234567.891")), "$1,234,567.89");
}

TEST(Format, RejectsMalformedFormatStrings) {
  // With 5 as the one argument, "{1}" is out of range, "{0" and "}" are unbalanced, and "{0:Q}"
  // parses but names an unsupported format; the others fail as indexes.
  for (const char* format : {"{1}", "{0", "}", "{x}", "{}", "{0,5}", "{-1}", "{0:Q}"}) {
    EXPECT_THROW(Format(format, 5), std::invalid_argument) << format;
  }
}

}  // namespace
}  // namespace platform
