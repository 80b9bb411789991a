/*
 * Gives ad kinds and app states their fixed texts as string literals, so the returned pointers
 * stay valid for the whole run and are not to be freed.
 */
#include "platform/ads/ad_types.h"

namespace platform::ads {

const char* NameOf(AdKind kind) {
    switch (kind) {
        case AdKind::Banner: return "banner";
        case AdKind::MediumRectangle: return "medium rectangle";
        case AdKind::Interstitial: return "interstitial";
        case AdKind::Rewarded: return "rewarded";
        case AdKind::RewardedInterstitial: return "rewarded interstitial";
        case AdKind::AppOpen: return "app-open";
        case AdKind::Native: return "native";
    }
    // Reached only by a value outside the listed kinds.
    return "unknown";
}

const char* NameOf(AppState state) { return state == AppState::Foreground ? "Foreground" : "Background"; }

} // namespace platform::ads
