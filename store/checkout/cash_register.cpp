/*
 * Turns presses on the register's buttons into events for whoever runs the payment. Clear and
 * Confirm are passed on as they come, while money taps count only between Open and Close.
 */
#include "store/checkout/cash_register.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "store/audio/audio_manager.h"
#include "store/hub/store_manager.h"

namespace Velmora::Brimstall {

void CashRegister::Awake() {
    rect = GetComponent<platform::RectTransform>();
    if (rect) originalPosY = rect->anchoredPosition.y;
    if (clearButton) clearButton->onClick.AddListener(*this, [this] { OnClear(); });
    if (confirmButton) confirmButton->onClick.AddListener(*this, [this] { OnConfirm(); });
}

void CashRegister::OnEnable() {
    if (StoreManager* hub = StoreManager::Instance.get()) hub->CounterButton(false);
}

void CashRegister::Open() {
    // Enabling the object also leads to OnEnable, which asks the hub to hide the counter's return
    // button.
    gameObject().SetActive(true);
    allowDrawing = true;
}

void CashRegister::Close() {
    gameObject().SetActive(false);
    allowDrawing = false;
}

void CashRegister::Draw(int amount) {
    if (!allowDrawing) return;
    platform::Debug::Log(std::to_string(amount));
    OnDraw(amount);
    // Values under 100 cents sound like coins: 50 plays Coin, 100 plays Draw.
    PlaySoundEffect(amount < 100 ? AudioID::Coin : AudioID::Draw);
}

template <class T>
void CashRegister::Describe(T& type) {
    type.Field("clearButton", &CashRegister::clearButton)
        .Field("confirmButton", &CashRegister::confirmButton)
        .Operation("Draw", &CashRegister::Draw);
}

BRIM_REGISTER_TYPE(CashRegister);

} // namespace Velmora::Brimstall
