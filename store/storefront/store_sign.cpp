/*
 * Holds the store's open state and flips it. Taps, the UI button and SetOpen meet in Toggle, which
 * changes isOpen, copies it to the store manager, then updates the sign's face, sound, status
 * text, hint and tutorial. The face is a texture offset that a coroutine eases toward targetOffSet
 * over several frames, while the rest changes at once. Start applies the initial state without
 * sound or easing.
 */
#include "store/storefront/store_sign.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/type_builder.h"
#include "platform/render/material.h"
#include "platform/render/outline.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "store/audio/audio_manager.h"
#include "store/hub/store_manager.h"
#include "store/seams/tutorial.h"
#include "store/state/game_config.h"
#include "store/state/layer_mask_extensions.h"
#include "store/storefront/hint_line.h"

namespace Velmora::Brimstall {

namespace {
constexpr float kFaceReached = 0.01f;
constexpr const char* kMainTexture = "_MainTex";

void CopyIntoHub(bool open) {
    if (StoreManager* store = StoreManager::Instance.get()) store->ToggleOpenState(open);
}
} // namespace

void StoreSign::Start() {
    CopyIntoHub(isOpen);
    if (const GameConfig* config = GameConfig::Instance())
        gameObject().setLayer(LayerMaskExtensions::ToSingleLayer(config->InteractableLayer()));
    // The face and the status text show the state the store starts in, open or not.
    targetOffSet = isOpen ? kOpenFace : kClosedFace;
    if (SignMaterial) SignMaterial->SetTextureOffset(kMainTexture, targetOffSet);
    ShowState();
}

void StoreSign::Interact(PlayerController&) { Toggle(); }

void StoreSign::UIStoreButton_Fun() { Toggle(); }

void StoreSign::SetOpen(bool open) {
    // Asking for the state the store is already in does nothing: no sound plays and no tutorial
    // task is reported.
    if (isOpen != open) Toggle();
}

void StoreSign::RemindTutorial() {
    // Toggle reports the task only at the moment of opening, so this reports it for a store that
    // is already open.
    if (isOpen) CompleteTutorialTask(milestone::kStoreOpened);
}

void StoreSign::Toggle() {
    // A request during a tween of the sign is dropped, not queued. This holds for SetOpen too, so
    // its caller cannot take the new state for granted.
    if (platform::Tweens::IsTweening(transform())) return;
    isOpen = !isOpen;
    CopyIntoHub(isOpen);
    targetOffSet = isOpen ? kOpenFace : kClosedFace;
    // Without a positive speed the face would never move: no sequence is left running for ever.
    if (SignMaterial && Speed > 0) StartCoroutine(ChangeFace());
    PlaySoundEffect(AudioID::Flip);
    ShowState();
    hint_line::Hide();
    if (isOpen) CompleteTutorialTask(milestone::kStoreOpened);
}

void StoreSign::ShowState() {
    if (ShopSts_Text) ShopSts_Text->text = isOpen ? "<color=Green>OPEN</color>" : "<color=Red>Closed</color>";
}

platform::Routine StoreSign::ChangeFace() {
    platform::Vector2 offset = SignMaterial->GetTextureOffset(kMainTexture);
    for (;;) {
        // Tested again on every pass, since the material may have gone while the routine waited
        // for the next frame.
        if (!SignMaterial) co_return;
        // Covers a share of the remaining distance per frame: a Speed of 5 at 0.02 s a frame
        // covers a tenth. The clamp keeps a long frame from overshooting. The target is read
        // afresh, so a flip during the move turns the face toward the new side.
        offset += (targetOffSet - offset) * std::clamp(Speed * platform::Time::deltaTime(), 0.0f, 1.0f);
        SignMaterial->SetTextureOffset(kMainTexture, offset);
        // Easing by shares only creeps toward the target, so the routine ends once it is within
        // 0.01.
        if (glm::distance(offset, targetOffSet) < kFaceReached) co_return;
        co_await platform::NextFrame{};
    }
}

void StoreSign::OnFocused() { hint_line::Display("Tap to close or open the store"); }

void StoreSign::OnDefocused() { hint_line::Hide(); }

void StoreSign::OnOutline() {
    if (platform::Outline* outline = _outline.get(); outline && !outline->enabled()) outline->SetEnabled(true);
}

void StoreSign::OffOutline() {
    if (platform::Outline* outline = _outline.get(); outline && outline->enabled()) outline->SetEnabled(false);
}

template <class T>
void StoreSign::Describe(T& type) {
    type.template Base<InteractionProperties>()
        .Field("isOpen", &StoreSign::isOpen)
        .Field("ShopSts_Text", &StoreSign::ShopSts_Text)
        .Field("Day_NightIcon", &StoreSign::Day_NightIcon)
        .Field("Day_Night_IndicatorBar", &StoreSign::Day_Night_IndicatorBar)
        .Field("SignMaterial", &StoreSign::SignMaterial)
        .Field("Speed", &StoreSign::Speed)
        .Operation("UIStoreButton_Fun", &StoreSign::UIStoreButton_Fun)
        .Operation("SetOpen", &StoreSign::SetOpen)
        .Operation("RemindTutorial", &StoreSign::RemindTutorial);
}

BRIM_REGISTER_TYPE(StoreSign);

} // namespace Velmora::Brimstall
