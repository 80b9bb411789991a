/*
 * Checks FormatTimeOfDay with a table of times under the default culture, then with replaced
 * designators, including multi-byte and empty ones.
 */
#include "platform/text/time_format.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(TimeFormat, WritesTwelveAndTwentyFourHourClocks) {
  const Culture english;
  struct Case {
    int hour, minute, second;
    const char* pattern;
    const char* expected;
  };
  // Midnight and half past noon both show 12 and differ only in the designator. The single-letter
  // row shows that padding depends on the doubling.
  const Case cases[] = {
      {0, 0, 0, "hh:mm tt", "12:00 AM"},
      {13, 5, 0, "hh:mm tt", "01:05 PM"},
      {12, 30, 0, "hh:mm tt", "12:30 PM"},
      {23, 59, 0, "hh:mm tt", "11:59 PM"},
      {9, 7, 3, "h:m:s t", "9:7:3 A"},
      {9, 7, 3, "HH:mm:ss", "09:07:03"},
      {21, 0, 0, "H.mm", "21.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatTimeOfDay(english, c.hour, c.minute, c.second, c.pattern), c.expected) << c.pattern;
  }
}

TEST(TimeFormat, TakesTheDesignatorsFromTheCulture) {
  Culture korean;
  korean.amDesignator = "오전";
  korean.pmDesignator = "오후";
  EXPECT_EQ(FormatTimeOfDay(korean, 15, 45, 0, "tt hh:mm"), "오후 03:45");
  // One character here is three bytes; cutting after one byte would leave broken UTF-8.
  EXPECT_EQ(FormatTimeOfDay(korean, 3, 45, 0, "t"), "오");
  Culture none;
  none.amDesignator = "";
  // An empty designator writes nothing, but the space before it belongs to the pattern and stays.
  EXPECT_EQ(FormatTimeOfDay(none, 8, 0, 0, "hh:mm t"), "08:00 ");
}

}  // namespace
}  // namespace platform
