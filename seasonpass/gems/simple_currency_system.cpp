/*
 * Keeps the pass's balances in the designer's list and mirrors them to one encrypted entry. Start
 * lays the stored amounts over the starting ones; afterwards each accepted change edits the list
 * and writes all of it out at once. A change must therefore not come before Start, or it would
 * store starting amounts over the saved ones.
 */
#include "seasonpass/gems/simple_currency_system.h"

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/render/sprite.h"
#include "platform/services/preferences.h"
#include "seasonpass/gems/currency_amounts.h"
#include "seasonpass/gems/saturating_int.h"
#include "seasonpass/securestore/encryption_manager.h"

namespace Orrindale {

template <class T>
void SimpleCurrencySystem::Describe(T& type) {
    type.Field("currencies", &SimpleCurrencySystem::currencies);
}

BRIM_REGISTER_TYPE(SimpleCurrencySystem);

void SimpleCurrencySystem::Start() { LoadCurrencies(); }

bool SimpleCurrencySystem::SpendCurrency(const std::string& currencyName, int amount) {
    Currency* currency = FindOrLog(currencyName);
    if (!currency) return false;
    // Without this check, spending -5 would add 5. With it and the balance test below, the
    // subtraction can neither go under 0 nor overflow.
    if (amount < 0) {
        platform::Debug::LogError("Cannot spend a negative amount (" + std::to_string(amount) + ") of " + currencyName + ".");
        return false;
    }
    if (currency->amount < amount) {
        platform::Debug::LogError("Not enough " + currencyName + " to spend.");
        return false;
    }
    currency->amount -= amount;
    SaveCurrencies();
    return true;
}

void SimpleCurrencySystem::RewardCurrency(const std::string& currencyName, int amount) {
    Currency* currency = FindOrLog(currencyName);
    if (!currency) return;
    if (amount < 0) {
        platform::Debug::LogError("Cannot reward a negative amount (" + std::to_string(amount) + ") of " + currencyName + ".");
        return;
    }
    currency->amount = SaturatingAdd(currency->amount, amount);
    SaveCurrencies();
}

void SimpleCurrencySystem::SetCurrency(const std::string& currencyName, int amount) {
    Currency* currency = FindOrLog(currencyName);
    if (!currency) return;
    // Taken as given, negative values included.
    currency->amount = amount;
    SaveCurrencies();
}

int SimpleCurrencySystem::GetCurrency(const std::string& currencyName) const {
    const Currency* currency = Find(currencyName);
    return currency ? currency->amount : 0;
}

// The pointer goes into the vector, so it holds only until the list grows or shrinks.
SimpleCurrencySystem::Currency* SimpleCurrencySystem::Find(std::string_view currencyName) {
    for (Currency& currency : currencies) {
        if (currency.name == currencyName) return &currency;
    }
    return nullptr;
}

const SimpleCurrencySystem::Currency* SimpleCurrencySystem::Find(std::string_view currencyName) const {
    return const_cast<SimpleCurrencySystem*>(this)->Find(currencyName);
}

SimpleCurrencySystem::Currency* SimpleCurrencySystem::FindOrLog(const std::string& currencyName) {
    Currency* currency = Find(currencyName);
    if (!currency) platform::Debug::LogError("Currency with name " + currencyName + " not found.");
    return currency;
}

// Writes every currency, not just the changed one, so stored names that have left the list vanish
// at the first save.
void SimpleCurrencySystem::SaveCurrencies() const { EncryptionManager::Save(SAVE_KEY, FormatCurrencyAmounts(currencies)); }

void SimpleCurrencySystem::LoadCurrencies() {
    // On a first run the starting amounts stand, and nothing is written until a change.
    if (!platform::Preferences::HasKey(SAVE_KEY)) return;
    const auto stored = EncryptionManager::Load(SAVE_KEY);
    if (!stored) {
        // The next change writes over it: a copy is kept for a look by hand.
        const std::string aside = std::string(SAVE_KEY) + ".unreadable";
        // Copied as raw text through Preferences, since decryption has just failed.
        platform::Preferences::SetString(aside, platform::Preferences::GetString(SAVE_KEY));
        platform::Preferences::Save();
        platform::Debug::LogError("The stored currency amounts could not be read; the starting amounts stand (the stored text "
                                  "was kept as " + aside + ")");
        return;
    }
    std::vector<std::string> problems;
    for (const CurrencyAmount& piece : ParseCurrencyAmounts(*stored, problems)) {
        // A name no longer in the list is passed over, and a currency without a piece keeps its
        // starting amount. For "Gems,1;Gems,2;" the later piece wins, giving 2.
        if (Currency* currency = Find(piece.name)) currency->amount = piece.amount;
    }
    for (const std::string& problem : problems)
        platform::Debug::LogError("A stored currency amount was skipped: " + problem);
}

} // namespace Orrindale
