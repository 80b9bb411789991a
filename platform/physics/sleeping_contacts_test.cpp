/*
 * Checks what listeners hear about touching pairs while their bodies sleep, and when something
 * wakes them. A scene is first stepped until its body sleeps; then stay counts are compared over a
 * known number of 0.02 s steps, and event lists show beginnings and ends of contacts. A sleeping
 * pair must go on reporting stays, and neither falling asleep nor waking may look like a new
 * contact or a lost one.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/physics/character_controller.h"
#include "platform/physics/contact_recorder.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/test_scene.h"

namespace platform {
namespace {

using Events = std::vector<std::string>;

// Keeps the last stay it heard, to see what a sleeping pair still says.
class StayLog : public Component {
public:
    int stays = 0;
    // A copy, so the test can read it after the callback has returned.
    Collision last;
    void OnCollisionStay(const Collision& c) override {
        ++stays;
        last = c;
    }
};

// A crate settled on a floor until its body sleeps, both sides writing down what they hear.
struct RestingCrate {
    // The crate starts 0.01 above its resting height of 0.25. Both recorders are added before the
    // first step, so each log begins with the first touch.
    RestingCrate() {
        floor = AddFloor(world);
        floorLog = floor->gameObject().AddComponent<ContactRecorder>();
        crate = AddBox(world, "Crate", {0, 0.26f, 0}, {0.5f, 0.5f, 0.5f});
        body = crate->gameObject().AddComponent<Rigidbody>();
        log = crate->gameObject().AddComponent<ContactRecorder>();
        StepFor(world, 4);
    }

    World world;
    BoxCollider* floor = nullptr;
    ContactRecorder* floorLog = nullptr;
    BoxCollider* crate = nullptr;
    Rigidbody* body = nullptr;
    ContactRecorder* log = nullptr;
};

TEST(SleepingContactsTest, ASleepingPairKeepsReportingStaysWithItsContacts) {
    RestingCrate scene;
    ASSERT_TRUE(scene.body->IsSleeping());
    // Settling has already produced stays, so only the difference counts: 0.2 s is 10 steps.
    const int crateStays = scene.log->stays;
    const int floorStays = scene.floorLog->stays;
    StepFor(scene.world, 0.2f);
    EXPECT_TRUE(scene.body->IsSleeping());
    EXPECT_EQ(scene.log->stays - crateStays, 10);
    EXPECT_EQ(scene.floorLog->stays - floorStays, 10);
    // One entry from the first touch and nothing since: sleep added neither an exit nor a second
    // hit.
    EXPECT_EQ(scene.log->events, Events{"hit Floor"});
    EXPECT_EQ(scene.floorLog->events, Events{"hit Crate"});
}

TEST(SleepingContactsTest, AListenerAddedToASilentSleepingPairHearsItsStays) {
    World world;
    AddFloor(world);
    BoxCollider* crate = AddBox(world, "Crate", {0, 0.26f, 0}, {0.5f, 0.5f, 0.5f});
    auto* body = crate->gameObject().AddComponent<Rigidbody>();
    StepFor(world, 4);
    ASSERT_TRUE(body->IsSleeping());
    // This listener arrives when the pair already sleeps, so it hears no beginning. It must get
    // stays without the crate being woken for it.
    auto* late = crate->gameObject().AddComponent<StayLog>();
    StepFor(world, 0.2f);
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_EQ(late->stays, 10);
    EXPECT_EQ(late->last.gameObject->name(), "Floor");
    // Exactly zero, since both sides stand still.
    EXPECT_EQ(late->last.relativeVelocity, Vector3(0));
    ASSERT_FALSE(late->last.contacts.empty());
    EXPECT_NEAR(late->last.contacts[0].normal.y, 1, 0.05f);
    EXPECT_NEAR(late->last.contacts[0].point.y, 0, 0.02f);
}

TEST(SleepingContactsTest, ASleepingCrateInsideAStaticTriggerStaysInIt) {
    RestingCrate scene;
    // The zone reaches from y = 0 to 1 and encloses the whole crate.
    BoxCollider* zone = AddBox(scene.world, "Zone", {0, 0.5f, 0}, {2, 1, 2});
    zone->isTrigger = true;
    auto* zoneLog = zone->gameObject().AddComponent<ContactRecorder>();
    // A new static zone wakes nobody; the crate, woken, hears of it and falls asleep in it again.
    scene.body->SetVelocity(Vector3(0));
    StepFor(scene.world, 4);
    ASSERT_TRUE(scene.body->IsSleeping());
    const int stays = zoneLog->stays;
    StepFor(scene.world, 0.2f);
    EXPECT_EQ(zoneLog->stays - stays, 10);
    EXPECT_EQ(zoneLog->events, Events{"enter Crate"});
    // The crate sleeps on while the trigger is moved off, and one step must be enough to report
    // the exit.
    zone->transform().SetPosition({10, 0.5f, 0});
    scene.world.Step(0.02f);
    EXPECT_EQ(zoneLog->events, (Events{"enter Crate", "exit Crate"}));
}

TEST(SleepingContactsTest, AWokenCrateKeepsItsContactsAndHearsItsExit) {
    struct Case {
        const char* name;
        std::function<void(RestingCrate&)> disturb;
        // The whole log, starting with the hit from settling that precedes the disturbance.
        Events crateHears;
    };
    const Case cases[] = {
        {"hit by a falling crate",
         [](RestingCrate& s) {
             // It falls from an underside at 1.35 onto the crate's top at 0.5. The crate never
             // leaves the floor, so no exit appears.
             BoxCollider* other = AddBox(s.world, "Falling", {0, 1.5f, 0}, {0.3f, 0.3f, 0.3f});
             other->gameObject().AddComponent<Rigidbody>();
         },
         {"hit Floor", "hit Falling"}},
        {"thrown up", [](RestingCrate& s) { s.body->AddForce({0, 4, 0}, ForceMode::VelocityChange); },
         {"hit Floor", "left Floor", "hit Floor"}},
        {"floor moved away by code", [](RestingCrate& s) { s.floor->transform().SetPosition({0, -3, 0}); },
         {"hit Floor", "left Floor", "hit Floor"}},
        {"floor flattened by code", [](RestingCrate& s) { s.floor->transform().SetLocalScale({1, 0.001f, 1}); },
         {"hit Floor", "left Floor", "hit Floor"}},
        {"lifted by code", [](RestingCrate& s) { s.crate->transform().SetPosition({0, 1, 0}); },
         {"hit Floor", "left Floor", "hit Floor"}},
        {"floor put on a layer the crate ignores",
         [](RestingCrate& s) {
             // The crate is on layer 0, so ignoring the pair 0 and 9 takes its floor away for
             // good, and no second hit follows.
             PhysicsWorld::Of(s.world).IgnoreLayerCollision(0, 9, true);
             s.floor->gameObject().setLayer(9);
         },
         {"hit Floor", "left Floor"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestingCrate scene;
        ASSERT_TRUE(scene.body->IsSleeping());
        c.disturb(scene);
        // Read after the disturbance but before the first step, so stays and steps are counted
        // over the same span.
        const int stays = scene.log->stays;
        int steps = 0;
        // Stops at the step that brings the last expected event, or after 100 steps (2 s) if it
        // never comes. Stepping on would add stays and events that the checks below do not allow
        // for.
        for (; steps < 100 && scene.log->events.size() < c.crateHears.size(); ++steps) scene.world.Step(0.02f);
        EXPECT_EQ(scene.log->events, c.crateHears);
        // Here the floor contact lasts throughout, so there is one stay per step. In the other
        // cases the crate is without the floor for a while and must count fewer.
        if (c.crateHears.back() == "hit Falling") {
            EXPECT_EQ(scene.log->stays - stays, steps) << "the floor is reported every step";
        } else {
            EXPECT_LT(scene.log->stays - stays, steps) << "no stay while in the air";
        }
        EXPECT_EQ(scene.floorLog->events.front(), "hit Crate");
    }
}

// With every body asleep and the player standing still the world rests; the player's
// trigger keeps its stays, and walking on leaves the trigger and stops at the crate.
TEST(SleepingContactsTest, APlayerStandingStillInARestingWorldKeepsItsContacts) {
    RestingCrate scene;
    BoxCollider* zone = AddBox(scene.world, "Zone", {-3, 1, 0}, {1, 2, 2});
    zone->isTrigger = true;
    auto* zoneLog = zone->gameObject().AddComponent<ContactRecorder>();
    GameObject* player = scene.world.CreateObject("Player");
    // The zone spans x from -3.5 to -2.5, so the player starts in its middle.
    player->transform().SetPosition({-3, 1.1f, 0});
    auto* controller = player->AddComponent<CharacterController>();
    StepFor(scene.world, 0.1f);
    ASSERT_EQ(zoneLog->events, Events{"enter Player"});
    ASSERT_TRUE(scene.body->IsSleeping());

    const int stays = zoneLog->stays;
    StepFor(scene.world, 1);
    // One second is 50 steps: one stay each, although neither the player nor the crate moves.
    EXPECT_EQ(zoneLog->stays - stays, 50);
    EXPECT_EQ(zoneLog->events, Events{"enter Player"});
    EXPECT_TRUE(scene.body->IsSleeping());

    // Towards the crate at x = 0, whose near face is at -0.25.
    const Vector3 crateAt = scene.crate->transform().position();
    // Unhindered, 60 moves of 0.04 would carry the player 2.4, from -3 to -0.6. That is outside
    // the tolerance around the expected stop, so the check below fails if the crate does not block
    // it.
    for (int frame = 0; frame < 60; ++frame) {
        controller->Move({0.04f, 0, 0});
        scene.world.Step(0.02f);
    }
    EXPECT_EQ(zoneLog->events, (Events{"enter Player", "exit Player"}));
    EXPECT_NEAR(player->transform().position().x, -0.25f - controller->radius, 0.1f);
    // The crate blocks the player and is not pushed along.
    EXPECT_NEAR(scene.crate->transform().position().x, crateAt.x, 0.01f);
}

// A body whose object has a collider on a child sleeps like any other; a hit wakes it, and the
// child's collider goes along with it.
TEST(SleepingContactsTest, ABodyWithAChildColliderSleepsAndWakesOnAHit) {
    World world;
    AddFloor(world);
    BoxCollider* crate = AddBox(world, "Crate", {0, 0.26f, 0}, {0.5f, 0.5f, 0.5f});
    auto* body = crate->gameObject().AddComponent<Rigidbody>();
    // The lid lies right on the crate's top at 0.51, and keeps that place when it is parented.
    BoxCollider* lid = AddBox(world, "Lid", {0, 0.56f, 0}, {0.5f, 0.1f, 0.5f});
    lid->transform().SetParent(&crate->transform());
    auto* lidLog = lid->gameObject().AddComponent<ContactRecorder>();
    StepFor(world, 4);
    ASSERT_TRUE(body->IsSleeping());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 2, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, lid);

    BoxCollider* falling = AddBox(world, "Falling", {0.1f, 1.5f, 0}, {0.3f, 0.3f, 0.3f});
    auto* fallingLog = falling->gameObject().AddComponent<ContactRecorder>();
    falling->gameObject().AddComponent<Rigidbody>();
    StepFor(world, 1);
    ASSERT_FALSE(fallingLog->events.empty());
    // The event names the collider that was struck, Lid, and not the crate that carries the body.
    EXPECT_EQ(fallingLog->events.front(), "hit Lid");
    EXPECT_EQ(lidLog->events.front(), "hit Falling");

    // Takes the fallen box away so that it cannot hinder the slide that follows.
    falling->gameObject().SetActive(false);
    body->AddForce({3, 0, 0}, ForceMode::VelocityChange);
    StepFor(world, 4);
    EXPECT_TRUE(body->IsSleeping());
    const float x = crate->transform().position().x;
    EXPECT_GT(x, 0.3f);
    // Aims at where the crate came to rest: the lid is hit there only if the child's collider
    // moved with the body. Its top is near 0.25 + 0.3 + 0.05 = 0.6, within the tolerance.
    ASSERT_TRUE(Physics::Raycast({x, 2, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, lid);
    EXPECT_NEAR(hit.point.y, 0.61f, 0.03f);
}

} // namespace
} // namespace platform
