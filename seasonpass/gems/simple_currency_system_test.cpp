/*
 * Checks the gem wallet by what it leaves in its list, its log and the encrypted store. A
 * WalletWorld comes first because its data holds the store key; any stored text is planted next;
 * Wallet then creates the component and steps a frame, in which Start loads that text. A restart
 * is played by ending one world and giving a second one the text the first had written. The last
 * test adds labels and checks that they follow the balance.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/services/preferences.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/text.h"
#include "seasonpass/gems/display_currency_ui.h"
#include "seasonpass/gems/simple_currency_system.h"
#include "seasonpass/securestore/encryption_manager.h"

namespace Orrindale {
namespace {

using platform::LogLevel;
using platform::Preferences;

struct Amount {
    std::string name;
    int amount;
};

// The shipped data (its store key), with wallets made in code as the pass screen holds one.
struct WalletWorld : platform::testing::HeadlessWorld {
    WalletWorld() { UseData(); }

    // The list is filled before Step, since Start matches stored pieces against it: with an empty
    // list no stored amount would find its currency.
    SimpleCurrencySystem& Wallet(const std::vector<Amount>& designer) {
        auto* wallet = Create("Wallet")->AddComponent<SimpleCurrencySystem>();
        for (const auto& [name, amount] : designer) {
            Currency currency;
            currency.name = name;
            currency.amount = amount;
            wallet->currencies.push_back(currency);
        }
        Step();
        return *wallet;
    }
};

// Lists every entry in order, repeated names included, where GetCurrency stops at the first.
std::vector<int> AmountsOf(const SimpleCurrencySystem& wallet) {
    std::vector<int> amounts;
    for (const auto& currency : wallet.currencies) amounts.push_back(currency.amount);
    return amounts;
}

TEST(GemWallet, ChangesInTheStoreAreKeptAcrossARestart) {
    std::string stored;
    {
        WalletWorld world;
        ASSERT_TRUE(world.LoadScene("Store"));
        auto& wallet = world.Wallet({{"Gems", 100}});
        EXPECT_FALSE(Preferences::HasKey(SimpleCurrencySystem::SAVE_KEY)) << "the first run keeps the starting amounts";

        // Spending the exact balance is allowed and leaves 0; the next gem is refused.
        EXPECT_TRUE(wallet.SpendCurrency("Gems", 100));
        EXPECT_EQ(wallet.GetCurrency("Gems"), 0);
        EXPECT_FALSE(wallet.SpendCurrency("Gems", 1));
        EXPECT_TRUE(world.log().Contains(LogLevel::Error, "Not enough Gems to spend."));
        wallet.RewardCurrency("Gems", 60);
        // 100 less 100 plus 60, written by the reward itself with no separate save.
        EXPECT_EQ(EncryptionManager::Load(SimpleCurrencySystem::SAVE_KEY), "Gems,60;");
        stored = Preferences::GetString(SimpleCurrencySystem::SAVE_KEY);
    }
    WalletWorld world;
    ASSERT_TRUE(world.LoadScene("Store"));
    // The enciphered text is put back before the wallet starts, so 60 instead of the designer's
    // 100 proves that it was read.
    Preferences::SetString(SimpleCurrencySystem::SAVE_KEY, stored);
    EXPECT_EQ(world.Wallet({{"Gems", 100}}).GetCurrency("Gems"), 60);
}

// What a wallet makes of the stored text at its start.
TEST(GemWallet, StartsFromTheStoredAmountsSkippingPiecesItCannotUse) {
    struct Case {
        const char* what;
        std::string stored;
        std::vector<int> amounts;  // of Gems 100, Coins 3
        const char* error;         // expected in the log; empty for none
    };
    const std::string skipped = "A stored currency amount was skipped: ";
    // The wallet starts from Gems 100 and Coins 3, so either number left unchanged tells that its
    // piece was skipped or absent. The value 2147483648 is one more than the largest int.
    const std::vector<Case> cases{
        {"every piece", "Gems,7;Coins,-4;", {7, -4}, ""},
        {"a name the list no longer has", "Old,5;Gems,7;", {7, 3}, ""},
        {"a currency added since", "Gems,7;", {7, 3}, ""},
        {"a name twice", "Gems,1;Gems,2;", {2, 3}, ""},
        {"the empty text", "", {100, 3}, ""},
        {"an amount that is not a number", "Gems,abc;Coins,4;", {100, 4}, "the amount of \"Gems,abc\" is not a whole number"},
        {"no amount", "Gems;Coins,4;", {100, 4}, "the piece \"Gems\" has no amount"},
        {"an amount past int", "Gems,2147483648;Coins,4;", {100, 4}, "the amount of \"Gems,2147483648\" is not a whole number that fits an int"},
        {"an empty amount", "Gems,;Coins,4;", {100, 4}, "the amount of \"Gems,\" is not a whole number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WalletWorld world;
        EncryptionManager::Save(SimpleCurrencySystem::SAVE_KEY, c.stored);
        auto& wallet = world.Wallet({{"Gems", 100}, {"Coins", 3}});
        EXPECT_EQ(AmountsOf(wallet), c.amounts);
        if (*c.error) EXPECT_TRUE(world.log().Contains(LogLevel::Error, skipped + c.error));
        else EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
    }
    WalletWorld world;
    EncryptionManager::Save(SimpleCurrencySystem::SAVE_KEY, "Old,5;Gems,7;");
    auto& wallet = world.Wallet({{"Gems", 100}, {"New", 3}});
    // Adding 0 changes no balance but still writes the whole list, which is how Old disappears and
    // New gains an entry with its starting amount.
    wallet.RewardCurrency("Gems", 0);
    EXPECT_EQ(EncryptionManager::Load(SimpleCurrencySystem::SAVE_KEY), "Gems,7;New,3;") << "an unknown name is dropped";
}

TEST(GemWallet, AnUnreadableStoredTextKeepsTheStartingAmountsAndACopy) {
    WalletWorld world;
    // Written around EncryptionManager, so that reading it back fails.
    Preferences::SetString(SimpleCurrencySystem::SAVE_KEY, "not enciphered");
    auto& wallet = world.Wallet({{"Gems", 100}});
    EXPECT_EQ(wallet.GetCurrency("Gems"), 100);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "The stored currency amounts could not be read; the starting amounts stand"));
    // This change overwrites the unreadable entry with 100 + 5; the copy made at the start must
    // survive it.
    wallet.RewardCurrency("Gems", 5);
    EXPECT_EQ(EncryptionManager::Load(SimpleCurrencySystem::SAVE_KEY), "Gems,105;");
    EXPECT_EQ(Preferences::GetString("CURRENCY_AMOUNTS.unreadable"), "not enciphered");
}

TEST(GemWallet, RefusesUnknownNamesAndNegativeAmountsAndStopsAtTheLargestInt) {
    WalletWorld world;
    // Two entries share a name to show that lookups and changes stop at the first.
    auto& wallet = world.Wallet({{"Gems", 10}, {"Gems", 99}});
    EXPECT_EQ(wallet.GetCurrency("gems"), 0) << "names match by case";
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);

    EXPECT_FALSE(wallet.SpendCurrency("Nope", 1));
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "Currency with name Nope not found."));
    // Drops the error of the refused spend, so the count below covers just the reward and the set.
    world.log().Clear();
    wallet.RewardCurrency("Nope", 1);
    wallet.SetCurrency("Nope", 1);
    EXPECT_EQ(world.log().Count(LogLevel::Error), 2u);

    EXPECT_FALSE(wallet.SpendCurrency("Gems", -5));
    wallet.RewardCurrency("Gems", -5);
    EXPECT_EQ(AmountsOf(wallet), (std::vector<int>{10, 99}));
    EXPECT_FALSE(Preferences::HasKey(SimpleCurrencySystem::SAVE_KEY)) << "nothing changed, nothing written";

    // 10 plus INT_MAX already stops at INT_MAX, and one more leaves it there.
    wallet.RewardCurrency("Gems", INT_MAX);
    wallet.RewardCurrency("Gems", 1);
    EXPECT_EQ(AmountsOf(wallet), (std::vector<int>{INT_MAX, 99})) << "the first currency of the name";
    // Unlike a reward or a spend, setting takes a negative amount.
    wallet.SetCurrency("Gems", -3);
    EXPECT_EQ(EncryptionManager::Load(SimpleCurrencySystem::SAVE_KEY), "Gems,-3;Gems,99;");
}

TEST(GemWallet, ALabelShowsTheAmountOnTheNextFrame) {
    WalletWorld world;
    auto& wallet = world.Wallet({{"Gems", 10}, {"Coins", -3}});
    auto* gems = world.Create("Gems label")->AddComponent<platform::Text>();
    auto* coins = world.Create("Coins label")->AddComponent<platform::Text>();
    // The fields are set before the step in which the displays start, or they would warn of a
    // missing label or wallet.
    for (auto [label, name] : {std::pair{gems, "Gems"}, std::pair{coins, "Coins"}}) {
        auto* display = label->gameObject().AddComponent<DisplayCurrencyUI>();
        display->displayText = label;
        display->currencyName = name;
        display->currencySystem = &wallet;
    }
    world.Step();
    EXPECT_EQ(gems->text, "10");
    EXPECT_EQ(coins->text, "-3");
    wallet.RewardCurrency("Gems", 50);
    // The label polls the wallet, so the new 60 needs another frame to appear.
    world.Step();
    EXPECT_EQ(gems->text, "60");
}

} // namespace
} // namespace Orrindale
