#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "seasonpass/gems/currency.h"

namespace Orrindale {

// The pass's own wallet (the gems): designer-set currencies with starting amounts, spent,
// rewarded and set by name (exact, first match), each change stored at once in the encrypted
// store. Main thread only.
class SimpleCurrencySystem : public platform::Component {
public:
    using Currency = Orrindale::Currency;

    std::vector<Currency> currencies;

    void Start() override;

    // False, with an error in the log, for an unknown name, a negative amount or too small a
    // balance; nothing changes then.
    bool SpendCurrency(const std::string& currencyName, int amount);
    // A negative amount is refused with an error. The balance stops at the largest int.
    void RewardCurrency(const std::string& currencyName, int amount);
    void SetCurrency(const std::string& currencyName, int amount);
    // 0 for an unknown name.
    int GetCurrency(const std::string& currencyName) const;

    template <class T>
    static void Describe(T& type);

    static constexpr const char* SAVE_KEY = "CURRENCY_AMOUNTS";

private:
    Currency* Find(std::string_view currencyName);
    const Currency* Find(std::string_view currencyName) const;
    // The named currency, or null after the log line for an unknown one.
    Currency* FindOrLog(const std::string& currencyName);
    void SaveCurrencies() const;
    void LoadCurrencies();
};

} // namespace Orrindale
