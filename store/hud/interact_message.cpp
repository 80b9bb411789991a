/*
 * Shows and hides the hint line by switching its own object on and off, reading the player's
 * setting afresh at each Display call.
 */
#include "store/hud/interact_message.h"

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/services/preferences.h"
#include "platform/ui/text.h"

namespace Velmora::Brimstall {

void InteractMessage::Awake() {
    messageText = gameObject().GetComponentInChildren<platform::Text>(true);
    if (!messageText) platform::Debug::LogError(gameObject().name() + ": the hint line has no label");
    Hide();
}

void InteractMessage::Display(const std::string& message) {
    // A missing key reads as 1, so hints stay on until 0 or less is stored.
    if (platform::Preferences::GetInt(kDisplayKey, 1) <= 0) return;
    gameObject().SetActive(true);
    if (messageText) messageText->text = message;
}

void InteractMessage::Hide() { gameObject().SetActive(false); }

template <class T>
void InteractMessage::Describe(T&) {}

BRIM_REGISTER_TYPE(InteractMessage);

} // namespace Velmora::Brimstall
