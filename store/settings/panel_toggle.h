#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/math.h"
#include "platform/tween/tween.h"
#include "platform/ui/pointer_events.h"

namespace platform {
class Image;
class RectTransform;
class Sprite;
} // namespace platform

namespace Velmora::Brimstall {

// A small HUD control that slides a panel out of view and back, its icon telling which way the
// next tap goes. The panel's hidden place is its shown place minus the offset.
class PanelToggle : public platform::Component, public platform::PointerClickHandler {
public:
    platform::Handle<platform::RectTransform> panel;
    // In anchored units.
    platform::Vector2 slideOffset{0, 0};
    bool startVisible = true;
    platform::Handle<platform::Image> toggleImage;
    platform::Sprite* visibleIcon = nullptr;
    platform::Sprite* hiddenIcon = nullptr;
    // Seconds.
    float animationDuration = 0.5f;
    bool isAnimating = false;
    bool isPanelVisible = true;
    platform::Tween currentTween;

    // A panel that starts hidden is moved to where a hide would take it.
    void Awake() override;
    // A tap during a slide starts the next one from where the panel is then.
    void OnPointerClick(const platform::PointerEventData& pointer) override;

    template <class T>
    static void Describe(T& type);

private:
    void ShowIcon();
};

} // namespace Velmora::Brimstall
