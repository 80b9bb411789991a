/*
 * Runs crates through the real simulation and checks how they move, sleep and report contacts.
 * Each test builds its own World, sets up the scene, steps it for some seconds or by single steps
 * of 0.02 s, and then reads transforms, velocities and the recorder's log. Simulated resting
 * places are compared with a tolerance, because the solver settles bodies only approximately.
 */
#include <gtest/gtest.h>

#include "platform/physics/contact_recorder.h"
#include "platform/physics/physics.h"
#include "platform/physics/test_scene.h"

namespace platform {
namespace {

// Borrowed pointers to components in a World; they must not be used after that world or the object
// is gone.
struct Crate {
    BoxCollider* collider;
    Rigidbody* body;
    ContactRecorder* log;
};

// Adds a cube with edges of 0.5, so a crate at rest on the floor has its centre at y = 0.25. The
// recorder is in place before the caller's first step and misses no contact.
Crate AddCrate(World& world, const Vector3& position, bool kinematic = false) {
    BoxCollider* box = AddBox(world, "Crate", position, {0.5f, 0.5f, 0.5f});
    auto* body = box->gameObject().AddComponent<Rigidbody>();
    body->SetIsKinematic(kinematic);
    return {box, body, box->gameObject().AddComponent<ContactRecorder>()};
}

TEST(RigidbodyTest, AThrownBodyLandsOnTheFloorAndComesToRest) {
    World world;
    AddFloor(world);
    Crate crate = AddCrate(world, {0, 1.5f, 0});
    crate.body->AddForce({0, 0, 6}, ForceMode::Impulse);
    // With the default mass of 1, an impulse of 6 is 6 m/s, and it must show before any step.
    EXPECT_NEAR(crate.body->velocity().z, 6, 1e-4f);
    StepFor(world, 5);

    const Vector3 at = crate.collider->transform().position();
    EXPECT_GT(at.z, 1.0f);
    EXPECT_NEAR(at.y, 0.25f, 0.03f);
    EXPECT_LT(glm::length(crate.body->velocity()), 0.05f);
    EXPECT_LT(glm::length(crate.body->angularVelocity()), 0.05f);

    ASSERT_FALSE(crate.log->hits.empty());
    const Collision& landing = crate.log->hits.front();
    EXPECT_EQ(landing.gameObject->name(), "Floor");
    EXPECT_EQ(landing.rigidbody, nullptr);
    // Falling 1.25 m gives about 5 m/s downwards, met by the floor at rest.
    EXPECT_GT(glm::length(landing.relativeVelocity), 4.0f);
    // Positive although the crate falls: the value is the floor's velocity minus the crate's,
    // about 0 - (-5) = 5.
    EXPECT_GT(landing.relativeVelocity.y, 4.0f);
    ASSERT_FALSE(landing.contacts.empty());
    // The normal points from the floor towards the crate whose log this is.
    EXPECT_NEAR(landing.contacts[0].normal.y, 1, 0.05f);
}

// Whichever of its collider and body goes first, a destroyed crate leaves the simulation whole:
// nothing of it is hit, and the crate it leaned on is woken and falls.
TEST(RigidbodyTest, ADestroyedBodyLeavesNothingBehindInTheSimulation) {
    for (const bool bodyFirst : {true, false}) {
        SCOPED_TRACE(bodyFirst ? "body added first" : "collider added first");
        World world;
        AddFloor(world);
        GameObject* leaning = world.CreateObject("Leaning");
        leaning->transform().SetPosition({0, 0.25f, 0});
        if (bodyFirst) leaning->AddComponent<Rigidbody>();
        leaning->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
        if (!bodyFirst) leaning->AddComponent<Rigidbody>();
        // The lower crate's top is at 0.5 and this one's underside at 0.51, so it drops 0.01 and
        // settles with its centre near 0.75.
        Crate above = AddCrate(world, {0, 0.76f, 0});
        StepFor(world, 2);
        // Separates resting on the other crate (0.75) from lying on the floor (0.25).
        ASSERT_GT(above.collider->transform().position().y, 0.6f) << "resting on the other";

        world.Destroy(leaning);
        StepFor(world, 2);
        RaycastHit hit;
        // At height 0.1 the ray passes below a crate still hanging at 0.75, and it would report
        // Leaning if any collider of it had stayed behind.
        ASSERT_TRUE(Physics::Raycast({1, 0.1f, 0}, {-1, 0, 0}, hit, 2));
        EXPECT_EQ(hit.gameObject()->name(), "Crate") << "the crate fell to where the other stood";
        EXPECT_NEAR(above.collider->transform().position().y, 0.25f, 0.03f);
    }
}

TEST(RigidbodyTest, KinematicBodiesFollowTheirTransformUntilMadeDynamic) {
    World world;
    AddFloor(world);
    Crate crate = AddCrate(world, {0, 2, 0}, true);
    crate.body->AddForce({0, 0, 6}, ForceMode::Impulse);
    StepFor(world, 0.5f);
    // Exact equality is right here: neither gravity nor the impulse may move a kinematic body at
    // all.
    EXPECT_EQ(crate.collider->transform().position(), Vector3(0, 2, 0));

    // Move, switch and impulse come without a step between them, so the body must start from the
    // new place and take the impulse at once. One step at 6 m/s covers 6 * 0.02 = 0.12, just over
    // the 0.1 asked for.
    crate.collider->transform().SetPosition({0, 3, 0});
    crate.body->SetIsKinematic(false);
    crate.body->AddForce({0, 0, 6}, ForceMode::Impulse);
    world.Step(0.02f);
    EXPECT_GT(crate.collider->transform().position().z, 0.1f);
    EXPECT_LT(crate.collider->transform().position().y, 3.0f);

    crate.body->SetIsKinematic(true);
    // Turning kinematic clears the velocity.
    EXPECT_EQ(crate.body->velocity(), Vector3(0));
}

TEST(RigidbodyTest, WithoutGravityABodyKeepsItsVelocityAndDragSlowsIt) {
    World world;
    Crate free = AddCrate(world, {0, 5, 0});
    Crate dragged = AddCrate(world, {0, 5, 5});
    // These are plain field writes with no setter call, and the following steps have to honour
    // them.
    free.body->useGravity = false;
    dragged.body->useGravity = false;
    dragged.body->drag = 2;
    free.body->SetVelocity({1, 0, 0});
    dragged.body->SetVelocity({1, 0, 0});
    StepFor(world, 1);
    // Drag is 0 by default, so 1 m/s for 1 s gives 1 m.
    EXPECT_NEAR(free.collider->transform().position().x, 1, 1e-3f);
    EXPECT_NEAR(free.collider->transform().position().y, 5, 1e-4f);
    EXPECT_LT(dragged.body->velocity().x, 0.5f);
}

TEST(RigidbodyTest, FallsThroughAFloorOnAnIgnoredLayer) {
    World world;
    AddFloor(world, 10);
    Crate crate = AddCrate(world, {0, 1, 0});
    // The layer changes after the crate has been added, so the new value must be picked up before
    // the first step.
    crate.collider->gameObject().setLayer(11);
    Physics::IgnoreLayerCollision(10, 11);
    StepFor(world, 1);
    // A free fall of 1 s is about 4.9 m, which takes the crate from y = 1 far below the floor.
    EXPECT_LT(crate.collider->transform().position().y, -1.0f);
    EXPECT_TRUE(crate.log->hits.empty());
}

TEST(RigidbodyTest, ARestingBodyFallsWhenItsSupportIsSwitchedOff) {
    World world;
    BoxCollider* shelf = AddBox(world, "Shelf", {0, 1, 0}, {2, 0.1f, 2});
    Crate crate = AddCrate(world, {0, 1.4f, 0});
    StepFor(world, 4);
    ASSERT_TRUE(crate.body->IsSleeping());
    // The shelf's top is at 1 + 0.05 = 1.05, and half a crate more makes 1.3.
    EXPECT_NEAR(crate.collider->transform().position().y, 1.3f, 0.03f);
    // Nothing touches the sleeping crate itself, so the removal of its support has to wake it.
    // Half a second of falling is about 1.2 m.
    shelf->SetEnabled(false);
    StepFor(world, 0.5f);
    EXPECT_LT(crate.collider->transform().position().y, 1.0f);
    EXPECT_EQ(crate.log->events.back(), "left Shelf");
}

TEST(RigidbodyTest, ChildCollidersRideAlongAndNeverTouchTheirOwnBody) {
    World world;
    AddFloor(world);
    Crate crate = AddCrate(world, {0, 2, 0});
    GameObject* lid = world.CreateObject("Lid", &crate.collider->transform());
    lid->transform().SetLocalPosition({0, 0.2f, 0});
    lid->AddComponent<BoxCollider>()->size = {0.5f, 0.1f, 0.5f};
    StepFor(world, 2);
    EXPECT_EQ(lid->GetComponent<BoxCollider>()->attachedRigidbody(), crate.body);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 3, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject(), lid);
    // Crate centre 0.25, lid offset 0.2 and half the lid's thickness 0.05.
    EXPECT_NEAR(hit.point.y, 0.25f + 0.2f + 0.05f, 0.03f);
    // The lid sits inside the crate's upper part, from 0.15 to 0.25 above its centre, so the pair
    // would report a hit if it were not kept apart.
    for (const std::string& e : crate.log->events) EXPECT_NE(e, "hit Lid");
}

TEST(RigidbodyTest, AColliderPutUnderASleepingBodyMovesWithIt) {
    World world;
    AddFloor(world);
    Crate crate = AddCrate(world, {0, 0.26f, 0});
    BoxCollider* handle = AddBox(world, "Handle", {5, 2, 0}, {0.1f, 0.1f, 0.1f});
    StepFor(world, 4);
    ASSERT_TRUE(crate.body->IsSleeping());
    ASSERT_EQ(handle->attachedRigidbody(), nullptr);
    handle->transform().SetParent(&crate.collider->transform(), false);
    // A single step must notice the new parent although the body sleeps.
    world.Step(0.02f);
    EXPECT_EQ(handle->attachedRigidbody(), crate.body);
    crate.body->AddForce({2, 0, 0}, ForceMode::VelocityChange);
    StepFor(world, 1);
    const Vector3 top = handle->transform().position();
    ASSERT_GT(top.x, 0.5f);
    RaycastHit hit;
    // The ray aims at where the transform now is, so it finds the handle only if the collider
    // travelled along.
    ASSERT_TRUE(Physics::Raycast(top + Vector3(0, 1, 0), {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject(), &handle->gameObject());
}

} // namespace
} // namespace platform
