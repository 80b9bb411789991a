/*
 * Opens a reward window with the picture and text the caller hands over, and closes it again.
 * Hiding leaves the content in place until the next ShowPopup replaces it.
 */
#include "seasonpass/views/reward_pop_up.h"

#include "platform/core/type_builder.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Orrindale {

void RewardPopUp::ShowPopup(platform::Sprite* image, const std::string& text) {
    if (popupWindow) popupWindow->SetActive(true);
    // Written even when image is null, so the picture of an earlier claim does not stay.
    if (popupImage) popupImage->sprite = image;
    if (popupText) popupText->text = text;
}

void RewardPopUp::HidePopup() {
    if (popupWindow) popupWindow->SetActive(false);
}

template <class T>
void RewardPopUp::Describe(T& type) {
    type.Field("popupWindow", &RewardPopUp::popupWindow)
        .Field("popupImage", &RewardPopUp::popupImage)
        .Field("popupText", &RewardPopUp::popupText)
        .Operation("HidePopup", &RewardPopUp::HidePopup);
}

BRIM_REGISTER_TYPE(RewardPopUp);

} // namespace Orrindale
