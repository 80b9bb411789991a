/*
 * Turns a saved quaternion into a usable rotation and fills a save record for a new game.
 */
#include "store/state/game_data.h"

#include <cmath>

#include "store/day/time_range.h"
#include "store/state/game_config.h"

namespace Velmora::Brimstall {

platform::Quaternion Orientation::ToQuaternion() const {
    const platform::Quaternion q(W, X, Y, Z);
    const float length = glm::length(q);
    // A default Orientation is all zeros, so its length is 0 and dividing by it would give NaN.
    if (!std::isfinite(length) || length < 1e-6f) return platform::IdentityRotation();
    return q / length;
}

// Fields not set here, such as CurrentExperience, keep their values, which are zero in a fresh
// GameData.
void GameData::Initialize(const GameConfig& config) {
    StoreName = config.DefaultStoreName();
    PlayerMoney = config.StartingMoney();
    CurrentLevel = 1;
    SavedFurnitures = {};
    SavedBoxes = {};
    CustomPrices = {};
    LicensedProducts = {};
    TotalDays = 1;
    TotalMinutes = TimeRange::ToMinutes(config.OpenTime().StartHour, config.OpenTime().StartMinute);
    CurrentSummary = SummaryData(config.StartingMoney());
    CurrentMission = MissionData(1);
}

} // namespace Velmora::Brimstall
