#pragma once

#include <string>

#include "platform/ads/ad_types.h"
#include "platform/data/asset.h"

namespace platform::ads {

// The local service's published test unit of each ad format, from the resource
// "Ads/TestAdUnits". A load for one of them is marked as a test ad in its response.
class TestAdUnits : public Asset {
public:
    // The data's units, or built-in ones (with one error in the log per run) when the resource is missing.
    static const TestAdUnits& Get();
    // The medium rectangle shares the banner's test unit.
    const std::string& For(AdKind kind) const;
    bool IsTestUnit(const std::string& adUnitId) const;

    std::string banner = "local-test/banner";
    std::string interstitial = "local-test/interstitial";
    std::string rewarded = "local-test/rewarded";
    std::string rewardedInterstitial = "local-test/rewarded-interstitial";
    std::string appOpen = "local-test/app-open";
    std::string native = "local-test/native";

    template <class T>
    static void Describe(T& type);
};

} // namespace platform::ads
