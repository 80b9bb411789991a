/*
 * Words the time left in two neighbouring units, chosen by its size, and puts the multiplier
 * before it.
 */
#include "seasonpass/booster/boost_countdown.h"

#include "platform/text/format.h"

namespace Orrindale {

std::string BoostCountdownText(int multiplier, TimeSpan remaining) {
    std::string left;
    // Both bounds are strict: exactly one hour reads "1h 0m" and exactly one day "1d 0h".
    if (remaining < TimeSpan::FromHours(1)) {
        left = platform::Format("{0}m {1}s", remaining.Minutes(), remaining.Seconds());
    } else if (remaining < TimeSpan::FromDays(1)) {
        left = platform::Format("{0}h {1}m", remaining.Hours(), remaining.Minutes());
    } else {
        left = platform::Format("{0}d {1}h", remaining.Days(), remaining.Hours());
    }
    return platform::Format("Xp x {0} ends in {1}", multiplier, left);
}

} // namespace Orrindale
