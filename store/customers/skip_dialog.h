#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Button;
}

namespace Velmora::Brimstall {

// Offers to skip the rest of the night for a rewarded ad.
class SkipDialog : public platform::Component {
public:
    void Show(std::function<void()> onSkip);
    void Hide();
    // Runs the skip once a reward is earned.
    void PerfomeTask();

    void Awake() override;

    template <class T>
    static void Describe(T& type);

    platform::Handle<platform::Button> skipButton;
    std::function<void()> SkipAction;
};

} // namespace Velmora::Brimstall
