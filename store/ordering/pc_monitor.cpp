#include "store/ordering/pc_monitor.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/text/format.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "store/audio/audio_manager.h"
#include "store/ordering/cart_item.h"
#include "store/ordering/order_price.h"

namespace Velmora::Brimstall {

namespace {
void Click() {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlaySFX(AudioID::Click);
}
} // namespace

void PCMonitor::Display(const std::function<void()>&) {
    gameObject().SetActive(true);
    if (PC* pc = PC::Instance().get()) pc->UIObj = &gameObject();
}

void PCMonitor::Start() {
    if (clearCartButton) clearCartButton->onClick.AddListener(*this, [] {
        if (PC* pc = PC::Instance().get()) pc->ClearCart();
    });
    if (checkoutButton) checkoutButton->onClick.AddListener(*this, [] {
        if (PC* pc = PC::Instance().get()) pc->Checkout();
    });
    if (PC* pc = PC::Instance().get()) pc->OnCartChanged.Subscribe(*this, [this](const PC::Cart& cart) { HandleCartChanged(cart); });
    else platform::Debug::LogWarning("The order program found no ordering computer");
    if (totalPriceText) totalPriceText->text = "Total: $0.00";

    for (const auto& screen : screens) {
        if (screen) screen->SetActive(false);
    }
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (!tabs[i]) continue;
        tabs[i]->onClick.AddListener(*this, [this, i] {
            ToggleActiveScreen(static_cast<int>(i));
            Click();
        });
    }
    ToggleActiveScreen(0);
    gameObject().SetActive(false);
}

void PCMonitor::ToggleActiveScreen(int activeScreenIndex) {
    if (CartScreen) CartScreen->SetActive(activeScreenIndex < 2);
    for (std::size_t i = 0; i < screens.size(); ++i) {
        if (screens[i]) screens[i]->SetActive(static_cast<int>(i) == activeScreenIndex);
    }
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (tabs[i]) tabs[i]->interactable = static_cast<int>(i) != activeScreenIndex;
    }
}

void PCMonitor::HandleCartChanged(const PC::Cart& cart) {
    if (cartItemsParent) {
        const std::vector<platform::Transform*> lines = cartItemsParent->transform().children();
        for (platform::Transform* line : lines) world().Destroy(&line->gameObject());
    }
    platform::Decimal total(0);
    int units = 0;
    for (const auto& [purchasable, amount] : cart) {
        if (cartItemPrefab && cartItemsParent) {
            platform::GameObject* line = world().Instantiate(cartItemPrefab->gameObject(), &cartItemsParent->transform());
            if (auto* item = line->GetComponent<CartItem>()) item->Initialize(*purchasable, amount);
        }
        total += OrderPrice(*purchasable) * platform::Decimal(amount);
        units += amount;
    }
    if (totalPriceText) totalPriceText->text = platform::Format("Total: ${0:N2}", total);
    if (cartLabel) cartLabel->text = units > 0 ? platform::Format("Cart<color=#FFB414> ({0})", units) : std::string("Cart");
}

template <class T>
void PCMonitor::Describe(T& type) {
    type.Field("screens", &PCMonitor::screens)
        .Field("CartScreen", &PCMonitor::CartScreen)
        .Field("tabs", &PCMonitor::tabs)
        .Field("cartLabel", &PCMonitor::cartLabel)
        .Field("cartItemsParent", &PCMonitor::cartItemsParent)
        .Field("cartItemPrefab", &PCMonitor::cartItemPrefab)
        .Field("totalPriceText", &PCMonitor::totalPriceText)
        .Field("clearCartButton", &PCMonitor::clearCartButton)
        .Field("checkoutButton", &PCMonitor::checkoutButton);
}

BRIM_REGISTER_TYPE(PCMonitor);

} // namespace Velmora::Brimstall
