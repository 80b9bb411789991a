#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ads/ad_types.h"

namespace platform::ads {

// What a load finds: an ad, no ad (the network's no-fill error), a failure with
// `failure`, or neither an ad nor an error.
enum class AdFill { Fill, NoFill, Failure, Nothing };

// How the local service answers one ad kind. Tests set it to reach every branch of a caller;
// the game runs with the defaults (every load fills).
struct AdBehaviour {
    AdFill fill = AdFill::Fill;
    // Seconds from a load to its completion.
    float latencySeconds = 0.2f;
    AdError failure{kInternalError, "Internal error."};
    // A show of a loaded ad fails to open with this error.
    std::optional<AdError> showFailure;
    // A rewarded ad earns its reward once it has been on screen this long; closed earlier, it
    // earns nothing.
    float rewardAfterSeconds = 1.0f;
    // A full-screen ad closes itself after this many seconds; zero or less leaves it on screen
    // until it is closed (its close button, or AdService::CloseAd).
    float closeAfterSeconds = 0;
    // What each impression is paid.
    std::int64_t paidMicros = 1500;
    std::string currencyCode = "USD";
    Reward reward{"coins", 10};
};

} // namespace platform::ads
