#include "store/customers/skip_dialog.h"

#include "platform/core/game_object.h"
#include "platform/core/type_builder.h"
#include "platform/ui/button.h"
#include "store/audio/audio_manager.h"
#include "store/seams/ad_requests.h"

namespace Velmora::Brimstall {

void SkipDialog::Awake() { Hide(); }

void SkipDialog::Show(std::function<void()> onSkip) {
    gameObject().SetActive(true);
    SkipAction = std::move(onSkip);
    if (!skipButton) return;
    skipButton->onClick.RemoveAllListeners();
    skipButton->onClick.AddListener(*this, [this] {
        if (IAdRequests* ads = IAdRequests::instance()) ads->ShowRewarded();
        // Each press adds one more: a reward runs the skip once per press so far.
        IAdRequests::rewardReceiverBroadcast.Subscribe(*this, [this] { PerfomeTask(); });
    });
}

void SkipDialog::PerfomeTask() {
    if (SkipAction) SkipAction();
    PlaySoundEffect(AudioID::Click);
    Hide();
}

void SkipDialog::Hide() { gameObject().SetActive(false); }

template <class T>
void SkipDialog::Describe(T& type) {
    type.Field("skipButton", &SkipDialog::skipButton);
}

BRIM_REGISTER_TYPE(SkipDialog);

} // namespace Velmora::Brimstall
