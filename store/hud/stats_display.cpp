/*
 * Mirrors the data manager's money, premium money, level and level progress on the HUD. Start
 * subscribes to the four change events and then writes the current values once, because the events
 * report only later changes. Both paths go through the same update methods, and each of those
 * skips a label or image that isn't set.
 */
#include "store/hud/stats_display.h"

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/text/format.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "store/state/data_manager.h"

namespace Velmora::Brimstall {

template <class T>
void StatsDisplay::Describe(T& type) {
    type.Field("moneyDisplay", &StatsDisplay::moneyDisplay);
    type.Field("PaidMoneyDisplay", &StatsDisplay::PaidMoneyDisplay);
    type.Field("levelDisplay", &StatsDisplay::levelDisplay);
    type.Field("levelFill", &StatsDisplay::levelFill);
}

BRIM_REGISTER_TYPE(StatsDisplay);

void StatsDisplay::Start() {
    DataManager* data = DataManager::Instance.get();
    if (!data) {
        platform::Debug::LogWarning("StatsDisplay: there is no data manager in the scene; the stats stay blank");
        return;
    }
    data->OnMoneyChanged.Subscribe(*this, [this](platform::Decimal amount) { UpdateMoneyDisplay(amount); });
    data->OnPaidMoneyChanged.Subscribe(*this, [this](platform::Decimal amount) { UpdatePaidMoneyDisplay(amount); });
    data->OnLevelUp.Subscribe(*this, [this](int level) { UpdateLevelDisplay(level); });
    data->OnExperienceGain.Subscribe(*this, [this](float progress) { UpdateLevelFill(progress); });

    UpdateMoneyDisplay(data->PlayerMoney());
    UpdatePaidMoneyDisplay(data->PlayerPaidMoney());
    UpdateLevelDisplay(data->Data().CurrentLevel);
    // The casts keep the fraction: in whole numbers 2 out of 8 would be 0, as floats it is 0.25.
    UpdateLevelFill(static_cast<float>(data->Data().CurrentExperience) /
                    static_cast<float>(data->CalculateExperienceForNextLevel()));
}

void StatsDisplay::UpdateMoneyDisplay(const platform::Decimal& amount) {
    // Two decimals with grouped thousands: 1234567.125 reads "$ 1,234,567.13".
    if (auto* label = moneyDisplay.get()) label->text = platform::Format("$ {0:N2}", amount);
}

void StatsDisplay::UpdatePaidMoneyDisplay(const platform::Decimal& amount) {
    // A leading space and no currency sign: 15 reads " 15.00".
    if (auto* label = PaidMoneyDisplay.get()) label->text = platform::Format(" {0:N2}", amount);
}

void StatsDisplay::UpdateLevelDisplay(int level) {
    if (auto* label = levelDisplay.get()) label->text = platform::Format("Level {0}", level);
}

void StatsDisplay::UpdateLevelFill(float progress) {
    // Expects a share from 0 to 1; nothing is clamped here.
    if (auto* image = levelFill.get()) image->fillAmount = progress;
}

} // namespace Velmora::Brimstall
