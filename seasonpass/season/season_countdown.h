#pragma once

#include <string>

#include "seasonpass/season/date_time.h"

namespace Orrindale {

// "Season ends in 59m 59s" under an hour, "1h 30m" under a day, "2d 5h" from a day on: exactly
// one hour shows "1h 0m" and exactly one day "1d 0h".
std::string SeasonCountdownText(TimeSpan remaining);

} // namespace Orrindale
