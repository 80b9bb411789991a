/*
 * Runs the manager in a headless world against real files: a test loads the Store scene, causes
 * saves by pausing and quitting, and reads the files back. The first two put damaged, missing or
 * good files in place before the scene loads, because loading is when the manager chooses between
 * save, backup and new game, and then check which files survive later saves. The last one makes
 * the disk refuse writes after a good save and then accept them again.
 */
#include "store/state/data_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/services/data_folder.h"
#include "platform/testing/headless_world.h"
#include "platform/testing/small_disk.h"
#include "platform/ui/text.h"
#include "store/hud/message.h"
#include "store/hud/ui_manager.h"
#include "store/state/game_config.h"
#include "store/state/game_data_stream.h"

namespace Velmora::Brimstall {
namespace {

using platform::LogLevel;
using platform::testing::HeadlessWorld;
using platform::testing::SmallDisk;

std::string Contents(const std::string& name) {
    // A failed read comes back as text with the reason, so a comparison that fails shows why.
    std::string error;
    return platform::DataFolder::Read(name, error).value_or("<missing: " + error + ">");
}

void Put(const std::string& name, const std::string& bytes) {
    std::string error;
    // A failed ASSERT returns from this helper only, and the calling test goes on. It also
    // requires the helper to return void.
    ASSERT_TRUE(platform::DataFolder::Write(name, bytes, error)) << error;
}

std::string SavedStore(int money) {
    GameData data;
    // Written by the game's own stream writer, so the result is a complete save in which the money
    // marks which file was loaded.
    data.Initialize(GameConfig());
    data.PlayerMoney = money;
    const auto bytes = *WriteGameDataStream(data);
    return std::string(bytes.begin(), bytes.end());
}

platform::Decimal SavedMoney() {
    const LoadResult loaded = SaveSystem::LoadData("GameData");
    EXPECT_EQ(loaded.status, LoadResult::Status::Loaded) << loaded.error;
    return loaded.data.PlayerMoney;
}

std::string MessageLine() { return UIManager::Instance->Message()->messageText->text; }

// The player leaves the window and comes back: one save.
void AwayAndBack(HeadlessWorld& world) {
    world.world().NotifyApplicationPause(true);
    world.world().NotifyApplicationPause(false);
}

TEST(DataManagerSaves, TheLastGoodCopyIsLoadedInPlaceOfADamagedOrMissingSaveAndKeptThroughLaterSaves) {
    // An empty optional means that no main save is put, so one body covers both cases. The 4321
    // proves that the backup was loaded, since a new game would have 2000.
    for (const std::optional<std::string>& main : {std::optional<std::string>("damaged"), std::optional<std::string>()}) {
        SCOPED_TRACE(main ? "damaged save" : "missing save");
        HeadlessWorld world;
        world.UseData();
        const std::string backup = SavedStore(4321);
        if (main) Put("GameData.dat", *main);
        Put("GameData.dat.bak", backup);

        ASSERT_TRUE(world.LoadScene("Store"));
        DataManager& manager = *DataManager::Instance;
        EXPECT_EQ(manager.PlayerMoney(), 4321);
        EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "its last good copy, GameData.dat.bak, is loaded"));
        // Only a save that exists can be set aside, so this error must appear in the first round
        // and be absent in the second.
        EXPECT_EQ(world.log().Contains(LogLevel::Error, "kept as GameData.dat.unreadable"), main.has_value());
        // The manager's start step has to run first; until then the pauses below would save
        // nothing.
        world.Step();
        manager.SetPlayerMoney(5000);
        AwayAndBack(world);
        manager.SetPlayerMoney(6000);
        AwayAndBack(world);
        world.world().NotifyApplicationQuit();

        // Compared byte for byte, so the copy holding 4321 must have outlived the saves of 5000
        // and 6000.
        EXPECT_EQ(Contents("GameData.dat.bak"), backup) << "three saves later";
        EXPECT_EQ(SavedMoney(), 6000);
        if (main) {
            EXPECT_EQ(Contents("GameData.dat.unreadable"), *main);
        }
        EXPECT_TRUE(world.world().quitFailures().empty());
    }
}

TEST(DataManagerSaves, AnUnreadableBackupIsSetAsideTooAndANewGameStarts) {
    HeadlessWorld world;
    world.UseData();
    Put("GameData.dat", "damaged");
    Put("GameData.dat.bak", "damaged too");
    ASSERT_TRUE(world.LoadScene("Store"));
    EXPECT_EQ(DataManager::Instance->PlayerMoney(), 2000);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "cannot be read either"));
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "A new game starts."));
    world.Step();
    AwayAndBack(world);
    // The damaged backup was moved away, so it takes a second save before there is an earlier one
    // to keep as the copy.
    AwayAndBack(world);
    EXPECT_EQ(Contents("GameData.dat.unreadable"), "damaged");
    EXPECT_EQ(Contents("GameData.dat.bak.unreadable"), "damaged too");
    EXPECT_EQ(SaveSystem::LoadData("GameData", SaveCopy::Backup).status, LoadResult::Status::Loaded)
        << "the new game's saves take turns as usual";
}

// One way for a disk to refuse writes. spoil brings it about and gives false with an error text if
// it cannot, mend undoes it, and reason is the system's message expected in both the log and the
// quit report.
struct Unwritable {
    const char* name;
    std::function<bool(SmallDisk&, std::string&)> spoil;
    std::function<void(SmallDisk&)> mend;
    const char* reason;
};

// On a real read-only or full disk: the player is told, the old save stays whole, the quit
// reports the failure, and the next save point writes the game once the disk takes it again.
TEST(DataManagerSaves, ASaveTheDiskRefusesTellsThePlayerAndIsTriedAgainAtTheNextSavePoint) {
    const Unwritable cases[] = {
        {"read-only folder", [](SmallDisk& disk, std::string& e) { return disk.SetReadOnly(true, e); },
         [](SmallDisk& disk) {
             std::string e;
             disk.SetReadOnly(false, e);
         },
         "Read-only file system"},
        {"full disk", [](SmallDisk& disk, std::string& e) { return disk.Fill(e); }, [](SmallDisk& disk) { disk.Empty(); },
         "No space left on device"},
    };
    for (const Unwritable& fault : cases) {
        SCOPED_TRACE(fault.name);
        HeadlessWorld world;
        world.UseData();
        std::string error;
        const auto disk = SmallDisk::Mount(world.dataFolder(), 1 << 20, error);
        // Skipping returns from the whole test, so the remaining fault is not tried either.
        if (!disk) GTEST_SKIP() << "a memory disk is needed: " << error;
        ASSERT_TRUE(world.LoadScene("Store"));
        DataManager& manager = *DataManager::Instance;
        world.Step();
        manager.SetPlayerMoney(1500);
        AwayAndBack(world);
        // Taken after a save that succeeded, so there is a whole file to compare with once the
        // next save is refused.
        const std::string before = Contents("GameData.dat");

        manager.SetPlayerMoney(777);
        ASSERT_TRUE(fault.spoil(*disk, error)) << error;
        AwayAndBack(world);
        EXPECT_EQ(MessageLine(), "<color=#FF0000FF>The game could not be saved!");
        EXPECT_TRUE(world.log().Contains(LogLevel::Error, "The game could not be saved: "));
        EXPECT_TRUE(world.log().Contains(LogLevel::Error, fault.reason));
        EXPECT_EQ(Contents("GameData.dat"), before) << "the last save stays whole";
        world.world().NotifyApplicationQuit();
        // The disk still refuses, so quitting fails as well. The failed pause before it adds no
        // entry here, which is why exactly one is expected.
        ASSERT_EQ(world.world().quitFailures().size(), 1u);
        EXPECT_NE(world.world().quitFailures()[0].find(std::string("the game could not be saved: ")), std::string::npos);
        EXPECT_NE(world.world().quitFailures()[0].find(fault.reason), std::string::npos);

        fault.mend(*disk);
        // The money is not set again: the refused 777 is still in memory, and this pause writes
        // it.
        AwayAndBack(world);
        EXPECT_EQ(SavedMoney(), 777);
    }
}

} // namespace
} // namespace Velmora::Brimstall
