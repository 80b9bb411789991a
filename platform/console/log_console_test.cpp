/*
 * Follows a console over a world's log: entries from before and after its first use are listed,
 * switches and filter narrow the list, clearing leaves the log alone, and the entry limit evicts
 * the oldest.
 */
#include "platform/console/log_console.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/testing/headless_world.h"

namespace platform {
namespace {

TEST(LogConsole, ListsTheLogBeforeAndAfterItsFirstUseThroughLevelSwitchesAndAFilter) {
    testing::HeadlessWorld world;
    Debug::Log("Loaded the Store scene");
    // The first use copies the entry above; the two below arrive through the sink.
    LogConsole& console = LogConsole::Of(world.world());
    Debug::LogWarning("No box template for product 7");
    Debug::LogError("Save failed: disk full");
    ASSERT_EQ(console.size(), 3u);

    console.ShowLevel(LogLevel::Warning, false);
    auto listed = console.Listed();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0]->text, "Loaded the Store scene");
    EXPECT_EQ(listed[1]->text, "Save failed: disk full");

    // The warning level stays switched off, so switch and filter both apply here.
    console.filter = "SAVE";
    listed = console.Listed();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]->level, LogLevel::Error);

    console.Clear();
    EXPECT_EQ(console.Listed().size(), 0u);
    EXPECT_EQ(console.Count(LogLevel::Error), 0u);
    EXPECT_TRUE(world.log().Contains("disk full")) << "clearing the console keeps the log";
}

TEST(LogConsole, KeepsOnlyTheNewestEntriesWithTheirCounts) {
    testing::HeadlessWorld world;
    LogConsole& console = LogConsole::Of(world.world());
    Debug::LogError("first");
    // With the error that makes 5001 entries, one over the limit, so the error drops out and its
    // count returns to 0.
    for (std::size_t i = 0; i < LogConsole::kMaxEntries; ++i) Debug::Log("line");
    EXPECT_EQ(console.size(), LogConsole::kMaxEntries);
    EXPECT_EQ(console.Count(LogLevel::Error), 0u);
    EXPECT_EQ(console.Count(LogLevel::Info), LogConsole::kMaxEntries);
}

} // namespace
} // namespace platform
