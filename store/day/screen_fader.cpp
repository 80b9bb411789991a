/*
 * Fades a full-screen image between black and clear by tweening its alpha, and runs a callback at
 * the end. Awake makes the image opaque and Start clears it. The image's raycast flag decides
 * whether touches get through: it goes on as darkening begins and off after clearing ends.
 */
#include "store/day/screen_fader.h"

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"

namespace Velmora::Brimstall {

namespace {
platform::Tween FadeAlpha(platform::Image& image, float alpha, float duration) {
    // The accessors keep this plain pointer, so they may run only while the image exists.
    platform::Image* target = &image;
    return platform::Tweens::ToAlpha([target] { return target->color; },
                                     [target](platform::Color c) { target->color = c; }, alpha, duration)
        .SetTarget(image);
}
} // namespace

void ScreenFader::Awake() {
    image = GetComponent<platform::Image>();
    if (!image) {
        platform::Debug::LogError("ScreenFader on '" + gameObject().name() +
                                  "' has no Image beside it; it cannot fade");
        return;
    }
    // Set in Awake, so the scene is already covered before Start begins the fade.
    image->color = platform::Color{0, 0, 0, 1};
}

void ScreenFader::Start() { FadeOut(1); }

void ScreenFader::FadeIn(float duration, std::function<void()> onComplete) {
    platform::Image* overlay = image.get();
    // Nothing to fade, but what waits on the fade still goes on.
    if (!overlay) {
        if (onComplete) onComplete();
        return;
    }
    // Set before the tween, so touches are caught while the overlay is still see-through.
    overlay->raycastTarget = true;
    FadeAlpha(*overlay, 1, duration).OnComplete([done = std::move(onComplete)] {
        if (done) done();
    });
}

void ScreenFader::FadeOut(float duration, std::function<void()> onComplete) {
    platform::Image* overlay = image.get();
    if (!overlay) {
        if (onComplete) onComplete();
        return;
    }
    // The callback runs first and may destroy the overlay, so the image is looked up again through
    // a handle afterwards.
    platform::Handle<platform::Image> target = overlay;
    FadeAlpha(*overlay, 0, duration).OnComplete([target, done = std::move(onComplete)] {
        if (done) done();
        if (platform::Image* cleared = target.get()) cleared->raycastTarget = false;
    });
}

BRIM_REGISTER_TYPE(ScreenFader);

} // namespace Velmora::Brimstall
