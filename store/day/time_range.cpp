/*
 * Tests a minute of the day against a range that may wrap past midnight.
 */
#include "store/day/time_range.h"

namespace Velmora::Brimstall {

bool TimeRange::IsWithinRange(int t) const {
    const int s = ToMinutes(StartHour, StartMinute);
    const int e = ToMinutes(EndHour, EndMinute);
    // 20:00-06:00 is 1200 to 360: 1380 passes the first test, 300 the second.
    if (e < s) return t >= s || t < e;
    return s <= t && t < e;
}

} // namespace Velmora::Brimstall
