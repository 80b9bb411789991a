/*
 * Runs three strands from Start: the consent form, the ad service's start-up and the held load of
 * the home scene. The first two answer through callbacks on later frames, while the load begins as
 * soon as a privacy choice is stored, whether that is found by Start, by the ad service's answer
 * or made by a press on the panel. alreadyLoaded keeps these routes from starting the load twice.
 * The routine then reports readiness through isLoaded, and ClickToContinue lets the scene in.
 */
#include "launch/scenes/game_initializer.h"

#include "launch/ads/app_open_ads.h"
#include "launch/scenes/loading_screen_for_splash.h"
#include "platform/ads/ad_service.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/services/preferences.h"

namespace Velmora::Brimstall {

namespace {
constexpr float kAppOpenLoadDelay = 0.1f;
constexpr float kAppOpenShowDelay = 2.5f;
constexpr float kLoadedProgress = 0.9f;

bool PrivacyChosen() { return platform::Preferences::HasKey(GameInitializer::kPrivacyKey); }

// The ad service answers on a later frame, when the launch scene may be gone.
template <class F>
auto WhileAlive(GameInitializer& self, F call) {
    // The callback holds a handle in place of a bare pointer, so an answer that comes after the
    // controller is destroyed finds it empty and is dropped.
    return [owner = platform::Handle<GameInitializer>(&self), call](auto&&... args) {
        if (GameInitializer* alive = owner.get()) call(*alive, std::forward<decltype(args)>(args)...);
    };
}
} // namespace

void GameInitializer::Start() {
    // The flag is static, so it could still be true from an earlier visit to the launch scene.
    isLoaded = false;
    platform::ads::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    platform::ads::AdService& ads = platform::ads::AdService::Current();
    ads.SetRaiseAdEventsOnMainThread(true);
    platform::ads::ConsentInformation::Update(
        parameters, WhileAlive(*this, [](GameInitializer& self, const std::optional<platform::ads::FormError>& error) {
            self.OnConsentInfoUpdated(error);
        }));
    ads.Initialize(WhileAlive(*this, [](GameInitializer& self, const platform::ads::InitializationStatus&) {
        self.OnAdServiceReady();
    }));
    // When the flag is already set, the panel and the load are left to OnAdServiceReady, which
    // makes the same choice.
    if (mobileAdsInitialized) return;
    if (!PrivacyChosen()) {
        gameObject().SetActive(true);
        return;
    }
    LoadHomeScene();
}

void GameInitializer::Accept() {
    if (alreadyLoaded) return;
    // PrivacyChosen asks only whether the key exists, so from here on later runs pass the panel
    // by.
    platform::Preferences::SetInt(kPrivacyKey, 1);
    if (useAppOpenAd) StartCoroutine(AppOpenAdinTheStart());
    LoadHomeScene();
}

void GameInitializer::Decline() { Accept(); }

void GameInitializer::ClickToContinue() {
    // Before a load has begun there is no operation, and a press does nothing.
    if (operation) operation->allowSceneActivation = true;
}

void GameInitializer::LoadHomeScene() {
    StartCoroutine(LoadSceneAsync(kHomeScene));
    // Set when the load begins and not when it ends, because a load held for the player can stay
    // open for a long time.
    alreadyLoaded = true;
}

void GameInitializer::OnAdServiceReady() {
    mobileAdsInitialized = true;
    if (!PrivacyChosen()) {
        gameObject().SetActive(true);
        return;
    }
    if (useAppOpenAd) StartCoroutine(AppOpenAdinTheStart());
    // A player who chose in an earlier run may already have a load under way from Start; then only
    // the ad is added.
    if (!alreadyLoaded) LoadHomeScene();
}

void GameInitializer::OnConsentInfoUpdated(const std::optional<platform::ads::FormError>& error) {
    if (error) {
        platform::Debug::LogError(error->message);
        return;
    }
    if (platform::ads::ConsentInformation::IsConsentFormAvailable()) LoadConsentForm();
}

void GameInitializer::LoadConsentForm() {
    platform::ads::ConsentForm::Load(
        WhileAlive(*this, [](GameInitializer& self, std::shared_ptr<platform::ads::ConsentForm> form,
                             const std::optional<platform::ads::FormError>& error) {
            self.OnLoadConsentForm(std::move(form), error);
        }));
}

void GameInitializer::OnLoadConsentForm(std::shared_ptr<platform::ads::ConsentForm> form,
                                        const std::optional<platform::ads::FormError>& error) {
    if (error) {
        platform::Debug::LogError(error->message);
        return;
    }
    _consentForm = std::move(form);
    // The status is read afresh for each loaded form. This ends the circle of load, show and load
    // again: once consent is no longer required, the form is kept but not shown.
    if (_consentForm && platform::ads::ConsentInformation::ConsentStatus() == platform::ads::ConsentStatus::Required) {
        _consentForm->Show(WhileAlive(*this, [](GameInitializer& self, const std::optional<platform::ads::FormError>& e) {
            self.OnShowForm(e);
        }));
    }
}

void GameInitializer::OnShowForm(const std::optional<platform::ads::FormError>& error) {
    if (error) {
        platform::Debug::LogError(error->message);
        return;
    }
    // Dismissed: shown again for as long as consent stays required.
    LoadConsentForm();
}

platform::Routine GameInitializer::AppOpenAdinTheStart() {
    co_await platform::WaitForSeconds{kAppOpenLoadDelay};
    // The ads object is looked up again after each wait, since it may have come or gone meanwhile.
    // Loading is asked for at 0.1 s and showing at 2.6 s, which gives the ad 2.5 s to arrive.
    if (IAppOpenAds* ads = IAppOpenAds::instance()) ads->LoadAppOpenAd();
    co_await platform::WaitForSeconds{kAppOpenShowDelay};
    if (IAppOpenAds* ads = IAppOpenAds::instance()) ads->ShowAppOpenAd();
}

platform::Routine GameInitializer::LoadSceneAsync(int sceneId) {
    if (loadingScreen) loadingScreen->SetActive(true);
    LoadingScreenForSplash::loadPercent = 0;
    operation = platform::World::Current().LoadSceneAsync(sceneId);
    // An index the build list lacks is logged by the loader and leaves the launch as it is.
    if (!operation) co_return;
    // The loop keeps its own share of the load, so it goes on watching the same one whatever
    // happens to the member.
    const std::shared_ptr<platform::AsyncOperation> load = operation;
    // Has to come before the first wait, or the home scene could replace the launch scene without
    // a press on continue.
    load->allowSceneActivation = false;
    while (!load->isDone()) {
        // Readiness is taken from the progress, because isDone would come too late: the load
        // cannot finish until ClickToContinue allows it, and the loading screen needs to know
        // before that.
        if (load->progress() >= kLoadedProgress) isLoaded = true;
        co_await platform::NextFrame{};
    }
}

template <class T>
void GameInitializer::Describe(T& type) {
    // Names the two settings and the three button calls; state of the run, such as alreadyLoaded,
    // is not among them.
    type.Field("useAppOpenAd", &GameInitializer::useAppOpenAd)
        .Field("loadingScreen", &GameInitializer::loadingScreen)
        .Operation("Accept", &GameInitializer::Accept)
        .Operation("Decline", &GameInitializer::Decline)
        .Operation("ClickToContinue", &GameInitializer::ClickToContinue);
}

BRIM_REGISTER_TYPE(GameInitializer);

} // namespace Velmora::Brimstall
