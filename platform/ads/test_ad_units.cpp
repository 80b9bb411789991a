/*
 * Supplies the ad unit ids used for test ads, from a data resource or, failing that, from the
 * defaults written in the class. The field names registered here are the keys the data is read by,
 * so renaming one breaks existing data.
 */
#include "platform/ads/test_ad_units.h"

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/data/data_library.h"

namespace platform::ads {

BRIM_REGISTER_TYPE(TestAdUnits);

template <class T>
void TestAdUnits::Describe(T& type) {
    type.Field("banner", &TestAdUnits::banner)
        .Field("interstitial", &TestAdUnits::interstitial)
        .Field("rewarded", &TestAdUnits::rewarded)
        .Field("rewardedInterstitial", &TestAdUnits::rewardedInterstitial)
        .Field("appOpen", &TestAdUnits::appOpen)
        .Field("native", &TestAdUnits::native);
}

const TestAdUnits& TestAdUnits::Get() {
    if (const auto* units = Resources::Load<TestAdUnits>("Ads/TestAdUnits")) return *units;
    // Static because callers receive a reference that must outlive the call.
    static const TestAdUnits builtIn;
    // Every load asks for the units: say it once, not on each.
    static bool told = false;
    if (!told) Debug::LogError("No test ad units in the data (Ads/TestAdUnits): the built-in ones are used");
    told = true;
    return builtIn;
}

const std::string& TestAdUnits::For(AdKind kind) const {
    switch (kind) {
        case AdKind::Banner:
        case AdKind::MediumRectangle: return banner;
        case AdKind::Interstitial: return interstitial;
        case AdKind::Rewarded: return rewarded;
        case AdKind::RewardedInterstitial: return rewardedInterstitial;
        case AdKind::AppOpen: return appOpen;
        case AdKind::Native: return native;
    }
    // Reached only by a value outside the listed kinds.
    return banner;
}

// Compares whole ids, so a unit that merely starts like a test unit doesn't match.
bool TestAdUnits::IsTestUnit(const std::string& adUnitId) const {
    for (const std::string* unit : {&banner, &interstitial, &rewarded, &rewardedInterstitial, &appOpen, &native}) {
        if (*unit == adUnitId) return true;
    }
    return false;
}

} // namespace platform::ads
