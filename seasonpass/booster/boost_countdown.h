#pragma once

#include <string>

#include "seasonpass/season/date_time.h"

namespace Orrindale {

// "Xp x 2 ends in 59m 59s" under an hour, "1h 30m" under a day, "2d 5h" from a day on, so that
// a boost of more than a day does not read as a few hours.
std::string BoostCountdownText(int multiplier, TimeSpan remaining);

} // namespace Orrindale
