/*
 * Shows the day's figures in a panel and hands control back when Continue is pressed. Awake
 * prepares the panel and hides it; each Show fills in the text, opens the panel and wires the
 * button to that call's callback. The press passes on the toggle's state, then closes the panel.
 */
#include "store/customers/summary_screen.h"

#include "platform/core/game_object.h"
#include "platform/core/type_builder.h"
#include "platform/text/format.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "store/audio/audio_manager.h"
#include "store/state/data_manager.h"
#include "store/state/game_data.h"

namespace Velmora::Brimstall {

namespace {
void Click() {
    PlaySoundEffect(AudioID::Click);
}
} // namespace

void SummaryScreen::Awake() {
    if (mainPanel) {
        // Puts the panel at its anchor wherever the scene left it, and makes its backdrop a black
        // of 40% opacity.
        mainPanel->anchoredPosition = platform::Vector2(0, 0);
        if (auto* backdrop = mainPanel->gameObject().GetComponent<platform::Image>()) backdrop->color = platform::Color{0, 0, 0, 0.4f};
    }
    if (skipToggle) skipToggle->onValueChanged.AddListener(*this, [](bool) { Click(); });
    SetPanelActive(false);
}

void SummaryScreen::SetPanelActive(bool active) {
    if (mainPanel) mainPanel->gameObject().SetActive(active);
}

void SummaryScreen::Show(const SummaryData& data, std::function<void(bool)> onContinue) {
    SetPanelActive(true);
    const DataManager* manager = DataManager::Instance.get();
    // The closing balance is the player's live money, not a sum of the figures above it; without a
    // manager it reads as zero.
    const platform::Decimal money = manager ? manager->PlayerMoney() : platform::Decimal();
    if (valuesText) {
        // With 12 customers, 100 before, 50 earned, 20 spent and 130 in hand, the lines are 12,
        // $100.00, +$50.00, -$20.00 and $130.00. The last line sets white itself because the red
        // tag before it is not closed.
        valuesText->text = platform::Format("{0}", data.TotalCustomers) + platform::Format("\n${0:N2}", data.PreviousBalance) +
                           platform::Format("\n<color=green>+${0:N2}", data.TotalRevenues) +
                           platform::Format("\n<color=red>-${0:N2}", data.TotalSpending) +
                           platform::Format("\n<color=white>${0:N2}", money);
    }
    if (!continueButton) return;
    // Show may be called again on a later day; without this, one press would also run the earlier
    // callbacks.
    continueButton->onClick.RemoveAllListeners();
    continueButton->onClick.AddListener(*this, [this, onContinue = std::move(onContinue)] {
        // The toggle is read at the press, not when the panel opens; a missing toggle counts as
        // off.
        if (onContinue) onContinue(skipToggle && skipToggle->isOn());
        Click();
        SetPanelActive(false);
    });
}

template <class T>
void SummaryScreen::Describe(T& type) {
    type.Field("mainPanel", &SummaryScreen::mainPanel)
        .Field("valuesText", &SummaryScreen::valuesText)
        .Field("skipToggle", &SummaryScreen::skipToggle)
        .Field("continueButton", &SummaryScreen::continueButton);
}

BRIM_REGISTER_TYPE(SummaryScreen);

} // namespace Velmora::Brimstall
