/*
 * Puts one pass level into one of two finished looks, passed or ahead, by moving the slider to an
 * end and switching the lock overlay. Start copies tierLevel into the label once, so a later
 * change of the number does not reach the text by itself. Each scene reference is tested before
 * use, so a bar that lacks a part still updates the others.
 */
#include "seasonpass/views/pass_tier_progress_bar.h"

#include <string>

#include "platform/core/type_builder.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace Orrindale {

namespace {
void Show(const platform::Handle<platform::GameObject>& part, bool shown) {
    if (part) part->SetActive(shown);
}
} // namespace

void PassTierProgressBar::Start() {
    if (textLevel) textLevel->text = std::to_string(tierLevel);
}

void PassTierProgressBar::UnlockedTier() {
    Show(lockedColor, false);
    // Both states hide the skip, so code that offers it on a tier has to show it after this call.
    Show(payProgressButton, false);
    if (tierSliderBar) tierSliderBar->SetValue(1);
}

void PassTierProgressBar::LockedTier() {
    Show(lockedColor, true);
    Show(payProgressButton, false);
    if (tierSliderBar) tierSliderBar->SetValue(0);
}

template <class T>
void PassTierProgressBar::Describe(T& type) {
    type.Field("tierSliderBar", &PassTierProgressBar::tierSliderBar)
        .Field("tierLevel", &PassTierProgressBar::tierLevel)
        .Field("textLevel", &PassTierProgressBar::textLevel)
        .Field("lockedColor", &PassTierProgressBar::lockedColor)
        .Field("unlockedColor", &PassTierProgressBar::unlockedColor)
        .Field("payProgressButton", &PassTierProgressBar::payProgressButton)
        .Operation("UnlockedTier", &PassTierProgressBar::UnlockedTier)
        .Operation("LockedTier", &PassTierProgressBar::LockedTier)
        .Operation("UnlockEffectsTier", &PassTierProgressBar::UnlockEffectsTier);
}

BRIM_REGISTER_TYPE(PassTierProgressBar);

} // namespace Orrindale
