/*
 * Checks which trigger events two recorders hear as boxes move, switch off, turn solid or change
 * layer. ZoneScene supplies the zone and a mover that starts outside it; a test changes something,
 * steps the world and compares the recorded names. Leaving by disabling or destroying differs: its
 * exit is expected before the next step.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/physics/character_controller.h"
#include "platform/physics/contact_recorder.h"
#include "platform/physics/physics.h"
#include "platform/physics/test_scene.h"

namespace platform {
namespace {

using Events = std::vector<std::string>;

// A static trigger zone and a kinematic body beside it, both writing down what they hear.
struct ZoneScene {
    ZoneScene() {
        zone = AddBox(world, "Zone", {0, 0, 0}, {2, 2, 2});
        zone->isTrigger = true;
        zoneLog = zone->gameObject().AddComponent<ContactRecorder>();
        // Spans x 4.5 to 5.5, clear of the zone's -1 to 1, so a test starts with no overlap.
        mover = AddBox(world, "Mover", {5, 0, 0}, {1, 1, 1});
        mover->gameObject().AddComponent<Rigidbody>()->isKinematic = true;
        moverLog = mover->gameObject().AddComponent<ContactRecorder>();
    }
    void MoveInAndStep() {
        // The mover now spans x 0 to 1, inside the zone; the overlap is reported by the step that
        // follows.
        mover->transform().SetPosition({0.5f, 0, 0});
        world.Step(0.02f);
    }

    World world;
    BoxCollider* zone = nullptr;
    BoxCollider* mover = nullptr;
    ContactRecorder* zoneLog = nullptr;
    ContactRecorder* moverLog = nullptr;
};

class TriggerTest : public ::testing::Test, protected ZoneScene {};

TEST_F(TriggerTest, AKinematicBodyMovedByCodeEntersStaysAndExits) {
    world.Step(0.02f);
    EXPECT_TRUE(zoneLog->events.empty());
    MoveInAndStep();
    EXPECT_EQ(zoneLog->events, Events{"enter Mover"});
    EXPECT_EQ(moverLog->events, Events{"enter Zone"});
    // The step that reports the enter does not count as a stay, so two more steps give exactly
    // two.
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_EQ(zoneLog->stays, 2);
    EXPECT_EQ(moverLog->stays, 2);
    mover->transform().SetPosition({-5, 0, 0});
    world.Step(0.02f);
    EXPECT_EQ(zoneLog->events, (Events{"enter Mover", "exit Mover"}));
    EXPECT_EQ(moverLog->events, (Events{"enter Zone", "exit Zone"}));
}

TEST(TriggerExitTest, LeavingTheWorldReportsAnExitAtOnce) {
    struct Case {
        const char* name;
        std::function<void(World&, BoxCollider&)> leave;
        Events moverHears;  // its own object still active: it hears the exit as well
    };
    const Case cases[] = {
        {"collider switched off", [](World&, BoxCollider& c) { c.SetEnabled(false); }, {"enter Zone", "exit Zone"}},
        {"object deactivated", [](World&, BoxCollider& c) { c.gameObject().SetActive(false); }, {"enter Zone"}},
        {"object destroyed", [](World& w, BoxCollider& c) { w.Destroy(&c.gameObject()); }, {"enter Zone"}},
        {"collider destroyed", [](World& w, BoxCollider& c) { w.Destroy(&c); }, {"enter Zone", "exit Zone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each case, so both logs start empty and the mover is whole again.
        ZoneScene scene;
        scene.MoveInAndStep();
        // No step runs between this call and the checks, so the exit has to come from the call
        // itself.
        c.leave(scene.world, *scene.mover);
        EXPECT_EQ(scene.zoneLog->events, (Events{"enter Mover", "exit Mover"}));
        EXPECT_EQ(scene.moverLog->events, c.moverHears);
        // Later steps must not report the same exit again.
        scene.world.Step(0.02f);
        scene.world.Step(0.02f);
        EXPECT_EQ(scene.zoneLog->events.size(), 2u);
    }
}

TEST_F(TriggerTest, NeedsARigidBodyOrAControllerOnOneSide) {
    BoxCollider* crate = AddBox(world, "Crate", {5, 3, 0}, {1, 1, 1});
    // The crate now spans y 0 to 1 inside the zone, but neither it nor the zone has a rigid body,
    // so the step reports nothing.
    crate->transform().SetPosition({0, 0.5f, 0});
    world.Step(0.02f);
    EXPECT_TRUE(zoneLog->events.empty());

    GameObject* player = world.CreateObject("Player");
    player->transform().SetPosition({8, 0, 0});
    player->AddComponent<CharacterController>();
    // Moved onto the zone's face at z = 1. The crate is still inside, yet only the player may
    // appear in the log.
    player->transform().SetPosition({0, 0, 1});
    world.Step(0.02f);
    EXPECT_EQ(zoneLog->events, Events{"enter Player"});
}

TEST_F(TriggerTest, BecomingATriggerWhileOverlappingReportsAnEnter) {
    // A piece of furniture being moved: its solid collider turns into a trigger inside a wall.
    BoxCollider* wall = AddBox(world, "Wall", {0, 0, 3}, {4, 2, 0.2f});
    wall->gameObject().AddComponent<ContactRecorder>();
    // The mover spans z 2.3 to 3.3 around the wall's 2.9 to 3.1 and stays clear of the zone, which
    // ends at z = 1. Two solid colliders overlapping give no trigger event.
    mover->transform().SetPosition({0, 0, 2.8f});
    world.Step(0.02f);
    EXPECT_TRUE(moverLog->events.empty());
    mover->isTrigger = true;
    world.Step(0.02f);
    EXPECT_EQ(moverLog->events, Events{"enter Wall"});
    // Nothing has moved: turning solid again is enough to end the trigger pair with an exit.
    mover->isTrigger = false;
    world.Step(0.02f);
    EXPECT_EQ(moverLog->events, (Events{"enter Wall", "exit Wall"}));
}

TEST_F(TriggerTest, IgnoredLayersDoNotReport) {
    zone->gameObject().setLayer(10);
    mover->gameObject().setLayer(11);
    Physics::IgnoreLayerCollision(10, 11);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(11, 10));
    MoveInAndStep();
    EXPECT_TRUE(zoneLog->events.empty());
    // Naming the layers in the other order clears the same pair. The mover is still inside, so the
    // next step reports the enter that was held back.
    Physics::IgnoreLayerCollision(11, 10, false);
    world.Step(0.02f);
    EXPECT_EQ(zoneLog->events, Events{"enter Mover"});
}

} // namespace
} // namespace platform
