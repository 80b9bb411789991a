#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/consent_status.h"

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

struct InitializationStatus {
    // The ad sources that answered the start-up; the local service is the only one.
    std::vector<std::string> readySources;
};

// The world's stand-in ad SDK. Every completion and ad event is delivered on the main loop,
// at the start of a later frame, never inside the call that asked for it; those due in one
// frame arrive in the order they fell due (equal times: as asked). Timing is in unscaled game time.
class AdService {
public:
    explicit AdService(World& world) : world_(world) {}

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

    // What the game asked of the service, in order, as short lines ("start-up", ...).
    const std::vector<std::string>& requests() const { return requests_; }
    void Record(std::string request) { requests_.push_back(std::move(request)); }

    // The consent module's state.
    ConsentStatus consentStatus = ConsentStatus::Unknown;
    bool consentFormAvailable = false;
    // A form on screen, waiting to be dismissed.
    bool formShown() const { return static_cast<bool>(onFormDismissed_); }
    void ShowConsentForm(std::function<void()> onDismissed);
    // The player closes the shown form; nothing when none is shown.
    void DismissConsentForm();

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
};

} // namespace ads
} // namespace platform
