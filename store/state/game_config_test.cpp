/*
 * Tests the store configuration together with the small layer, vector and time helpers. The tests
 * that need game data or a log build their own HeadlessWorld and point it at a data folder before
 * the first read of the configuration, while the helper tests work on plain values.
 */
#include <gtest/gtest.h>

#include "platform/testing/headless_world.h"
#include "store/day/time_range.h"
#include "store/state/game_config.h"
#include "store/state/layer_mask_extensions.h"
#include "store/state/vector3_extensions.h"

namespace Velmora::Brimstall {
namespace {

TEST(GameConfigRecord, LoadsOnceFromTheGameDataWithItsOpeningHours) {
    platform::testing::HeadlessWorld world;
    world.UseData();
    GameConfig* config = GameConfig::Instance();
    ASSERT_NE(config, nullptr);
    // The same address twice shows that the second read reuses the loaded object.
    EXPECT_EQ(GameConfig::Instance(), config);
    EXPECT_EQ(config->DefaultStoreName(), "AWESOME MART");
    EXPECT_EQ(config->StartingMoney(), 2000);
    EXPECT_EQ(config->OpenTime().StartHour, 8);
    EXPECT_EQ(config->OpenTime().EndHour, 22);
    EXPECT_EQ(LayerMaskExtensions::ToSingleLayer(config->InteractableLayer()), 8);
}

// Two reads must give two errors, so a failed lookup may not be remembered as settled.
TEST(GameConfigRecord, AMissingRecordIsLoggedAtEveryRead) {
    platform::testing::HeadlessWorld world;
    world.UseData(std::filesystem::path(BRIM_SOURCE_DIR) / "store/state/testdata/empty");
    EXPECT_EQ(GameConfig::Instance(), nullptr);
    EXPECT_EQ(GameConfig::Instance(), nullptr);
    EXPECT_EQ(world.log().Count(platform::LogLevel::Error), 2u);
    EXPECT_TRUE(world.log().Contains(
        "GameConfig not found in Resources!\nPlease create one using Tools > Brimstall > Game Config."));
}

TEST(GameConfigRecord, FourBoostsLeaveOneToSevenSecondsAndDrawsStayInside) {
    GameConfig config;
    EXPECT_FLOAT_EQ(config.CustomerMinimum_Value(), 5);
    // Each boost sets the least wait to 1 again and takes 2 off the most: 15 - 4 * 2 = 7.
    for (int i = 0; i < 4; ++i) config.Initialize_Value(1, 2);
    EXPECT_FLOAT_EQ(config.CustomerMinimum_Value(), 1);
    EXPECT_FLOAT_EQ(config.CustomerMaximum_Value(), 7);
    platform::testing::HeadlessWorld world;
    // Four more bring the most wait to 7 - 8 = -1, under the least wait of 1, so draws now lie
    // between -1 and 1.
    for (int i = 0; i < 4; ++i) config.Initialize_Value(1, 2);
    for (int i = 0; i < 1000; ++i) {
        const float wait = config.GetRandomSpawnTime();
        ASSERT_GE(wait, -1.0f);
        ASSERT_LE(wait, 1.0f);
    }
}

TEST(LayerMasks, SingleLayerAndContains) {
    // The lowest set bit above bit 0 wins: bits 8 and 12 give 8, bits 0 and 5 give 5. An empty
    // mask gives 0, and bit 0 alone gives -1.
    const std::vector<std::pair<int, int>> single{{1 << 8, 8}, {(1 << 8) | (1 << 12), 8}, {0, 0}, {1, -1}, {1 | (1 << 5), 5}};
    for (const auto& [mask, layer] : single) EXPECT_EQ(LayerMaskExtensions::ToSingleLayer(mask), layer) << mask;
    EXPECT_TRUE(LayerMaskExtensions::Contains(1 << 12, 12));
    EXPECT_FALSE(LayerMaskExtensions::Contains(1 << 8, 12));
    EXPECT_TRUE(LayerMaskExtensions::Contains(1 << 8, 40)) << "the layer is taken modulo 32";
    EXPECT_TRUE(LayerMaskExtensions::Contains(static_cast<int>(1u << 31), -1));
}

TEST(Vectors, FlattenAndFloorToTenthInSinglePrecision) {
    EXPECT_EQ(Vector3Extensions::Flatten({1, 2, 3}), platform::Vector3(1, 0, 3));
    // Flooring goes towards minus infinity, so -0.01 becomes -0.1 and not 0.
    const platform::Vector3 f = Vector3Extensions::FloorToTenth({0.39f, 1.0f, -0.01f});
    EXPECT_FLOAT_EQ(f.x, 0.3f);
    EXPECT_FLOAT_EQ(f.y, 1.0f);
    EXPECT_FLOAT_EQ(f.z, -0.1f);
    // 0.7f lies just under 0.7: ten times it is 7 once rounded to single precision, but would
    // floor to 6 in double.
    EXPECT_EQ(Vector3Extensions::FloorToTenth({0.7f, 0.9f, 1.3f}), platform::Vector3(0.7f, 0.9f, 1.3f));
}

TEST(TimeRanges, StartInsideEndOutsideWrappingPastMidnight) {
    // In minutes, day runs from 480 to 1320 and night from 1320 to 390; the start belongs to the
    // range and the end does not. Equal ends make an empty range, not a full day.
    const TimeRange day{8, 0, 22, 0};
    const TimeRange night{22, 0, 6, 30};
    const TimeRange none{9, 0, 9, 0};
    const std::vector<std::tuple<const TimeRange*, int, bool>> cases{
        {&day, 480, true},   {&day, 479, false}, {&day, 1319, true}, {&day, 1320, false},
        {&night, 1320, true}, {&night, 0, true},  {&night, 389, true}, {&night, 390, false},
        {&night, 700, false}, {&none, 540, false},
    };
    for (const auto& [range, minute, inside] : cases) EXPECT_EQ(range->IsWithinRange(minute), inside) << minute;
    // Nothing is clamped or wrapped: 25 * 60 + 70 = 1570.
    EXPECT_EQ(TimeRange::ToMinutes(25, 70), 1570);
}

} // namespace
} // namespace Velmora::Brimstall
