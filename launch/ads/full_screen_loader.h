#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/ad_types.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "store/player/busy_hold.h"

namespace platform::ads {
class FullScreenAd;
}

namespace Velmora::Brimstall {

// What one full-screen loader writes to the log, and how it bounds its reloads.
struct FullScreenLoaderProfile {
    platform::ads::AdKind kind;
    // Seconds from the start step to the first load; none for a loader its caller loads.
    std::optional<float> firstLoadDelay;
    float limiterPeriod;
    // The highest reload count at which a failed show still reloads.
    int cap;
    bool keywordRequest;
    // On close and on a failed show: reload before the log line instead of after it.
    bool reloadBeforeCloseLog;
    bool reloadBeforeFailLog;
    const char* limiterReset;
    const char* loading;
    const char* loadFailed;
    const char* loaded;
    const char* paid;
    const char* impression;
    const char* clicked;
    const char* opened;
    const char* closed;
    const char* failedToOpen;
};

// Keeps one full-screen ad of its format: loads it, writes every event of it to the log, and
// loads the next after it closed or failed to open (the latter only as often as the limiter
// allows per period). A load that arrives while an earlier ad is held replaces it: the earlier
// one is destroyed, so only the newest ad's handlers remain. The one exception is the held ad
// while it is on screen: a load then does nothing, and its close loads the next. While its ad
// is on screen the player stands still behind it.
class FullScreenLoader : public platform::Component {
public:
    bool testAds = false;
    // Reloads made after failed shows since the last limiter reset.
    int reloadcount = 0;
    std::string _adUnitId;

    void OnDestroy() override;
    void ReloadLimiterReset();
    bool AdReady() const;
    const std::shared_ptr<platform::ads::FullScreenAd>& heldAd() const { return held_; }

protected:
    using Completion = std::function<void(std::shared_ptr<platform::ads::FullScreenAd>, const std::optional<platform::ads::AdError>&)>;

    virtual const FullScreenLoaderProfile& profile() const = 0;
    virtual const std::string& productionUnit() const = 0;
    virtual void Request(const platform::ads::AdRequest& request, Completion completion) = 0;

    // The start step's work: choose the unit, start the first load and the limiter.
    void ChooseUnit();
    void StartFirstLoad();
    void StartLimiter();
    void LoadAd();

private:
    platform::Routine FirstLoad(float delay);
    void Hold(std::shared_ptr<platform::ads::FullScreenAd> ad);
    bool HeldOnScreen() const;
    void OnClosed();
    void OnFailedToOpen(const platform::ads::AdError& error);

    std::shared_ptr<platform::ads::FullScreenAd> held_;
    PlayerBusyHold coveredPlayer_;
};

// The request keyword of the rewarded kinds, the banner and the medium rectangle.
inline constexpr const char* kAdContentKeyword = "supermarket";

} // namespace Velmora::Brimstall
