#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_behaviour.h"

namespace brimstall::playthrough {

// An `ads ...` line: how the stand-in ad service answers one kind of ad from then on. A
// script not about ads sets no fill, as a player without a network meets, so that no ad
// comes up in the middle of what it plays.
struct AdSetting {
    platform::ads::AdKind kind = platform::ads::AdKind::Interstitial;
    std::optional<platform::ads::AdFill> fill;
    std::optional<float> latencySeconds;
    std::optional<float> closeAfterSeconds;
};

// The words after `ads`: a kind (banner, medium rectangle, interstitial, rewarded, rewarded
// interstitial, app open, native), then `fill`, `no fill`, `failure`, `nothing`, `latency N s`
// or `close after N s`. A bad line gets nothing and `error` says what was expected.
std::optional<AdSetting> ReadAdSetting(const std::vector<std::string>& words, std::string& error);

void Apply(const AdSetting& setting, platform::ads::AdBehaviour& behaviour);

} // namespace brimstall::playthrough
