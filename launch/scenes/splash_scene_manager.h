#pragma once

#include "platform/core/component.h"

namespace Velmora::Brimstall {

// A simpler launch controller: only the privacy choice, and the scene change left to the scene
// loader. A later run goes straight to the store, behind the tap-to-continue panel.
class SplashSceneManager : public platform::Component {
public:
    static constexpr int kHomeScene = 1;
    static constexpr int kStoreScene = 2;
    static constexpr int kFrameRate = 60;

    void Awake() override;
    void Start() override;

    // Its privacy panel's buttons; only the first press counts, so one load is asked for.
    void Accept();
    void Decline();

    template <class T>
    static void Describe(T& type);

private:
    bool alreadyLoaded_ = false;
};

} // namespace Velmora::Brimstall
