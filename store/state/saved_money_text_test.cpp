/*
 * Edits the money texts inside a real save, starts the store from it and follows the amounts
 * through the manager and the HUD to the file written on quitting.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/services/data_folder.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/ui_testing.h"
#include "store/state/data_manager.h"
#include "store/state/game_config.h"
#include "store/state/save_system.h"

namespace Velmora::Brimstall {
namespace {

// One byte for the length, so the text has to be shorter than 128 bytes.
std::string LengthPrefixed(std::string_view text) { return static_cast<char>(text.size()) + std::string(text); }

// Searching with the length in front finds a whole stored text, not the same digits inside a
// longer one. The old length byte is replaced along with the text, so the two lengths may differ.
void ReplaceText(std::string& bytes, std::string_view from, std::string_view to) {
    const auto at = bytes.find(LengthPrefixed(from));
    ASSERT_NE(at, std::string::npos) << from;
    bytes.replace(at, from.size() + 1, LengthPrefixed(to));
}

TEST(SavedMoneyText, TheStoreReadsMoneyTheWayTheClassLibraryReadsItAndSavesItPlain) {
    platform::testing::HeadlessWorld world;
    world.UseData();
    GameData saved;
    saved.Initialize(GameConfig());
    saved.PlayerMoney = *platform::Decimal::Parse("1012.50");
    saved.PlayerPaidMoney = *platform::Decimal::Parse("5.25");
    ASSERT_TRUE(SaveSystem::SaveData(saved, "GameData").saved);
    std::string error;
    std::string bytes = platform::DataFolder::Read("GameData.dat", error).value_or("");
    ReplaceText(bytes, "1012.50", " +1,012.50 ");
    // More digits than a decimal holds: the nines round up to 5.25, and the zeros of the full
    // scale stay.
    ReplaceText(bytes, "5.25", "5.249999999999999999999999999999999");
    ASSERT_TRUE(platform::DataFolder::Write("GameData.dat", bytes, error)) << error;

    ASSERT_TRUE(world.LoadScene("Store"));
    world.Step();
    const DataManager& manager = *DataManager::Instance;
    EXPECT_EQ(manager.PlayerMoney().ToString(), "1012.50");
    EXPECT_EQ(manager.PlayerPaidMoney().ToString(), "5.2500000000000000000000000000");
    EXPECT_EQ(platform::testing::TextOf(world.world(), "HUD/Stats/Money"), "$ 1,012.50");
    EXPECT_EQ(platform::testing::TextOf(world.world(), "HUD/Stats/Gems"), " 5.25");

    // Quitting saves the game, so the file read next holds the amounts as the store writes them,
    // without sign, comma or spaces.
    world.world().NotifyApplicationQuit();
    const std::string again = platform::DataFolder::Read("GameData.dat", error).value_or("");
    EXPECT_NE(again.find(LengthPrefixed("1012.50")), std::string::npos);
    EXPECT_NE(again.find(LengthPrefixed("5.2500000000000000000000000000")), std::string::npos);
}

} // namespace
} // namespace Velmora::Brimstall
