/*
 * Checks the six store lamps and their glowing material against the clock's night. The lamps are
 * switched by the LightEmitter, while the glow follows the clock without it, so the second test
 * can disable one and watch the other go on.
 */
#include "store/day/light_emitter.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/data/data_library.h"
#include "platform/render/material.h"
#include "platform/ui/ui_testing.h"
#include "store/day/testing/saved_day.h"
#include "store/day/time_manager.h"

namespace Velmora::Brimstall {
namespace {

struct StoreLampsTest : ::testing::Test {
    // Which of the store's six lamps are throwing light, e.g. "111111".
    std::string Lit() {
        std::string lit;
        for (int i = 1; i <= 6; ++i) {
            const std::string path = "Store Lamps/Lamp " + std::to_string(i) + "/Light";
            platform::GameObject* light = platform::testing::FindPath(world.world(), path);
            // A question mark stands for a lamp that was not found, so a missing object fails the
            // comparison at its own place.
            lit += !light ? '?' : light->activeSelf() ? '1' : '0';
        }
        return lit;
    }
    static bool Glowing() {
        // The glow is a keyword on the shared material, so one check covers every lamp that uses
        // it.
        return platform::Resources::Load<platform::Material>("Materials/LampGlow")->IsKeywordEnabled("_EMISSION");
    }

    platform::testing::HeadlessWorld world{0.25f};
};

TEST_F(StoreLampsTest, GlowAndLightTheFloorOnlyAtNight) {
    // Minute 1199 is 19:59; night begins one minute later, at 1200.
    ASSERT_TRUE(testing::LoadStoreAt(world, 1, 1199));
    world.Step();
    EXPECT_EQ(Lit(), "000000");
    EXPECT_FALSE(Glowing());

    world.StepUntil([] { return TimeManager::Instance->TotalMinutes() == 1200; }, 10);
    EXPECT_EQ(Lit(), "111111");
    EXPECT_TRUE(Glowing());

    TimeManager::Instance->SetTime(6, 0);
    world.Step();
    EXPECT_EQ(Lit(), "000000");
    EXPECT_FALSE(Glowing());
}

TEST_F(StoreLampsTest, ALoadAtNightStartsLitAndADisabledSwitcherLetsTheLampsBeUntilEnabledAgain) {
    // Minute 1380 is 23:00, so no change to night happens after the load and the lamps must be lit
    // by the emitter's start.
    ASSERT_TRUE(testing::LoadStoreAt(world, 1, 1380));
    testing::LeaveTheNightToTheClock();
    world.Step();
    EXPECT_EQ(Lit(), "111111");
    EXPECT_TRUE(Glowing());

    platform::testing::FindAt<LightEmitter>(world.world(), "Store Lamps")->SetEnabled(false);
    // Noon ends the night, but the disabled emitter does not hear of it and its lamps stay lit.
    TimeManager::Instance->SetTime(12, 0);
    world.Step();
    EXPECT_EQ(Lit(), "111111");
    EXPECT_FALSE(Glowing()) << "the clock itself still puts the glow out";

    platform::testing::FindAt<LightEmitter>(world.world(), "Store Lamps")->SetEnabled(true);
    // Checked before any step, so enabling alone must have applied the day.
    EXPECT_EQ(Lit(), "000000") << "enabled again, it catches up with the day";
    TimeManager::Instance->SetTime(23, 0);
    world.Step();
    EXPECT_EQ(Lit(), "111111") << "and follows the clock again";
}

} // namespace
} // namespace Velmora::Brimstall
