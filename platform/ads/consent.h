#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/consent_status.h"

namespace platform::ads {

struct ConsentRequestParameters {
    // Whether the player is under the age of consent.
    bool tagForUnderAgeOfConsent = false;
};

struct FormError {
    std::string message;
};

using ErrorCompletion = std::function<void(const std::optional<FormError>&)>;

// The consent module of the current world's ad service.
class ConsentInformation {
public:
    // Finds out whether consent is required; the completion gets an error or none.
    static void Update(const ConsentRequestParameters& parameters, ErrorCompletion completion);
    static bool IsConsentFormAvailable();
    static ads::ConsentStatus ConsentStatus();
};

// A consent form, loaded from the consent module and shown over the game.
class ConsentForm {
public:
    using LoadCompletion = std::function<void(std::shared_ptr<ConsentForm>, const std::optional<FormError>&)>;

    // The completion gets the form, or none and an error.
    static void Load(LoadCompletion completion);
    // The completion comes once the player has dismissed the form, or with the error that kept
    // it off the screen (a form already on screen is one).
    void Show(ErrorCompletion completion);
};

} // namespace platform::ads
