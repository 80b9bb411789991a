/*
 * Runs DeleteTopLevelFiles on a real data folder and checks what is left on disk and in the log.
 * The fixture keeps a second folder beside the data folder, so that links can lead out of it and
 * the tests can see whether their targets survive. Each test fills the data folder, calls the wipe
 * once and then looks at both places.
 */
#include "store/menu/first_run_wipe.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/mount.h>

#include "platform/services/preferences.h"
#include "platform/testing/headless_world.h"
#include "platform/testing/small_disk.h"

namespace Velmora::Brimstall {
namespace {

namespace fs = std::filesystem;

void Touch(const fs::path& path) { std::ofstream(path) << "bytes"; }

// A data folder beside one outside it that links point into.
struct FirstRunWipeTest : ::testing::Test {
    FirstRunWipeTest() {
        // A sibling, not a child: a data folder named "x" gets "x-outside" next to it, out of the
        // wipe's own folder.
        outside = world.dataFolder().parent_path() / (world.dataFolder().filename().string() + "-outside");
        fs::create_directories(outside / "folder");
        Touch(outside / "target.txt");
        Touch(outside / "folder" / "inner.txt");
    }
    ~FirstRunWipeTest() override { fs::remove_all(outside); }
    const fs::path& folder() const { return world.dataFolder(); }

    platform::testing::HeadlessWorld world;
    fs::path outside;
};

TEST_F(FirstRunWipeTest, ALinkGoesAsALinkAndWhatItPointsToStays) {
    fs::create_symlink(outside / "target.txt", folder() / "linked.txt");
    fs::create_symlink(outside / "folder", folder() / "linked folder");
    // Nothing ever creates gone.txt, so this link has no target from the start.
    fs::create_symlink(outside / "gone.txt", folder() / "dangling");
    DeleteTopLevelFiles(folder());
    // is_symlink looks at the link itself. exists would follow it and report a dangling link as
    // absent even if it were still there.
    EXPECT_FALSE(fs::is_symlink(folder() / "linked.txt"));
    EXPECT_FALSE(fs::is_symlink(folder() / "dangling"));
    EXPECT_TRUE(fs::exists(outside / "target.txt"));
    EXPECT_TRUE(fs::is_symlink(folder() / "linked folder")) << "a link to a folder counts as a sub-folder";
    EXPECT_TRUE(fs::exists(outside / "folder" / "inner.txt"));
}

TEST_F(FirstRunWipeTest, ThePreferenceFileStays) {
    platform::Preferences::SetInt("ActiveDebuger", 1);
    ASSERT_TRUE(platform::Preferences::Save());
    Touch(folder() / "GameData.dat");
    DeleteTopLevelFiles(folder());
    EXPECT_TRUE(fs::exists(folder() / platform::Preferences::kFileName));
    EXPECT_FALSE(fs::exists(folder() / "GameData.dat"));
}

// A file that is a mount point cannot be removed, not even by root: the wipe says so and
// deletes the file after it.
TEST_F(FirstRunWipeTest, AFileThatCannotBeDeletedIsLoggedAndTheNextOneStillGoes) {
    std::string error;
    const fs::path disk = outside / "disk";
    fs::create_directories(disk);
    // Only for a mount namespace of this thread's own; the disk itself is not used.
    const auto ownMounts = platform::testing::SmallDisk::Mount(disk, 1 << 16, error);
    if (!ownMounts) GTEST_SKIP() << error;
    Touch(folder() / "a-locked.dat");
    Touch(folder() / "b-free.dat");
    // The bind mount turns a-locked.dat into a mount point, which makes the system refuse to
    // remove it. It needs the mount rights that ownMounts brings, hence the skip above.
    ASSERT_EQ(::mount((outside / "target.txt").c_str(), (folder() / "a-locked.dat").c_str(), nullptr, MS_BIND, nullptr), 0);
    DeleteTopLevelFiles(folder());
    ::umount2((folder() / "a-locked.dat").c_str(), MNT_DETACH);
    // Both names are checked, because a wipe that stopped at the first failure would leave
    // b-free.dat behind too.
    EXPECT_TRUE(fs::exists(folder() / "a-locked.dat"));
    EXPECT_FALSE(fs::exists(folder() / "b-free.dat"));
    EXPECT_TRUE(world.log().Contains(platform::LogLevel::Warning,
                                     "Could not delete " + (folder() / "a-locked.dat").string()));
    EXPECT_TRUE(world.log().Contains("delete file: " + (folder() / "b-free.dat").string()));
}

} // namespace
} // namespace Velmora::Brimstall
