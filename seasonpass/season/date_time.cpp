/*
 * Converts between calendar text and a single count of ticks from 0001-01-01. Both parsers walk
 * the text with one cursor, which the small readers move only on a match, and then pass the
 * numbers to FromParts for the range checks. A failure at any step gives an empty result, not a
 * partly read date. Adding a time span behaves differently: it clamps to the range from 0 to
 * kMaxTicks instead of failing.
 */
#include "seasonpass/season/date_time.h"

#include <cctype>

#include "platform/math/civil_date.h"

namespace Orrindale {

namespace {
// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochDays = 719162;

// The month is tested before DaysInMonth is asked about it. 29 February passes for 2024 and fails
// for 2023, and a second of 60 is refused.
std::optional<DateTime> FromParts(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > platform::DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    // DaysFromCivil counts from 1970-01-01, so the shift makes 0001-01-01 day 0 and 1970-01-01 day
    // 719162.
    const std::int64_t days = platform::DaysFromCivil(year, month, day) + kUnixEpochDays;
    return DateTime{days * TimeSpan::kTicksPerDay + hour * TimeSpan::kTicksPerHour + minute * TimeSpan::kTicksPerMinute +
                    second * TimeSpan::kTicksPerSecond};
}

// Reads exactly `count` digits at `at`, moving past them.
std::optional<int> Digits(std::string_view text, std::size_t& at, std::size_t count) {
    // On failure the cursor stays where it was, here and at a character that is not a digit.
    if (text.size() < at + count) return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    at += count;
    return value;
}

// One or two digits, as the culture's short forms write them.
std::optional<int> ShortNumber(std::string_view text, std::size_t& at) {
    // Takes a second digit whenever there is one. From "123/" it reads 12, and the caller's search
    // for '/' then fails on the 3.
    std::size_t count = 0;
    while (count < 2 && at + count < text.size() && std::isdigit(static_cast<unsigned char>(text[at + count]))) ++count;
    return count == 0 ? std::nullopt : Digits(text, at, count);
}

// A miss leaves the cursor in place, so callers can also use this to test for an optional part
// such as the fraction's point.
bool Expect(std::string_view text, std::size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

bool ExpectText(std::string_view text, std::size_t& at, std::string_view word) {
    // An empty word would match anywhere, so a culture with an empty pm designator would make
    // every time an afternoon one.
    if (word.empty() || text.substr(at, word.size()) != word) return false;
    at += word.size();
    return true;
}

// Fills with zeros on the left: 7 at width 2 becomes "07". A longer number is written in full, not
// cut.
void Pad(std::string& out, std::int64_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    out += digits;
}
} // namespace

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    return DateTime{kUnixEpochDays * TimeSpan::kTicksPerDay} + TimeSpan::FromSeconds(seconds);
}

DateTime DateTime::operator+(TimeSpan span) const {
    std::int64_t sum = 0;
    // Starting from ticks of 0 or more, the sum can only overflow upward, so an overflow ends at
    // kMaxTicks like any sum beyond it.
    if (__builtin_add_overflow(ticks, span.ticks, &sum) || sum > kMaxTicks) return {kMaxTicks};
    return {sum < 0 ? 0 : sum};
}

std::optional<DateTime> DateFromParts(int year, int month, int day) { return FromParts(year, month, day, 0, 0, 0); }

// The zone is required: text that ends after the seconds or the fraction is refused, since its
// moment in UTC would be unknown.
std::optional<DateTime> ParseIsoDateTime(std::string_view text) {
    std::size_t at = 0;
    const auto year = Digits(text, at, 4);
    if (!year || !Expect(text, at, '-')) return std::nullopt;
    const auto month = Digits(text, at, 2);
    if (!month || !Expect(text, at, '-')) return std::nullopt;
    const auto day = Digits(text, at, 2);
    if (!day || !Expect(text, at, 'T')) return std::nullopt;
    const auto hour = Digits(text, at, 2);
    if (!hour || !Expect(text, at, ':')) return std::nullopt;
    const auto minute = Digits(text, at, 2);
    if (!minute || !Expect(text, at, ':')) return std::nullopt;
    const auto second = Digits(text, at, 2);
    if (!second) return std::nullopt;
    std::int64_t fraction = 0;
    if (Expect(text, at, '.')) {
        int count = 0;
        for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at, ++count) {
            // Seven digits reach down to a single tick; an eighth is refused instead of being
            // rounded.
            if (count == 7) return std::nullopt;
            fraction = fraction * 10 + (text[at] - '0');
        }
        if (count == 0) return std::nullopt;
        // Scales a shorter fraction up to seven digits: ".5" is read as 5 and becomes 5000000
        // ticks, half a second.
        for (; count < 7; ++count) fraction *= 10;
    }
    std::int64_t offsetTicks = 0;
    if (!Expect(text, at, 'Z')) {
        if (at >= text.size() || (text[at] != '+' && text[at] != '-')) return std::nullopt;
        const int sign = text[at++] == '-' ? -1 : 1;
        const auto offsetHours = Digits(text, at, 2);
        if (!offsetHours || !Expect(text, at, ':')) return std::nullopt;
        const auto offsetMinutes = Digits(text, at, 2);
        if (!offsetMinutes || *offsetHours > 14 || *offsetMinutes > 59) return std::nullopt;
        // Local time is UTC plus the offset, so the offset is subtracted below: 02:00 at +02:00 is
        // 00:00 UTC.
        offsetTicks = sign * (*offsetHours * TimeSpan::kTicksPerHour + *offsetMinutes * TimeSpan::kTicksPerMinute);
    }
    if (at != text.size()) return std::nullopt;
    const auto local = FromParts(*year, *month, *day, *hour, *minute, *second);
    if (!local) return std::nullopt;
    const std::int64_t utc = local->ticks + fraction - offsetTicks;
    // Applying the offset can carry a valid local date out of range: 0001-01-01T00:00:00+01:00
    // lies an hour before tick 0. Tick 0 itself is refused as well.
    if (utc <= 0 || utc > DateTime::kMaxTicks) return std::nullopt;
    return DateTime{utc};
}

// Writes UTC with seven fraction digits, so ParseIsoDateTime gets back the exact tick; only tick 0
// is written but not read again.
std::string FormatRoundTrip(DateTime moment) {
    const std::int64_t days = moment.ticks / TimeSpan::kTicksPerDay;
    const std::int64_t inDay = moment.ticks % TimeSpan::kTicksPerDay;
    const platform::CivilDate date = platform::CivilFromDays(days - kUnixEpochDays);
    std::string out;
    Pad(out, date.year, 4);
    out += '-';
    Pad(out, date.month, 2);
    out += '-';
    Pad(out, date.day, 2);
    out += 'T';
    Pad(out, inDay / TimeSpan::kTicksPerHour, 2);
    out += ':';
    // Minutes since midnight, less the full hours: at 13:05 that is 785, and 785 % 60 leaves 5.
    Pad(out, inDay / TimeSpan::kTicksPerMinute % 60, 2);
    out += ':';
    Pad(out, inDay / TimeSpan::kTicksPerSecond % 60, 2);
    out += '.';
    Pad(out, inDay % TimeSpan::kTicksPerSecond, 7);
    out += 'Z';
    return out;
}

// Reads month/day/year and a 12-hour time, such as "3/9/2024 1:05:09 PM" where the culture's
// designator is "PM". No offset is applied: the result is the clock time as written.
std::optional<DateTime> ParseGeneralDateTime(std::string_view text, const platform::Culture& culture) {
    std::size_t at = 0;
    const auto month = ShortNumber(text, at);
    if (!month || !Expect(text, at, '/')) return std::nullopt;
    const auto day = ShortNumber(text, at);
    if (!day || !Expect(text, at, '/')) return std::nullopt;
    const auto year = Digits(text, at, 4);
    if (!year || !Expect(text, at, ' ')) return std::nullopt;
    const auto hour = ShortNumber(text, at);
    if (!hour || !Expect(text, at, ':')) return std::nullopt;
    const auto minute = Digits(text, at, 2);
    if (!minute || !Expect(text, at, ':')) return std::nullopt;
    const auto second = Digits(text, at, 2);
    if (!second || !Expect(text, at, ' ')) return std::nullopt;
    const bool pm = ExpectText(text, at, culture.pmDesignator);
    if (!pm && !ExpectText(text, at, culture.amDesignator)) return std::nullopt;
    // The hour must be checked before the conversion below, where % 12 would quietly turn 0 or 13
    // into a valid hour.
    if (at != text.size() || *hour < 1 || *hour > 12) return std::nullopt;
    // On a 12-hour clock 12 comes before 1, so 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes
    // 15.
    return FromParts(*year, *month, *day, *hour % 12 + (pm ? 12 : 0), *minute, *second);
}

} // namespace Orrindale
