/*
 * Plays the consent flow on the current world's ad service: an update sets the status and whether
 * a form is available, a load hands out a form object, and a show waits for its dismissal. The
 * forms carry no state of their own; it all lives in the service. Completions are posted, so none
 * runs inside the call that asked for it, and an empty one is allowed.
 */
#include "platform/ads/consent.h"

#include "platform/ads/ad_service.h"

namespace platform::ads {

void ConsentInformation::Update(const ConsentRequestParameters& parameters, ErrorCompletion completion) {
    AdService& service = AdService::Current();
    service.Record(std::string("consent update (under age of consent: ") +
                   (parameters.tagForUnderAgeOfConsent ? "true" : "false") + ")");
    // The settings are read when this runs, so changes made during the latency count. On an error
    // the status and the form flag keep their earlier values.
    service.Post(service.settings.latencySeconds, [&service, completion = std::move(completion)] {
        if (service.settings.updateError) {
            if (completion) completion(FormError{*service.settings.updateError});
            return;
        }
        service.consentStatus = service.settings.consentRequired ? ConsentStatus::Required : ConsentStatus::NotRequired;
        service.consentFormAvailable = service.settings.formAvailable;
        if (completion) completion(std::nullopt);
    });
}

bool ConsentInformation::IsConsentFormAvailable() { return AdService::Current().consentFormAvailable; }

ConsentStatus ConsentInformation::ConsentStatus() { return AdService::Current().consentStatus; }

void ConsentForm::Load(LoadCompletion completion) {
    AdService& service = AdService::Current();
    service.Record("consent form load");
    service.Post(service.settings.latencySeconds, [&service, completion = std::move(completion)] {
        if (!completion) return;
        // A configured error comes before the availability check. With no successful update so far
        // the flag is still false, and the load fails.
        if (service.settings.formLoadError) completion(nullptr, FormError{*service.settings.formLoadError});
        else if (!service.consentFormAvailable) completion(nullptr, FormError{"No consent form is available"});
        else completion(std::make_shared<ConsentForm>(), std::nullopt);
    });
}

void ConsentForm::Show(ErrorCompletion completion) {
    AdService& service = AdService::Current();
    service.Record("consent form show");
    // Unlike the update and load errors, this one is read at the call, and it wins over a form
    // already on screen.
    std::optional<std::string> error = service.settings.formShowError;
    if (!error && service.formShown()) error = "A consent form is already on screen";
    if (error) {
        service.Post(service.settings.latencySeconds, [completion = std::move(completion), message = *error] {
            if (completion) completion(FormError{message});
        });
        return;
    }
    // The dismissal callback posts once more, so the completion comes in a later frame and not
    // inside the dismissal.
    service.ShowConsentForm([&service, completion = std::move(completion)] {
        service.Post(0, [completion] {
            if (completion) completion(std::nullopt);
        });
    });
}

} // namespace platform::ads
