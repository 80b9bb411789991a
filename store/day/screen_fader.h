#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Image;
} // namespace platform

namespace Velmora::Brimstall {

// The full-screen black overlay: a scene opens black and clears over its first second. While
// it darkens, and until the next clearing ends, it catches every touch meant for the UI below.
class ScreenFader : public platform::Component {
public:
    void Awake() override;
    void Start() override;

    // To opaque black over `duration` seconds; a fade already running is not stopped.
    void FadeIn(float duration, std::function<void()> onComplete = {});
    // To clear over `duration` seconds; input reaches the UI again once it is done.
    void FadeOut(float duration, std::function<void()> onComplete = {});

private:
    platform::Handle<platform::Image> image;
};

} // namespace Velmora::Brimstall
