/*
 * Checks that a large pile of boxes comes to rest in the physics, stays at rest, and wakes when
 * pushed. The fixture loads the store, crowds it and collects the boxes' rigid bodies; the cases
 * then step the world until Awake counts none, within a limit of steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/playthrough/crowded_store.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/testing/headless_world.h"
#include "store/seams/testing/tutorial_done.h"
#include "store/stock/box.h"

namespace Velmora::Brimstall {
namespace {

// 1,000 steps, at 50 steps to the second.
constexpr int kStepsIn20Seconds = 20 * 50;

// The shipped store grown as the crowded play-through grows it: 35 stocked units and 1,000
// closed boxes in two blocks of four layers.
class CrowdedStoreRest : public ::testing::Test {
protected:
    void SetUp() override {
        world.UseData();
        ASSERT_TRUE(world.LoadScene("Store"));
        world.StepSeconds(1);
        std::string error;
        ASSERT_TRUE(CrowdStore(world.world(), 35, 1000, error)) << error;
        world.Step();
        StockEmptyShelves(world.world());
        // A box without a rigid body is passed over; the count below then makes sure that exactly
        // 1,000 were collected, the number the first case expects to be awake.
        for (Box* box : world.world().FindObjectsOfType<Box>()) {
            if (auto* body = box->GetComponent<platform::Rigidbody>()) boxes.push_back(body);
        }
        ASSERT_EQ(boxes.size(), 1000u);
    }

    int Awake() const {
        int awake = 0;
        for (const platform::Rigidbody* body : boxes) awake += body->IsSleeping() ? 0 : 1;
        return awake;
    }

    platform::testing::HeadlessWorld world;
    testing::TutorialDone tutorialDone;
    // Plain pointers without ownership, usable as long as the boxes stay in the world.
    std::vector<platform::Rigidbody*> boxes;
};

TEST_F(CrowdedStoreRest, SettledStacksSleepAndStayAsleep) {
    world.Step();
    EXPECT_EQ(Awake(), 1000) << "the boxes start out falling into place";
    ASSERT_TRUE(world.StepUntil([this] { return Awake() == 0; }, kStepsIn20Seconds)) << Awake() << " boxes still awake";
    // Five more seconds would show a box that wakes again after the first moment in which the
    // whole pile slept.
    world.StepSeconds(5);
    EXPECT_EQ(Awake(), 0);
}

TEST_F(CrowdedStoreRest, AKnockedBoxWakesAndSleepsAgain) {
    ASSERT_TRUE(world.StepUntil([this] { return Awake() == 0; }, kStepsIn20Seconds));
    // The last box made sits on the top layer.
    platform::Rigidbody* top = boxes.back();
    const platform::Vector3 before = top->transform().position();
    top->AddForce({0, 0, -2.0f}, platform::ForceMode::Impulse);
    // Looked at after a single step, before the box has had time to settle again.
    world.Step();
    EXPECT_FALSE(top->IsSleeping());
    ASSERT_TRUE(world.StepUntil([this] { return Awake() == 0; }, kStepsIn20Seconds)) << Awake() << " boxes still awake";
    EXPECT_GT(platform::Distance(top->transform().position(), before), 0.1f) << "the knock moved the box";
}

} // namespace
} // namespace Velmora::Brimstall
