#include <gtest/gtest.h>

#include <filesystem>

#include "platform/testing/headless_world.h"

namespace Velmora::Brimstall {
namespace {

using platform::LogLevel;

// The data paths below data/KIND/, as the library names them.
std::vector<std::string> DataPaths(const std::string& kind) {
    const auto base = platform::testing::HeadlessWorld::GameDataFolder() / kind;
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(base)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        auto relative = std::filesystem::relative(entry.path(), base);
        relative.replace_extension();
        paths.push_back(relative.generic_string());
    }
    return paths;
}

// Every scene, template and resource the game ships reads without a refused value or an error.
// With the launch library's tests: the shipped scenes hold launch parts beside the store's.
TEST(ShippedData, EveryFileReadsCleanly) {
    platform::testing::HeadlessWorld world;
    platform::DataLibrary& library = world.UseData();
    for (const std::string& scene : world.world().buildScenes()) EXPECT_TRUE(world.LoadScene(scene)) << scene;
    for (const std::string& path : DataPaths("templates")) EXPECT_NE(library.Template(path), nullptr) << path;
    for (const std::string& path : DataPaths("resources")) EXPECT_NE(library.Resource(path), nullptr) << path;
    for (const auto& entry : world.log().entries()) {
        EXPECT_EQ(entry.level, LogLevel::Info) << entry.text;
    }
    EXPECT_EQ(library.errorCount(), 0);
    EXPECT_EQ(library.warningCount(), 0);
}

} // namespace
} // namespace Velmora::Brimstall
