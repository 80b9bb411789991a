/*
 * Fills the splash bar by frame time and swaps it for the continue button once the bar is full and
 * GameInitializer::isLoaded is set. The fill is static, so it is reset whenever the screen starts
 * or is enabled.
 */
#include "launch/scenes/loading_screen_for_splash.h"

#include "launch/scenes/game_initializer.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/type_builder.h"
#include "platform/ui/slider.h"

namespace Velmora::Brimstall {

void LoadingScreenForSplash::Start() { loadPercent = 0; }

void LoadingScreenForSplash::OnEnable() { loadPercent = 0; }

void LoadingScreenForSplash::Update() {
    // At 60 frames a second and 4.5 s each frame adds about 0.0037, so the bar fills in some 270
    // frames.
    loadPercent += platform::Time::deltaTime() / secondsToLoad;
    if (loadingProgressBar) loadingProgressBar->SetValue(loadPercent);
    if (loadPercent >= 1 && GameInitializer::isLoaded) {
        if (loadingProgressBar) loadingProgressBar->gameObject().SetActive(false);
        if (continueButton) continueButton->SetActive(true);
    }
}

template <class T>
void LoadingScreenForSplash::Describe(T& type) {
    type.Field("continueButton", &LoadingScreenForSplash::continueButton)
        .Field("loadingProgressBar", &LoadingScreenForSplash::loadingProgressBar)
        // Zero or less would never fill the bar.
        .Field("secondsToLoad", &LoadingScreenForSplash::secondsToLoad, platform::FieldBounds{0.01, 600});
}

BRIM_REGISTER_TYPE(LoadingScreenForSplash);

} // namespace Velmora::Brimstall
