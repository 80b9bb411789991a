#pragma once

#include <cstdint>

namespace platform {

// A day of the proleptic Gregorian calendar.
struct CivilDate {
    std::int64_t year;
    int month;
    int day;
};

// Days since 1970-01-01, negative before it; any month and day are taken as they stand.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day);
CivilDate CivilFromDays(std::int64_t daysSince1970);
// 28 to 31; `month` is 1 to 12.
int DaysInMonth(std::int64_t year, int month);

} // namespace platform
