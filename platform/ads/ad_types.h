#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::ads {

// The ad formats the local service serves; each has its own behaviour and test unit.
enum class AdKind { Banner, MediumRectangle, Interstitial, Rewarded, RewardedInterstitial, AppOpen, Native };
inline constexpr int kAdKindCount = 7;

const char* NameOf(AdKind kind);

// Why a load or a show failed: the network's code and its message.
struct AdError {
    int code = 0;
    std::string message;

    const std::string& GetMessage() const { return message; }
    int GetCode() const { return code; }
};

// Error codes, as the service reports them.
inline constexpr int kInternalError = 0;
inline constexpr int kInvalidRequest = 1;
inline constexpr int kNoFill = 3;

struct AdRequest {
    std::vector<std::string> keywords;
};

// What an impression earned: an amount in millionths of the currency unit.
struct AdValue {
    std::int64_t value = 0;
    std::string currencyCode;
};

struct Reward {
    std::string type;
    double amount = 0;
};

enum class AppState { Foreground, Background };

const char* NameOf(AppState state);

} // namespace platform::ads
