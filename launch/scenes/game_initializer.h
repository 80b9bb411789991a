#pragma once

#include <memory>
#include <optional>

#include "platform/ads/consent.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace platform {
class AsyncOperation;
class GameObject;
} // namespace platform

namespace Velmora::Brimstall {

// The launch scene's controller: asks for the player's ad consent, starts the ad service, has
// the player choose on the privacy panel (its own object) on the first run, and loads the home
// scene behind the loading screen, held until the player presses continue.
class GameInitializer : public platform::Component {
public:
    static constexpr const char* kPrivacyKey = "PrivacyPolicySet";
    static constexpr int kHomeScene = 1;

    std::shared_ptr<platform::ads::ConsentForm> _consentForm;
    bool useAppOpenAd = false;
    platform::Handle<platform::GameObject> loadingScreen;
    std::shared_ptr<platform::AsyncOperation> operation;
    // The home scene's load has reached 90 %; the loading screen waits for it.
    static inline bool isLoaded = false;
    // The ad service has said it is ready, in this run.
    static inline bool mobileAdsInitialized = false;
    bool alreadyLoaded = false;

    void Start() override;

    // The privacy panel's two buttons. Once the home scene's load has begun a further press
    // (Accept then Decline) is ignored: a second held load would orphan the first.
    void Accept();
    void Decline();
    // The loading screen's continue button: the home scene replaces the launch scene.
    void ClickToContinue();

    template <class T>
    static void Describe(T& type);

private:
    void OnConsentInfoUpdated(const std::optional<platform::ads::FormError>& error);
    void LoadConsentForm();
    void OnLoadConsentForm(std::shared_ptr<platform::ads::ConsentForm> form,
                           const std::optional<platform::ads::FormError>& error);
    void OnShowForm(const std::optional<platform::ads::FormError>& error);
    void OnAdServiceReady();
    void LoadHomeScene();
    platform::Routine AppOpenAdinTheStart();
    platform::Routine LoadSceneAsync(int sceneId);
};

} // namespace Velmora::Brimstall
