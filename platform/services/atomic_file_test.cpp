/*
 * Checks what WriteFileAtomically does when its temporary names are taken: it moves on to a free
 * one, or fails and leaves the target alone when all are in use. Each test works in the data
 * folder of its own HeadlessWorld, preparing files with Put and reading them back with Slurp.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/services/atomic_file.h"
#include "platform/testing/headless_world.h"

namespace platform {
namespace {

// A file that cannot be opened reads as an empty string.
std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The temporary stream closes at the end of the statement, so the bytes are written out before the
// next step.
void Put(const std::filesystem::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Whatever waits at the temporary names (a link to another file, a file, a link to nowhere)
// is never opened: the bytes go to a name of their own and nothing else changes.
TEST(AtomicFile, NeverWritesThroughWhatWaitsAtTheTemporaryName) {
    testing::HeadlessWorld world;
    namespace fs = std::filesystem;
    const fs::path folder = world.dataFolder();
    const fs::path path = folder / "GameData.dat";
    Put(path, "old");
    Put(folder / "victim", "victim");
    // Attempts 0 to 2 are blocked in three different ways, which leaves attempt 3 as the first
    // free name.
    fs::create_symlink(folder / "victim", TemporaryPathFor(path, 0));
    Put(TemporaryPathFor(path, 1), "planted");
    fs::create_symlink(folder / "made-through-a-link", TemporaryPathFor(path, 2));

    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, "new", error)) << error;
    EXPECT_EQ(Slurp(path), "new");
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_EQ(Slurp(folder / "victim"), "victim");
    EXPECT_TRUE(fs::is_symlink(TemporaryPathFor(path, 0)));
    EXPECT_EQ(Slurp(TemporaryPathFor(path, 1)), "planted");
    EXPECT_TRUE(fs::is_symlink(TemporaryPathFor(path, 2)));
    // Had the write followed the dangling link, its target would now exist.
    EXPECT_FALSE(fs::exists(folder / "made-through-a-link"));
    EXPECT_FALSE(fs::exists(TemporaryPathFor(path, 3))) << "the write's own temporary file is gone";
}

TEST(AtomicFile, FailsClearlyWhenEveryTemporaryNameIsTaken) {
    testing::HeadlessWorld world;
    const auto path = world.dataFolder() / "GameData.dat";
    Put(path, "old");
    // The count must match kTemporaryNameAttempts; with a higher limit there, attempt 100 would be
    // free and the write would succeed.
    for (int attempt = 0; attempt < 100; ++attempt) Put(TemporaryPathFor(path, attempt), "planted");
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(path, "new", error));
    EXPECT_EQ(error, "cannot create a temporary file beside " + path.string() + ": every name tried is taken");
    EXPECT_EQ(Slurp(path), "old");
    EXPECT_EQ(Slurp(TemporaryPathFor(path, 99)), "planted");
}

} // namespace
} // namespace platform
