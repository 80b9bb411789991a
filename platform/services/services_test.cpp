/*
 * Exercises atomic file writes, the data folder and the preference store against real files. Each
 * test first creates a HeadlessWorld, which points the persistent data path at an empty folder of
 * its own, so listings show just what the test wrote. The world must stay alive while its folder
 * is used, because its destructor restores the earlier path and removes the folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/services/application.h"
#include "platform/services/atomic_file.h"
#include "platform/services/data_folder.h"
#include "platform/services/preferences.h"
#include "platform/testing/headless_world.h"

namespace platform {
namespace {

// A file that cannot be opened reads as an empty string, so comparing with the expected text also
// catches a missing file.
std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(AtomicFile, AWriteThatFailsPartWayLeavesTheOldFileWhole) {
    testing::HeadlessWorld world;
    const auto path = world.dataFolder() / "GameData.dat";
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, "old contents", error)) << error;
    // The writer lets 5 bytes through and then returns -1, so at most "a muc" of the 26-byte text
    // reaches the disk.
    long budget = 5;
    const ChunkWriter failing = [&](int fd, const char* data, std::size_t size) -> long {
        if (budget <= 0) return -1;
        const long n = static_cast<long>(::write(fd, data, std::min<std::size_t>(size, static_cast<std::size_t>(budget))));
        budget -= n;
        return n;
    };
    EXPECT_FALSE(WriteFileAtomically(path, "a much longer new contents", error, failing));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Slurp(path), "old contents");
    EXPECT_EQ(DataFolder::List(), std::vector<std::string>{"GameData.dat"}) << "no temporary file is left";
    ASSERT_TRUE(WriteFileAtomically(path, "new", error));
    EXPECT_EQ(Slurp(path), "new");
}

TEST(DataFolderFiles, PlainNamesOnly) {
    testing::HeadlessWorld world;
    std::string error;
    for (const char* bad : {"../escape", "a/b", "/etc/passwd", "", ".."}) {
        EXPECT_FALSE(DataFolder::Write(bad, "x", error)) << bad;
        EXPECT_FALSE(DataFolder::Exists(bad)) << bad;
    }
    // Written in reverse, so the sorted listing below cannot come from creation order.
    ASSERT_TRUE(DataFolder::Write("b.dat", "2", error));
    ASSERT_TRUE(DataFolder::Write("a.dat", "1", error));
    EXPECT_EQ(DataFolder::List(), (std::vector<std::string>{"a.dat", "b.dat"}));
    EXPECT_FALSE(DataFolder::Move("a.dat", "b.dat", error)) << "never over another file";
    // The same source moves now, which shows that the refused move left it in place.
    EXPECT_TRUE(DataFolder::Move("a.dat", "c.dat", error));
    EXPECT_EQ(*DataFolder::Read("c.dat", error), "1");
    EXPECT_TRUE(DataFolder::Delete("c.dat"));
    EXPECT_FALSE(DataFolder::Exists("c.dat"));
}

TEST(PreferenceStore, TypedValuesSurviveASaveAndAReload) {
    testing::HeadlessWorld world;
    Preferences::SetInt("TutorialCompleted", 1);
    Preferences::SetFloat("BGM Volume", 0.3f);
    Preferences::SetString("StoreTitleColor", "#FF8800");
    EXPECT_EQ(Preferences::GetString("TutorialCompleted", "none"), "none") << "another type reads as the default";
    ASSERT_TRUE(Preferences::Save());
    // No Save follows, so the values leave memory while the saved file keeps them for the reload
    // below.
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("TutorialCompleted"));

    // Point the store at another folder and back: it rereads the file.
    {
        testing::HeadlessWorld other;
        EXPECT_FALSE(Preferences::HasKey("TutorialCompleted"));
    }
    Application::SetPersistentDataPath(world.dataFolder());
    EXPECT_EQ(Preferences::GetInt("TutorialCompleted"), 1);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("BGM Volume"), 0.3f);
    EXPECT_EQ(Preferences::GetString("StoreTitleColor"), "#FF8800");
    Preferences::DeleteKey("BGM Volume");
    EXPECT_FLOAT_EQ(Preferences::GetFloat("BGM Volume", 1.0f), 1.0f);
}

} // namespace
} // namespace platform
