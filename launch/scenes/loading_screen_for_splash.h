#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class GameObject;
class Slider;
} // namespace platform

namespace Velmora::Brimstall {

// The launch's loading bar: fills over `secondsToLoad`, then gives way to the continue button
// once the home scene has loaded far enough, whichever comes later.
class LoadingScreenForSplash : public platform::Component {
public:
    platform::Handle<platform::GameObject> continueButton;
    platform::Handle<platform::Slider> loadingProgressBar;
    // The bar's fill; it goes on growing past 1, which the slider shows as full.
    static inline float loadPercent = 0;
    float secondsToLoad = 4.5f;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    template <class T>
    static void Describe(T& type);
};

} // namespace Velmora::Brimstall
