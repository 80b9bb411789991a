/*
 * Checks the day-count conversions against fixed pairs and then against each other. The fixed
 * pairs pin the absolute numbering, which a round trip alone would not, as two matching errors
 * cancel out. The long walk relies on DaysInMonth to tell where a month ends, so that function has
 * its own cases.
 */
#include "platform/math/civil_date.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// The pairs sit on the edges of the arithmetic: 2000-02-29 is the last day of a 400-year era,
// 2000-03-01 the first of the next, and -719468 is day 0 of era 0.
TEST(CivilDate, KnownDaysAndTheirDates) {
    const struct {
        std::int64_t days;
        CivilDate date;
    } cases[] = {
        {0, {1970, 1, 1}},          {-1, {1969, 12, 31}},      {-719162, {1, 1, 1}},
        {11016, {2000, 2, 29}},     {11017, {2000, 3, 1}},     {-25508, {1900, 3, 1}},
        {20148, {2025, 3, 1}},      {2932896, {9999, 12, 31}}, {-719468, {0, 3, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        const CivilDate date = CivilFromDays(c.days);
        EXPECT_EQ(date.year, c.date.year);
        EXPECT_EQ(date.month, c.date.month);
        EXPECT_EQ(date.day, c.date.day);
        EXPECT_EQ(DaysFromCivil(c.date.year, c.date.month, c.date.day), c.days);
    }
}

TEST(CivilDate, FebruaryHasItsLeapDayEveryFourthYearButNotInMostCenturies) {
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(2025, 2), 28);
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DaysInMonth(2025, 4), 30);
    EXPECT_EQ(DaysInMonth(2025, 12), 31);
}

// Every day of years 1 to 9999 follows the one before it, months end on their last day, and
// each reads back as itself.
TEST(CivilDate, EveryDayFollowsTheLastAndRoundTrips) {
    // 31 December of year 0, so the first pass of the loop already checks a change of year.
    CivilDate last = CivilFromDays(-719163);
    for (std::int64_t days = -719162; days <= 2932896; ++days) {
        const CivilDate date = CivilFromDays(days);
        const bool nextDay = date.year == last.year && date.month == last.month && date.day == last.day + 1;
        const bool monthOver = date.day == 1 && last.day == DaysInMonth(last.year, last.month);
        const bool nextMonth = monthOver && ((date.year == last.year && date.month == last.month + 1) ||
                                             (date.year == last.year + 1 && date.month == 1 && last.month == 12));
        ASSERT_TRUE(nextDay || nextMonth) << days;
        ASSERT_EQ(DaysFromCivil(date.year, date.month, date.day), days);
        last = date;
    }
}

} // namespace
} // namespace platform
