/*
 * Splits the seconds into hours, minutes and seconds and pads them with zeros: 125 gives "02:05"
 * and 3725 gives "1:02:05".
 */
#include "store/hud/timer_text.h"

#include <algorithm>
#include <cstdio>

namespace Velmora::Brimstall {

std::string TimerText(int seconds) {
    const int total = std::max(seconds, 0);
    const int hours = total / 3600;
    const int minutes = total / 60 % 60;
    const int rest = total % 60;
    char buffer[32];
    if (hours > 0) std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d", hours, minutes, rest);
    else std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes, rest);
    return buffer;
}

} // namespace Velmora::Brimstall
