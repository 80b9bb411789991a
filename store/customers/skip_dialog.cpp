#include "store/customers/skip_dialog.h"

#include "platform/core/game_object.h"
#include "platform/core/type_builder.h"
#include "platform/ui/button.h"
#include "store/audio/audio_manager.h"
#include "store/hud/rewarded_ad.h"

namespace Velmora::Brimstall {

void SkipDialog::Awake() { Hide(); }

void SkipDialog::Show(std::function<void()> onSkip) {
    gameObject().SetActive(true);
    SkipAction = std::move(onSkip);
    if (!skipButton) return;
    skipButton->onClick.RemoveAllListeners();
    // One claim however often it is pressed, paid only by the ad it asked for.
    skipButton->onClick.AddListener(*this, [this] { RewardedAd::Request(*this, [this] { PerfomeTask(); }); });
}

void SkipDialog::PerfomeTask() {
    if (SkipAction) SkipAction();
    PlaySoundEffect(AudioID::Click);
    Hide();
}

void SkipDialog::Hide() {
    // A reward that comes after the night is over skips nothing.
    RewardedAd::Withdraw(*this);
    gameObject().SetActive(false);
}

template <class T>
void SkipDialog::Describe(T& type) {
    type.Field("skipButton", &SkipDialog::skipButton);
}

BRIM_REGISTER_TYPE(SkipDialog);

} // namespace Velmora::Brimstall
