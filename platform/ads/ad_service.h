#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_behaviour.h"
#include "platform/ads/ad_overlay.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/consent_status.h"
#include "platform/core/event.h"

namespace platform {

class World;

namespace ads {

// How the local ad service behaves. No ad network is reachable, so this is the whole of the
// "network": tests set it to reach every branch; the game runs with the defaults.
struct AdServiceSettings {
    // Seconds from a request to its completion (consent update, form load, form show errors).
    float latencySeconds = 0.1f;
    // Seconds from a start-up request to its completion.
    float startUpSeconds = 0.5f;
    // What a successful consent update finds out.
    bool consentRequired = false;
    bool formAvailable = true;
    // The consent status once the player has dismissed a shown form.
    ConsentStatus statusAfterDismiss = ConsentStatus::Obtained;
    // A shown form dismisses itself after this many seconds, as if the player had closed it;
    // zero or less leaves it on screen until DismissConsentForm (a test, or the window's
    // overlay) closes it.
    float formDismissSeconds = 2.0f;
    // An error text makes that step fail.
    std::optional<std::string> updateError;
    std::optional<std::string> formLoadError;
    std::optional<std::string> formShowError;
};

class BannerView;
class FullScreenAd;

// What a load found, handed to the format's own completion.
struct LoadOutcome {
    bool filled = false;
    std::optional<AdError> error;
    std::string responseInfo;
};

struct LoadRecord {
    AdKind kind;
    std::string adUnitId;
    std::vector<std::string> keywords;
};

struct InitializationStatus {
    // The ad sources that answered the start-up; the local service is the only one.
    std::vector<std::string> readySources;
};

// The world's stand-in ad SDK. Every completion and ad event is delivered on the main loop,
// at the start of a later frame, never inside the call that asked for it; those due in one
// frame arrive in the order they fell due (equal times: as asked). Timing is in unscaled game time.
class AdService {
public:
    explicit AdService(World& world);
    ~AdService();
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

    // The current world's service, created on first use.
    static AdService& Current();
    static AdService& Of(World& world);

    AdServiceSettings settings;

    // There is no other thread here: the switch is recorded, and a start-up asked for before it
    // is set gets a warning, since a real network's events would then arrive off the main thread.
    void SetRaiseAdEventsOnMainThread(bool enabled);
    bool raisesAdEventsOnMainThread() const { return mainThreadEvents_; }
    // Every start-up request gets its own completion.
    void Initialize(std::function<void(const InitializationStatus&)> completion);

    // Runs `action` on the main loop after `seconds`, at the earliest in the next frame.
    void Post(float seconds, std::function<void()> action);

    // The last kKeptRecords requests and loads are kept: the game runs for hours.
    static constexpr std::size_t kKeptRecords = 256;

    // What the game asked of the service lately, in order, as short lines ("start-up", ...).
    const std::vector<std::string>& requests() const { return requests_; }
    void Record(std::string request);

    // The consent module's state.
    ConsentStatus consentStatus = ConsentStatus::Unknown;
    bool consentFormAvailable = false;
    // A form on screen, waiting to be dismissed.
    bool formShown() const { return static_cast<bool>(onFormDismissed_); }
    void ShowConsentForm(std::function<void()> onDismissed);
    // The player closes the shown form; nothing when none is shown.
    void DismissConsentForm();

    // How loads and shows of one ad kind go; read when each completes.
    AdBehaviour& behaviour(AdKind kind) { return behaviours_[static_cast<int>(kind)]; }

    // The latest loads asked for, in order, and the count per kind over the whole run.
    const std::vector<LoadRecord>& loads() const { return loads_; }
    int loadCount(AdKind kind) const { return loadCounts_[static_cast<int>(kind)]; }
    // The full-screen ads loaded and not destroyed, oldest first.
    std::vector<std::shared_ptr<FullScreenAd>> liveAds() const;
    // The banner and medium-rectangle views someone still holds, destroyed or not, oldest first.
    std::vector<std::shared_ptr<BannerView>> bannerViews() const;
    int viewsCreated() const { return viewIds_; }

    // The full-screen ad on screen, if any; the player's close and tap on it.
    FullScreenAd* adOnScreen() const { return onScreen_.get(); }
    void CloseAd();
    void ClickAd();

    // Raised on the main loop for the app's pause (Background) and resume (Foreground).
    Event<AppState>& appStateChanged() { return appStateChanged_; }
    void NotifyAppState(AppState state);

    // The ad inspector, a debugging overlay; its completion comes once it is closed.
    void OpenAdInspector(std::function<void(const std::optional<AdError>&)> completion);
    bool inspectorOpen() const { return static_cast<bool>(onInspectorClosed_); }
    void CloseAdInspector(std::optional<AdError> error = std::nullopt);

    AdOverlay& overlay() { return overlay_; }

    // The ad formats' side.
    void Load(AdKind kind, const std::string& adUnitId, const AdRequest& request,
              std::function<void(const LoadOutcome&)> completion);
    void Show(std::shared_ptr<FullScreenAd> ad, std::function<void(const Reward&)> onReward);
    void Keep(const std::shared_ptr<FullScreenAd>& ad) { ads_.push_back(ad); }
    void Forget(const FullScreenAd& ad);
    void Keep(const std::shared_ptr<BannerView>& view);
    int NextViewId() { return ++viewIds_; }
    // Turns the world's pause and resume into app-state notifications, from the first listener on.
    void WatchApplicationPause();

private:
    struct Delivery {
        double due;
        long askedInFrame;
        std::function<void()> action;
    };

    void Deliver();

    World& world_;
    bool mainThreadEvents_ = false;
    std::vector<std::string> requests_;
    std::vector<Delivery> queue_;
    std::function<void()> onFormDismissed_;
    long formShowing_ = 0;

    LoadOutcome Resolve(AdKind kind, const std::string& adUnitId);
    void EndShowing();

    std::array<AdBehaviour, kAdKindCount> behaviours_{};
    std::vector<LoadRecord> loads_;
    std::array<int, kAdKindCount> loadCounts_{};
    int loadsAsked_ = 0;
    std::vector<std::weak_ptr<FullScreenAd>> ads_;
    std::vector<std::weak_ptr<BannerView>> views_;
    int viewIds_ = 0;
    long responses_ = 0;
    std::shared_ptr<FullScreenAd> onScreen_;
    long showing_ = 0;
    Event<AppState> appStateChanged_;
    bool watchingPause_ = false;
    std::function<void(const std::optional<AdError>&)> onInspectorClosed_;
    AdOverlay overlay_;
};

} // namespace ads
} // namespace platform
