/*
 * Drives the player through the Store scene in a headless world, to check that the street's edges
 * hold the player in and that a player placed off the ground comes back to the entrance. The
 * fixture loads the scene and steps once before it reads the player from the singleton. Its
 * helpers set look and move axes and then step the world, so turning and walking go through the
 * input path rather than by writing the transform. A heading has to be set before a walk or a tap,
 * since both depend on where the player faces. The second test does write position and velocity
 * directly, to create states that walking should not reach.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/character_controller.h"
#include "platform/testing/headless_world.h"
#include "store/player/player_controller.h"
#include "store/seams/testing/tutorial_done.h"
#include "store/storefront/entrance_door.h"

namespace Velmora::Brimstall {
namespace {

using platform::Vector3;

// The street in front of the store, from the shipped scene: its top at 0, the door in the
// middle of its north side.
constexpr float kStreetWest = -16, kStreetEast = 16, kStreetSouth = -16.1f, kStreetNorth = -9.9f;

struct StoreEdgesTest : ::testing::Test {
    StoreEdgesTest() {
        world.UseData();
        // EXPECT is used because an ASSERT cannot return out of a constructor; the tests check the
        // player pointer themselves before they use it.
        EXPECT_TRUE(world.LoadScene("Store"));
        world.Step();
        player = PlayerController::Instance.get();
    }

    platform::Transform& body() { return player->transform(); }
    Vector3 at() { return body().position(); }
    float Yaw() {
        // Yaw is measured from +z towards +x: a forward of (0, 0, 1) gives 0, (1, 0, 0) gives 90
        // and (-1, 0, 0) gives -90.
        const Vector3 f = body().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
    // Turns by the look axis, as the mouse would.
    void Face(float yaw) {
        // The remainder picks the shorter way round, between -180 and 180. From yaw 170 to -135
        // the raw difference is -305, which becomes a turn of 55.
        const float turn = std::remainder(yaw - Yaw(), 360.0f);
        world.input().SetAxis("Look X", turn / player->lookSpeed);
        world.Step();
        // The axis is held for exactly one step. Left set, it would go on turning the player
        // during the steps that follow.
        world.input().SetAxis("Look X", 0);
        world.Step();
    }
    void Pitch(float degrees) {
        // The current rotationX goes into the sum, so the argument is a target and not an
        // increment: with rotationX at -10, Pitch(10) asks for no turn, while Pitch(0) asks for
        // the 10 degrees back.
        world.input().SetAxis("Look Y", -(degrees + player->rotationX) / player->lookSpeed);
        world.Step();
        world.input().SetAxis("Look Y", 0);
        world.Step();
    }
    // Walks forward with the key held; every frame the player must stand on the walkable
    // ground and, once out of the door, on the street.
    void Walk(float seconds) {
        world.input().SetAxis("Vertical", 1);
        for (int frame = 0; frame < static_cast<int>(seconds / world.step()); ++frame) {
            world.Step();
            const Vector3 p = at();
            ASSERT_NEAR(p.y, 0, 0.1f) << "fell or climbed at " << p.x << ", " << p.z;
            // The street limits apply from a little south of its north edge at -9.9, so the walk
            // through the doorway and inside the store is not measured against them.
            if (p.z < -10.3f) {
                ASSERT_GE(p.x, kStreetWest);
                ASSERT_LE(p.x, kStreetEast);
                ASSERT_GE(p.z, kStreetSouth);
            }
        }
        world.input().SetAxis("Vertical", 0);
        world.Step();
    }
    void OpenTheDoors() {
        auto* door = world.world().Find("Storefront")->transform().Find("Door Left")->gameObject().GetComponent<EntranceDoor>();
        ASSERT_NE(door, nullptr);
        if (door->isOpen) return;
        Face(180);
        Pitch(10);
        world.input().TapButton("Interact");
        world.StepSeconds(1.5);
        ASSERT_TRUE(door->isOpen) << "the player opens the entrance";
        Pitch(0);
    }

    platform::testing::HeadlessWorld world;
    ::Velmora::Brimstall::testing::TutorialDone tutorialDone;
    PlayerController* player = nullptr;
};

TEST_F(StoreEdgesTest, ThePlayerWalksOutOfTheDoorAndAlongTheStreetButNotOffIt) {
    ASSERT_NE(player, nullptr);
    OpenTheDoors();
    Face(180);
    // A failed ASSERT inside Walk returns from Walk alone; this wrapper makes the test stop as
    // well.
    ASSERT_NO_FATAL_FAILURE(Walk(4));
    EXPECT_LT(at().z, kStreetSouth + 0.9f) << "out of the door and across the street to its far side";

    // Each stop: the way the player walks, and where it ends, pressed against the edge.
    struct Stop {
        const char* edge;
        float yaw;
        float seconds;
        float x, z;  // NaN where the stop does not fix it
    };
    const float any = std::nanf("");
    // The order matters, as each walk starts where the previous one ended. The east walk gets 5.5
    // seconds because it starts at the west end and has to cross the full 32 units.
    const Stop stops[] = {
        {"the west end", -90, 3, kStreetWest, any},
        {"beside the west wing", 0, 1.5f, any, kStreetNorth},
        {"the south-west corner", -135, 2, kStreetWest, kStreetSouth},
        {"the east end", 90, 5.5f, kStreetEast, any},
        {"beside the east wing", 0, 1.5f, any, kStreetNorth},
        {"the north-east corner", 45, 1, kStreetEast, kStreetNorth},
    };
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.edge);
        Face(stop.yaw);
        ASSERT_NO_FATAL_FAILURE(Walk(stop.seconds));
        const platform::CharacterController* controller = player->controller.get();
        EXPECT_TRUE(controller->isGrounded());
        // The controller's centre stops at least about a radius short of an edge, so the allowed
        // distance is that radius plus 0.7 of slack.
        const float reach = controller->radius + 0.7f;
        if (!std::isnan(stop.x)) {
            EXPECT_LT(std::abs(at().x - stop.x), reach) << at().x;
        }
        if (!std::isnan(stop.z)) {
            EXPECT_LT(std::abs(at().z - stop.z), reach) << at().z;
        }
    }
    for (const auto& entry : world.log().entries())
        EXPECT_EQ(entry.text.find("fell off the world"), std::string::npos) << entry.text;
}

TEST_F(StoreEdgesTest, APlayerBelowTheGroundIsBackAtTheEntrance) {
    ASSERT_NE(player, nullptr);
    const platform::Transform& entrance = *world.world().Find("Store")->transform().Find("Entrance");
    // Sunk through the floor, and outside the edges in the air, falling.
    const Vector3 lost[] = {{2, -4, 3}, {25, 1, -13}};
    for (const Vector3& start : lost) {
        SCOPED_TRACE(start.x);
        body().SetPosition(start);
        // The yaw of 70 and the falling speed below are deliberately wrong for the entrance, so
        // the later checks pass only if heading and velocity are reset along with the position.
        body().SetEulerAngles({0, 70, 0});
        player->playerVelocity = {0, -20, 0};
        world.StepSeconds(2);
        EXPECT_LT(glm::distance(at(), entrance.position()), 0.15f);
        EXPECT_NEAR(Yaw(), 0, 0.5f) << "facing the store";
        EXPECT_TRUE(player->controller->isGrounded());
        EXPECT_GT(player->playerVelocity.y, -1) << "at rest, not still falling";
    }
}

} // namespace
} // namespace Velmora::Brimstall
