#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/culture.h"

namespace Orrindale {

// A length of time in 100-nanosecond ticks; its parts truncate toward zero.
struct TimeSpan {
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

    std::int64_t ticks = 0;

    static constexpr TimeSpan FromSeconds(std::int64_t s) { return {s * kTicksPerSecond}; }
    static constexpr TimeSpan FromMinutes(std::int64_t m) { return {m * kTicksPerMinute}; }
    static constexpr TimeSpan FromHours(std::int64_t h) { return {h * kTicksPerHour}; }
    static constexpr TimeSpan FromDays(std::int64_t d) { return {d * kTicksPerDay}; }

    std::int64_t Days() const { return ticks / kTicksPerDay; }
    int Hours() const { return static_cast<int>(ticks / kTicksPerHour % 24); }
    int Minutes() const { return static_cast<int>(ticks / kTicksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }

    constexpr TimeSpan operator+(TimeSpan other) const { return {ticks + other.ticks}; }
    constexpr TimeSpan operator-(TimeSpan other) const { return {ticks - other.ticks}; }
    auto operator<=>(const TimeSpan&) const = default;
};

// A moment in UTC, in ticks since 0001-01-01 00:00; the least value stands for "not known".
struct DateTime {
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

    std::int64_t ticks = 0;

    static constexpr DateTime MinValue() { return {}; }
    bool known() const { return ticks != 0; }
    static DateTime FromUnixSeconds(std::int64_t seconds);

    // Stays within year 1 to 9999 whatever is added.
    DateTime operator+(TimeSpan span) const;
    TimeSpan operator-(const DateTime& other) const { return {ticks - other.ticks}; }
    auto operator<=>(const DateTime&) const = default;
};

// 00:00:00 UTC of that day, or nothing when there is no such day in years 1 to 9999.
std::optional<DateTime> DateFromParts(int year, int month, int day);

// "YYYY-MM-DDThh:mm:ss[.fraction](Z|+hh:mm|-hh:mm)", up to 7 fraction digits, as UTC; nothing
// for any other text, a missing offset included.
std::optional<DateTime> ParseIsoDateTime(std::string_view text);
// "2025-03-31T08:00:02.0000000Z": every tick kept, readable whatever the device's culture.
std::string FormatRoundTrip(DateTime moment);
// The culture's general form of an earlier build, "3/31/2025 8:00:02 AM" (month/day/year,
// 12-hour clock with the culture's AM and PM designators).
std::optional<DateTime> ParseGeneralDateTime(std::string_view text, const platform::Culture& culture);

} // namespace Orrindale
