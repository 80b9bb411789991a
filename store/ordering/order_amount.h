#pragma once

namespace platform {
class Text;
}

#include "platform/money/decimal.h"

namespace Velmora::Brimstall {

// The amount an order row asks for: 1 to 10, whatever is pressed; presses at a limit still click.
int StepOrderAmount(int amount, int value, bool playSFX, const platform::Decimal& unitPrice, platform::Text* amountText,
                    platform::Text* totalText);

} // namespace Velmora::Brimstall
