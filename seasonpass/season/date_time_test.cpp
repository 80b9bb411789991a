#include "seasonpass/season/date_time.h"

#include <gtest/gtest.h>

#include "seasonpass/season/season_countdown.h"
#include "seasonpass/season/time_answer.h"

namespace Orrindale {
namespace {

DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return *DateFromParts(year, month, day) + TimeSpan::FromHours(hour) + TimeSpan::FromMinutes(minute) +
           TimeSpan::FromSeconds(second);
}

TEST(DateTime, IsoTextsWithTheirOffsetReadAsUtc) {
    const struct {
        const char* text;
        std::optional<DateTime> utc;
    } cases[] = {
        {"2025-03-01T10:00:00+02:00", At(2025, 3, 1, 8)},
        {"2025-03-01T10:00:00.123456+02:00", At(2025, 3, 1, 8) + TimeSpan{1'234'560}},
        {"2025-03-01T10:00:00.1234567Z", At(2025, 3, 1, 10) + TimeSpan{1'234'567}},
        {"2025-02-28T23:30:00-01:00", At(2025, 3, 1, 0, 30)},
        {"2024-02-29T00:00:00Z", At(2024, 2, 29)},
        {"2025-03-01T10:00:00", std::nullopt},
        {"2025-02-29T00:00:00Z", std::nullopt},
        {"2025-03-01T24:00:00Z", std::nullopt},
        {"2025-03-01T10:00:00.12345678Z", std::nullopt},
        {"2025-03-01T10:00:00.Z", std::nullopt},
        {"2025-03-01 10:00:00Z", std::nullopt},
        {"2025-03-01T10:00:00+2:00", std::nullopt},
        {"2025-03-01T10:00:00Z ", std::nullopt},
        {"not a date", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseIsoDateTime(c.text), c.utc);
    }
}

TEST(DateTime, RoundTripFormKeepsEveryTick) {
    for (const DateTime moment : {At(2025, 3, 31, 8, 0, 2), At(1, 1, 1, 0, 0, 1), At(9999, 12, 31, 23, 59, 59) + TimeSpan{9'999'999},
                                  At(2024, 2, 29, 12) + TimeSpan{1}}) {
        const std::string text = FormatRoundTrip(moment);
        EXPECT_EQ(ParseIsoDateTime(text), moment) << text;
    }
    EXPECT_EQ(FormatRoundTrip(At(2025, 3, 31, 8, 0, 2)), "2025-03-31T08:00:02.0000000Z");
}

TEST(DateTime, OldGeneralFormIsStillRead) {
    const platform::Culture us;
    EXPECT_EQ(ParseGeneralDateTime("3/31/2025 8:00:02 AM", us), At(2025, 3, 31, 8, 0, 2));
    EXPECT_EQ(ParseGeneralDateTime("12/1/2025 12:05:00 AM", us), At(2025, 12, 1, 0, 5));
    EXPECT_EQ(ParseGeneralDateTime("12/1/2025 12:05:00 PM", us), At(2025, 12, 1, 12, 5));
    EXPECT_EQ(ParseGeneralDateTime("1/2/2025 11:59:59 PM", us), At(2025, 1, 2, 23, 59, 59));
    for (const char* bad : {"31/3/2025 8:00:02 AM", "3/31/2025 13:00:02 PM", "3/31/2025 8:00:02", "3/31/2025 8:00:02 AM x"}) {
        EXPECT_EQ(ParseGeneralDateTime(bad, us), std::nullopt) << bad;
    }
}

TEST(DateTime, DaysOutsideTheCalendarAreRefused) {
    EXPECT_EQ(DateFromParts(2025, 2, 30), std::nullopt);
    EXPECT_EQ(DateFromParts(2025, 13, 1), std::nullopt);
    EXPECT_EQ(DateFromParts(0, 1, 1), std::nullopt);
    EXPECT_EQ(DateFromParts(1900, 2, 29), std::nullopt);
    EXPECT_TRUE(DateFromParts(2000, 2, 29));
    EXPECT_EQ(At(2025, 1, 1) + TimeSpan{INT64_MAX}, DateTime{DateTime::kMaxTicks}) << "adding saturates";
}

TEST(SeasonCountdown, EachFormStartsAtItsBoundary) {
    const struct {
        TimeSpan left;
        const char* text;
    } cases[] = {
        {TimeSpan::FromMinutes(59) + TimeSpan::FromSeconds(59), "Season ends in 59m 59s"},
        {TimeSpan::FromHours(1), "Season ends in 1h 0m"},
        {TimeSpan::FromHours(1) + TimeSpan::FromMinutes(30), "Season ends in 1h 30m"},
        {TimeSpan::FromDays(1) - TimeSpan::FromSeconds(1), "Season ends in 23h 59m"},
        {TimeSpan::FromDays(1), "Season ends in 1d 0h"},
        {TimeSpan::FromDays(2) + TimeSpan::FromHours(5), "Season ends in 2d 5h"},
        {TimeSpan::FromDays(30) + TimeSpan::FromSeconds(2), "Season ends in 30d 0h"},
        {TimeSpan{}, "Season ends in 0m 0s"},
    };
    for (const auto& c : cases) EXPECT_EQ(SeasonCountdownText(c.left), c.text);
}

TEST(TimeAnswer, OnlyADatetimeTextWithItsOffsetCounts) {
    EXPECT_EQ(ReadTimeAnswer(R"({"datetime":"2025-03-01T10:00:00.123456+02:00","timeZone":"X"})"),
              At(2025, 3, 1, 8) + TimeSpan{1'234'560});
    for (const char* bad : {"{}", R"({"datetime":""})", R"({"datetime":"not a date"})", R"({"datetime":123})",
                            R"({"DateTime":"2025-03-01T10:00:00Z"})", R"(["2025-03-01T10:00:00Z"])", "<html>busy</html>", "",
                            R"({"datetime":"2025-03-01T10:00:00Z")"}) {
        EXPECT_EQ(ReadTimeAnswer(bad), std::nullopt) << bad;
    }
}

} // namespace
} // namespace Orrindale
