/*
 * Starts the launch by the stored privacy key: without it the panel stays up and waits for a
 * button, with it the panel hides and the store scene is requested. Accept stores the key before
 * it requests the home scene. alreadyLoaded_ is shared by Start and Accept, so whichever requests
 * a scene first shuts out the other.
 */
#include "launch/scenes/splash_scene_manager.h"

#include "launch/scenes/game_initializer.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/services/application.h"
#include "platform/services/preferences.h"
#include "store/seams/scene_requests.h"

namespace Velmora::Brimstall {

namespace {
ISceneRequests* Loader() {
    ISceneRequests* loader = ISceneRequests::instance();
    if (!loader) platform::Debug::LogError("The launch has no scene loader to change scenes with");
    return loader;
}
} // namespace

void SplashSceneManager::Awake() {
    platform::Application::SetTargetFrameRate(kFrameRate);
    platform::Application::SetScreenNeverSleeps(true);
}

void SplashSceneManager::Start() {
    // Presence decides, not the value: a stored 0 would count as a later run too.
    if (!platform::Preferences::HasKey(GameInitializer::kPrivacyKey)) {
        gameObject().SetActive(true);
        return;
    }
    gameObject().SetActive(false);
    alreadyLoaded_ = true;
    // A missing loader is logged by Loader and the request is dropped.
    if (ISceneRequests* loader = Loader()) loader->LoadSceneNoWithContinue(kStoreScene);
}

void SplashSceneManager::Accept() {
    if (alreadyLoaded_) return;
    platform::Preferences::SetInt(GameInitializer::kPrivacyKey, 1);
    alreadyLoaded_ = true;
    if (ISceneRequests* loader = Loader()) loader->LoadSceneNo(kHomeScene);
}

void SplashSceneManager::Decline() { Accept(); }

template <class T>
void SplashSceneManager::Describe(T& type) {
    type.Operation("Accept", &SplashSceneManager::Accept).Operation("Decline", &SplashSceneManager::Decline);
}

BRIM_REGISTER_TYPE(SplashSceneManager);

} // namespace Velmora::Brimstall
