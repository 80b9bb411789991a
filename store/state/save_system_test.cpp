/*
 * Saves, loads and sets files aside in the data folder of a headless world, and checks the files
 * by name and content. Games differ only in their money, which tells one save from another. A
 * chunk writer that runs out of space stands in for a full disk, and damaged files are written
 * straight into the folder, past SaveSystem.
 */
#include "store/state/save_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <unistd.h>

#include "platform/services/data_folder.h"
#include "platform/testing/headless_world.h"
#include "store/state/game_config.h"

namespace Velmora::Brimstall {
namespace {

GameData Game(int money) {
    GameData data;
    data.Initialize(GameConfig());
    data.PlayerMoney = money;
    return data;
}

// A missing file gives a marker with the reason instead of an empty text, so a failed comparison
// prints why.
std::string Contents(const std::string& name) {
    std::string error;
    return platform::DataFolder::Read(name, error).value_or("<missing: " + error + ">");
}

// The test framework makes a new fixture for each test, so no test sees another's world.
struct SaveSystemTest : ::testing::Test {
    platform::testing::HeadlessWorld world;
};

TEST_F(SaveSystemTest, NoFileIsANewGameAndASaveReadsBackWithThePreviousOneKept) {
    EXPECT_EQ(SaveSystem::LoadData("GameData").status, LoadResult::Status::Missing);
    EXPECT_EQ(SaveSystem::PathOf("GameData"), world.dataFolder() / "GameData.dat");

    ASSERT_TRUE(SaveSystem::SaveData(Game(100), "GameData").saved);
    EXPECT_FALSE(platform::DataFolder::Exists("GameData.dat.bak")) << "nothing to keep yet";
    const std::string first = Contents("GameData.dat");
    const SaveResult second = SaveSystem::SaveData(Game(250), "GameData");
    ASSERT_TRUE(second.saved) << second.error;
    EXPECT_TRUE(second.backupError.empty()) << second.backupError;
    EXPECT_EQ(Contents("GameData.dat.bak"), first);

    const LoadResult loaded = SaveSystem::LoadData("GameData");
    ASSERT_EQ(loaded.status, LoadResult::Status::Loaded) << loaded.error;
    EXPECT_EQ(loaded.data, Game(250));
}

TEST_F(SaveSystemTest, ASaveCutShortLeavesThePreviousSaveWholeAndReadable) {
    ASSERT_TRUE(SaveSystem::SaveData(Game(100), "GameData").saved);
    // The disk fills at once, after one byte, or further into the file. The save has to be longer
    // than 1,000 bytes for the last case to fail.
    for (const long failAfter : {0L, 1L, 100L, 1000L}) {
        long written = 0;
        // Takes bytes up to the allowance, then fails with ENOSPC. With 100 allowed, a larger
        // first chunk is cut to 100 bytes and the next call returns -1, so a short write is
        // exercised as well.
        const platform::ChunkWriter diskFills = [&](int fd, const char* data, std::size_t size) -> long {
            if (written >= failAfter) {
                errno = ENOSPC;
                return -1;
            }
            const long n = ::write(fd, data, std::min<std::size_t>(size, static_cast<std::size_t>(failAfter - written)));
            written += n;
            return n;
        };
        const SaveResult result = SaveSystem::SaveData(Game(999), "GameData", diskFills);
        EXPECT_FALSE(result.saved) << failAfter;
        EXPECT_FALSE(result.error.empty());
        const LoadResult loaded = SaveSystem::LoadData("GameData");
        ASSERT_EQ(loaded.status, LoadResult::Status::Loaded) << failAfter << ": " << loaded.error;
        EXPECT_EQ(loaded.data.PlayerMoney, 100);
    }
    // The backup is made before the failing write, so it is there too, and no partly written file
    // is left beside the two.
    EXPECT_EQ(platform::DataFolder::List(), (std::vector<std::string>{"GameData.dat", "GameData.dat.bak"}));
}

TEST_F(SaveSystemTest, AnUnreadableSaveFailsWithItsReasonAndIsSetAsideUnderAFreeName) {
    std::string error;
    ASSERT_TRUE(platform::DataFolder::Write("GameData.dat", "not a saved game", error));
    const LoadResult damaged = SaveSystem::LoadData("GameData");
    EXPECT_EQ(damaged.status, LoadResult::Status::Failed);
    EXPECT_FALSE(damaged.error.empty());

    EXPECT_EQ(SaveSystem::SetAside("GameData", error), "GameData.dat.unreadable");
    ASSERT_TRUE(platform::DataFolder::Write("GameData.dat", "also damaged", error));
    // The first file set aside still holds the plain name, so the second gets .1 and neither
    // overwrites the other.
    EXPECT_EQ(SaveSystem::SetAside("GameData", error), "GameData.dat.unreadable.1");
    EXPECT_EQ(Contents("GameData.dat.unreadable"), "not a saved game");
    EXPECT_EQ(Contents("GameData.dat.unreadable.1"), "also damaged");
    EXPECT_FALSE(platform::DataFolder::Exists("GameData.dat"));

    // A name that leads out of the folder is refused for loading and saving alike.
    EXPECT_EQ(SaveSystem::LoadData("../GameData").status, LoadResult::Status::Failed);
    EXPECT_FALSE(SaveSystem::SaveData(Game(1), "../GameData").saved);
}

} // namespace
} // namespace Velmora::Brimstall
