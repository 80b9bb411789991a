#include "seasonpass/season/season_countdown.h"

namespace Orrindale {

std::string SeasonCountdownText(TimeSpan remaining) {
    std::string text = "Season ends in ";
    if (remaining < TimeSpan::FromHours(1)) {
        return text + std::to_string(remaining.Minutes()) + "m " + std::to_string(remaining.Seconds()) + "s";
    }
    if (remaining < TimeSpan::FromDays(1)) {
        return text + std::to_string(remaining.Hours()) + "h " + std::to_string(remaining.Minutes()) + "m";
    }
    return text + std::to_string(remaining.Days()) + "d " + std::to_string(remaining.Hours()) + "h";
}

} // namespace Orrindale
