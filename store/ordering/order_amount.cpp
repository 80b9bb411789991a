/*
 * Steps an order row's amount within its limits, redraws the texts it was given and returns the
 * new amount for the caller to store.
 */
#include "store/ordering/order_amount.h"

#include <algorithm>

#include "platform/text/format.h"
#include "platform/ui/text.h"
#include "store/audio/audio_manager.h"

namespace Velmora::Brimstall {

namespace {
constexpr int kMostPerOrder = 10;
}

int StepOrderAmount(int amount, int value, bool playSFX, const platform::Decimal& unitPrice, platform::Text* amountText,
                    platform::Text* totalText) {
    // 10 plus 1 is cut back to 10, and 1 minus 1 is raised to 1.
    const int stepped = std::clamp(amount + value, 1, kMostPerOrder);
    if (amountText) amountText->text = platform::Format("Amount: {0}", stepped);
    if (totalText) totalText->text = platform::Format("Total: ${0:N2}", unitPrice * platform::Decimal(stepped));
    if (playSFX) {
        PlaySoundEffect(AudioID::Click);
    }
    return stepped;
}

} // namespace Velmora::Brimstall
