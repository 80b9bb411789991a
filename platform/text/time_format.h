#pragma once

#include <string>
#include <string_view>

#include "platform/text/culture.h"

namespace platform {

// A time of day (hour 0-23) written with a custom pattern: "h" and "hh" the 12-hour hour,
// "H" and "HH" the 24-hour hour, "m"/"mm" the minute, "s"/"ss" the second (doubled letters
// pad to two digits), "t" the first letter of the culture's AM/PM designator and "tt" all
// of it. Every other character is copied as it stands.
std::string FormatTimeOfDay(const Culture& culture, int hour, int minute, int second, std::string_view pattern);

}  // namespace platform
