/*
 * Slides a panel between its shown and hidden places by tweening its anchored position. Awake
 * settles the starting side and icon; each tap then stops a slide in progress, starts one the
 * other way and flips the flag and icon at once, without waiting for the slide to end. The
 * designed position is not stored: each target is the panel's present position plus or minus the
 * offset.
 */
#include "store/settings/panel_toggle.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/render/sprite.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "store/audio/audio_manager.h"

namespace Velmora::Brimstall {

template <class T>
void PanelToggle::Describe(T& type) {
    type.Field("panel", &PanelToggle::panel)
        .Field("slideOffset", &PanelToggle::slideOffset)
        .Field("startVisible", &PanelToggle::startVisible)
        .Field("toggleImage", &PanelToggle::toggleImage)
        .Field("visibleIcon", &PanelToggle::visibleIcon)
        .Field("hiddenIcon", &PanelToggle::hiddenIcon)
        .Field("animationDuration", &PanelToggle::animationDuration);
}

BRIM_REGISTER_TYPE(PanelToggle);

void PanelToggle::Awake() {
    isPanelVisible = startVisible;
    if (!panel) platform::Debug::LogWarning(gameObject().name() + ": no panel to slide");
    else if (!isPanelVisible) panel->anchoredPosition -= slideOffset;
    ShowIcon();
}

void PanelToggle::OnPointerClick(const platform::PointerEventData&) {
    // Two live tweens would both write the panel's position, so the old one goes first.
    if (currentTween.IsActive()) currentTween.Kill();
    if (platform::RectTransform* rect = panel.get()) {
        isAnimating = true;
        // The callbacks outlive this call, so they hold handles and test them in case the panel or
        // the toggle is destroyed mid-slide.
        const platform::Handle<platform::RectTransform> moved = rect;
        const platform::Handle<PanelToggle> self = this;
        // With an offset of (300, 0), a panel shown at (0, 0) heads for (-300, 0), and from there
        // back to (0, 0).
        const platform::Vector2 target = isPanelVisible ? rect->anchoredPosition - slideOffset : rect->anchoredPosition + slideOffset;
        currentTween = platform::Tweens::To([moved] { return moved ? moved->anchoredPosition : platform::Vector2(0, 0); },
                                            [moved](platform::Vector2 at) {
                                                if (moved) moved->anchoredPosition = at;
                                            },
                                            target, animationDuration)
                           .SetEase(platform::Ease::InOutQuad)
                           .SetTarget(*rect)
                           .OnComplete([self] {
                               if (self) self->isAnimating = false;
                           });
    }
    // Flipped after the target is chosen, which depends on the old side.
    isPanelVisible = !isPanelVisible;
    ShowIcon();
    PlaySoundEffect(AudioID::Click);
}

void PanelToggle::ShowIcon() {
    if (platform::Image* image = toggleImage.get()) image->sprite = isPanelVisible ? visibleIcon : hiddenIcon;
}

} // namespace Velmora::Brimstall
