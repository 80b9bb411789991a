#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/money/decimal.h"

namespace platform {
class Image;
class Text;
} // namespace platform

namespace Velmora::Brimstall {

// The HUD's money, premium money, level and level progress, kept up to date from the data
// manager's events.
class StatsDisplay : public platform::Component {
public:
    platform::Handle<platform::Text> moneyDisplay;
    platform::Handle<platform::Text> PaidMoneyDisplay;
    platform::Handle<platform::Text> levelDisplay;
    platform::Handle<platform::Image> levelFill;

    void Start() override;

    void UpdateMoneyDisplay(const platform::Decimal& amount);
    void UpdatePaidMoneyDisplay(const platform::Decimal& amount);
    void UpdateLevelDisplay(int level);
    void UpdateLevelFill(float progress);

    template <class T>
    static void Describe(T& type);
};

} // namespace Velmora::Brimstall
