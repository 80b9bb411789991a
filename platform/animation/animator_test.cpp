/*
 * Drives an Animator through whole frames of a headless world, using a controller loaded from test
 * data, and checks its states, events, layers and parameter warnings. The fixture runs one frame
 * before each test; the tests then set parameters, step the world and compare what the event
 * receiver recorded. Each recorded call ends in its frame number, so an expectation such as
 * "Reach:low@3" fixes both order and timing, and an added or removed step shifts it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/core/type_builder.h"
#include "platform/testing/headless_world.h"

namespace platform {
namespace {

// Receives the controller's animation events.
class ShopperBody : public Component {
public:
    std::vector<std::string> calls;
    void Step() { Note("Step"); }
    void OnPick(int hand) { Note("OnPick:" + std::to_string(hand)); }
    void Reach(std::string where) { Note("Reach:" + where); }

    template <class T>
    static void Describe(T& type) {
        // Events name their operation as text, so a method has to be listed here under that name
        // to be callable from the data.
        type.Operation("Step", &ShopperBody::Step).Operation("OnPick", &ShopperBody::OnPick).Operation("Reach", &ShopperBody::Reach);
    }

private:
    void Note(const std::string& what) { calls.push_back(what + "@" + std::to_string(Time::frameCount())); }
};
BRIM_REGISTER_TYPE(ShopperBody);

struct AnimatorTest : ::testing::Test {
    void SetUp() override {
        world.UseData(std::filesystem::path(BRIM_SOURCE_DIR) / "platform/animation/testdata");
        GameObject* go = world.Create("Shopper");
        body = go->AddComponent<ShopperBody>();
        animator = go->AddComponent<Animator>();
        animator->controller = Resources::Load<AnimatorController>("Animators/Shopper");
        // A fatal failure in SetUp also keeps the test body from running, so no test goes on with
        // a null controller.
        ASSERT_NE(animator->controller, nullptr);
        // This is frame 1, so the first step a test makes is frame 2.
        world.Step();
    }
    std::string State(int layer = 0) const { return animator->GetCurrentAnimatorStateInfo(layer).name; }

    testing::HeadlessWorld world{0.1f};
    ShopperBody* body = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ATriggerIsConsumedByItsTransitionAndEventsFireAtTheirTimes) {
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base.Idle"));
    animator->SetTrigger("PickLow");
    animator->SetTrigger("PickLow");
    world.Step();
    EXPECT_EQ(State(), "Pick");
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
    // Pick was entered at time 0 in frame 2, so frame 3 stands at 0.1 s, frame 4 at 0.2 s and
    // frame 6 at 0.4 s, which is 0.4 of its 1 s length.
    world.Step(4);
    EXPECT_EQ(body->calls, (std::vector<std::string>{"Reach:low@3", "Reach:high@4", "OnPick:7@6"}));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f, 1e-5f);
    world.Step(5);
    EXPECT_EQ(State(), "Pick");
    world.Step();
    EXPECT_EQ(State(), "Idle") << "leaves at its exit time, 1 s after entering";
    world.Step(20);
    EXPECT_EQ(State(), "Idle") << "the trigger was used up, though it was set twice";
    EXPECT_EQ(body->calls.size(), 3u);
}

TEST_F(AnimatorTest, AFrameJumpingPastEventsFiresEachOnceInTimeOrder) {
    animator->SetTrigger("PickLow");
    world.Step();
    // One frame of 0.3 s covers both moments that took frames 3 and 4 in the test above. The next
    // one ends at 0.6 s and so passes the event that was due by 0.4 s.
    world.SetStep(0.3f);
    world.Step();
    EXPECT_EQ(body->calls, (std::vector<std::string>{"Reach:low@3", "Reach:high@3"}));
    world.Step();
    EXPECT_EQ(body->calls.back(), "OnPick:7@4");

    body->calls.clear();
    // Walk is left for Idle when IsMoving is false, so the flag has to be set for the state to
    // last through the frame.
    animator->SetBool("IsMoving", true);
    animator->Play("Walk");
    world.Step();
    // Three passes of the 0.1 s loop in one frame: its event once in each.
    EXPECT_EQ(body->calls, (std::vector<std::string>{"Step@5", "Step@5", "Step@5"}));
}

TEST_F(AnimatorTest, ATriggerStaysSetUntilATransitionTestsIt) {
    animator->SetBool("IsMoving", true);
    world.Step();
    EXPECT_EQ(State(), "Walk");
    animator->SetTrigger("Wave");
    world.Step(3);
    EXPECT_EQ(State(), "Walk") << "nothing leaves Walk on a wave";
    // Two frames are needed from here, as a layer takes at most one transition per frame: first
    // Walk to Idle, then Idle to Waving on the trigger that is still set.
    animator->SetBool("IsMoving", false);
    world.Step();
    EXPECT_EQ(State(), "Idle");
    world.Step();
    EXPECT_EQ(State(), "Waving");
    world.Step(5);
    EXPECT_EQ(State(), "Idle");
    world.Step(5);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, ParametersLayersAndWeights) {
    // Nothing has set these yet, so the values are the defaults from the controller's data.
    EXPECT_EQ(animator->GetInteger("Mood"), 2);
    EXPECT_EQ(animator->GetFloat("Pace"), 1.5f);
    animator->SetInteger("Mood", 5);
    animator->SetFloat("Pace", 0.5f);
    EXPECT_EQ(animator->GetInteger("Mood"), 5);
    EXPECT_EQ(animator->GetFloat("Pace"), 0.5f);
    animator->SetBool("Levitate", true);
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "parameter 'Levitate' does not exist"));
    animator->SetBool("Mood", true);
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "parameter 'Mood' of 'Shopper' is a Int"));

    ASSERT_EQ(animator->layerCount(), 2);
    const int carry = animator->GetLayerIndex("Carry");
    EXPECT_EQ(carry, 1);
    EXPECT_EQ(animator->GetLayerWeight(carry), 0);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(carry).IsName("Carry.Hold"));
    world.Step(10);
    EXPECT_TRUE(body->calls.empty()) << "a layer without weight fires no events";
    // The same layer was silent for ten frames, so the single call counted below comes from the
    // weight alone.
    animator->SetLayerWeight(carry, 1);
    EXPECT_EQ(animator->GetLayerWeight(carry), 1);
    world.Step(5);
    EXPECT_EQ(body->calls.size(), 1u);
}

} // namespace
} // namespace platform
