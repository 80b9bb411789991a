/*
 * Drives a capsule controller through small scenes built in code and checks where it ends up and
 * what it reports touching. Most tests go through Walk, which steps the world and then makes two
 * Move calls a frame, the walk first and the fall second. Flags, grounding and velocity describe
 * the last Move, so after Walk they tell of the downward one. The fixture supplies a floor and a
 * wall, while the terrain tests build a fresh World for each case so that no case meets another's
 * obstacles.
 */
#include <gtest/gtest.h>

#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/physics/test_scene.h"

namespace platform {
namespace {

constexpr float kFrame = 0.02f;

CharacterController* AddPlayer(World& world, const Vector3& at) {
    GameObject* player = world.CreateObject("Player");
    player->transform().SetPosition(at);
    return player->AddComponent<CharacterController>();
}

// Walks as the player does: each frame the walk, then the fall under gravity.
void Walk(World& world, CharacterController& controller, const Vector3& velocity, float seconds) {
    // Vertical speed in units per second. It starts from zero on each call, so the first frame's
    // drop is only 0.1962 * 0.02, about 0.004.
    float fall = 0;
    // The margin keeps rounding in the summed t from adding a frame: 0.5 seconds must give 25
    // frames even if 25 additions of 0.02 land just under 0.5.
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) {
        world.Step(kFrame);
        // The grounding read here was set by the previous frame's downward Move. Without the reset
        // the speed would go on growing while the controller stands.
        if (controller.isGrounded() && fall < 0) fall = 0;
        controller.Move(velocity * kFrame);
        fall += -9.81f * kFrame;
        // The fall comes last so that isGrounded answers for the floor; this also replaces any
        // side contact the walk reported.
        controller.Move({0, fall * kFrame, 0});
    }
}

// A controller on a floor, with a wall along z at x = 2 (its face at x = 1.9).
class CharacterControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        AddFloor(world);
        AddBox(world, "Wall", {2, 1, 5}, {0.2f, 2, 20});
        controller = AddPlayer(world, {0, 1, 0});
    }
    void Walk(const Vector3& velocity, float seconds) { platform::Walk(world, *controller, velocity, seconds); }
    Vector3 position() const { return controller->transform().position(); }

    World world;
    CharacterController* controller = nullptr;
};

TEST_F(CharacterControllerTest, StandsOnTheFloorWithinItsSkin) {
    Walk({0, 0, 0}, 0.5f);
    EXPECT_TRUE(controller->isGrounded());
    // An exact match works because the final Move points straight down and the wall is out of
    // reach.
    EXPECT_EQ(controller->collisionFlags(), kCollidedBelow);
    EXPECT_GE(position().y, 1.0f - 1e-3f);
    // Half the height of 2 puts the centre at 1 when the capsule touches the floor, and the skin
    // of 0.08 lets it rest as high as 1.08.
    EXPECT_LE(position().y, 1.0f + controller->skinWidth + 1e-3f);
}

TEST_F(CharacterControllerTest, SlidesAlongAWallAndStaysGrounded) {
    // Unhindered this would reach 6 on both axes. The wall holds x near 1.9 - 0.5 = 1.4, less the
    // skin, while z must keep nearly its whole 6.
    Walk({3, 0, 3}, 2);
    EXPECT_LE(position().x, 1.9f - controller->radius + 1e-3f);
    EXPECT_GT(position().x, 1.9f - controller->radius - controller->skinWidth - 0.02f);
    EXPECT_GT(position().z, 5.5f);
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(position().y, 1, controller->skinWidth + 1e-3f);
    // Walk ended with a downward Move, so the wall has to be pushed again before the side flag can
    // be read.
    controller->Move({0.2f, 0, 0});
    EXPECT_TRUE(controller->collisionFlags() & kCollidedSides);
}

TEST(CharacterControllerTerrainTest, ClimbsLedgesUpToItsStepOffsetOnly) {
    struct Case {
        float height;
        bool climbs;
    };
    // The heights 0.28 and 0.32 lie close on either side of the default stepOffset of 0.3.
    for (const Case c : {Case{0.1f, true}, Case{0.28f, true}, Case{0.32f, false}, Case{0.6f, false}}) {
        SCOPED_TRACE(c.height);
        World stepWorld;
        AddFloor(stepWorld);
        // Centred at half its height, the ledge stands on y = 0 with its top at c.height, and its
        // near face is at z = 2. The walk covers 4 units, enough to get well onto it.
        AddBox(stepWorld, "Ledge", {-5, c.height / 2, 4}, {2, c.height, 4});
        CharacterController* cc = AddPlayer(stepWorld, {-5, 1, 0});
        platform::Walk(stepWorld, *cc, {0, 0, 2}, 2);
        const Vector3 at = cc->transform().position();
        EXPECT_TRUE(cc->isGrounded());
        if (c.climbs) {
            EXPECT_GT(at.z, 3.0f);
            EXPECT_NEAR(at.y, 1 + c.height, cc->skinWidth + 1e-3f);
        } else {
            // A blocked capsule stops with its centre about a radius short of the face, near z =
            // 1.5.
            EXPECT_LT(at.z, 2.0f);
            EXPECT_NEAR(at.y, 1, cc->skinWidth + 1e-3f);
        }
    }
}

TEST(CharacterControllerTerrainTest, WalksUpSlopesWithinItsSlopeLimitOnly) {
    // The default limit is 45 degrees, which 40 and 50 bracket.
    for (const float degrees : {20.0f, 40.0f, 50.0f, 70.0f}) {
        SCOPED_TRACE(degrees);
        World slopeWorld;
        AddFloor(slopeWorld);
        // A ramp rising along +z from z = 2; its top surface passes through (x, 0, 2).
        const Quaternion tilt = AngleAxis(-degrees, kRight);
        const Vector3 size(4, 2, 12);
        // In the box's own space (0, 1, -6) is the middle of the top edge nearest the player.
        // Subtracting that offset after rotation pins this edge to (-8, 0, 2) whatever the tilt.
        AddBox(slopeWorld, "Ramp", Vector3(-8, 0, 2) - tilt * Vector3(0, 1, -6), size, 0, tilt);
        CharacterController* cc = AddPlayer(slopeWorld, {-8, 1, 0});
        platform::Walk(slopeWorld, *cc, {0, 0, 2}, 2);
        const Vector3 at = cc->transform().position();
        if (degrees < cc->slopeLimit) {
            // The gentlest ramp decides this bound: about 2 units of progress at 20 degrees climb
            // roughly 2 * tan(20) = 0.73, to a height near 1.73.
            EXPECT_GT(at.y, 1.5f);
            EXPECT_TRUE(cc->isGrounded());
        } else {
            EXPECT_LT(at.y, 1.2f);
            EXPECT_LT(at.z, 2.0f);
        }
    }
}

TEST_F(CharacterControllerTest, SwitchedOffItNeitherMovesNorCollides) {
    controller->SetEnabled(false);
    // The ray runs through the capsule's place and would meet it near z = -0.5 if it still
    // collided.
    EXPECT_FALSE(Physics::Raycast({0, 1, -3}, {0, 0, 1}, 5));
    EXPECT_EQ(controller->Move({1, 0, 0}), kCollidedNone);
    EXPECT_EQ(position(), Vector3(0, 1, 0));
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "inactive controller"));

    // The teleport: off, place, on; it then moves from the new place.
    controller->transform().SetPosition({-4, 1, 8});
    // The position is set before switching on, so the capsule returns to physics at its new place;
    // the ray below must find it near z = 7.5.
    controller->SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast({-4, 1, 5}, {0, 0, 1}, 5));
    Walk({0, 0, 1}, 0.5f);
    EXPECT_NEAR(position().z, 8.5f, 0.03f);
    EXPECT_NEAR(position().x, -4, 1e-3f);
}

TEST_F(CharacterControllerTest, FallsWhenNothingIsBelow) {
    controller->transform().SetPosition({0, 5, 0});
    Walk({0, 0, 0}, 0.3f);
    EXPECT_FALSE(controller->isGrounded());
    // Fifteen frames of growing speed add up to a drop of about 0.47, and the last one moves at
    // about -2.94 units per second.
    EXPECT_LT(position().y, 5 - 0.3f);
    EXPECT_LT(controller->velocity().y, -1.0f);
}

TEST_F(CharacterControllerTest, BodiesCollideWithItsCapsuleButItIgnoresWhatItCarries) {
    BoxCollider* crate = AddBox(world, "Crate", {0, 3, 0}, {0.4f, 0.4f, 0.4f});
    crate->gameObject().AddComponent<Rigidbody>();
    StepFor(world, 1.5f);
    // The capsule's top is at 1 + 1 = 2, and the crate's half height of 0.2 rests on it.
    EXPECT_NEAR(crate->transform().position().y, 2.2f, 0.05f);

    // A carried box sits in front of the player, inside the capsule's path.
    BoxCollider* carried = AddBox(world, "Carried", {0, 1, 0.7f}, {0.4f, 0.4f, 0.4f});
    // Parenting makes the box part of the controller's own hierarchy, which Move ignores;
    // otherwise it would block the walk at once.
    carried->transform().SetParent(&controller->transform());
    Walk({0, 0, 2}, 0.5f);
    EXPECT_NEAR(position().z, 1, 0.03f);
}

TEST_F(CharacterControllerTest, PushesOutOfAColliderItWasPlacedIn) {
    AddBox(world, "Crate", {0, 0.3f, 0}, {1, 0.6f, 1});
    // Even a zero motion must resolve the overlap. The crate's top is at 0.6, so the centre has to
    // rise to about 1.6.
    controller->Move({0, 0, 0});
    EXPECT_GT(position().y, 1.6f - 1e-3f);
}

} // namespace
} // namespace platform
