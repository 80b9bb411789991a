/*
 * Checks that physics notices transforms changed by code while the rigid bodies are asleep.
 * RestingAisle builds the scene and lets it settle, a test then moves something, and the result is
 * read from what a downward ray meets or from where a crate comes to rest.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/test_scene.h"

namespace platform {
namespace {

// A resting world of many sleeping crates, a cart whose basket collider sits on a child, and a
// crate asleep on a shelf: syncs look only at what moved, and must miss none of it.
struct RestingAisle {
    RestingAisle() {
        AddFloor(world);
        // The row runs from x = -15 to 7 at z = -10, away from the spots the tests look at.
        for (int i = 0; i < 12; ++i) {
            BoxCollider* crate = AddBox(world, "Crate " + std::to_string(i), {-15.0f + 2.0f * static_cast<float>(i), 0.25f, -10}, Vector3(0.5f));
            crate->gameObject().AddComponent<Rigidbody>();
        }
        cart = world.CreateObject("Cart");
        cart->transform().SetPosition({0, 1, 5});
        GameObject* basket = world.CreateObject("Basket");
        basket->transform().SetParent(&cart->transform(), false);
        // The cart has no collider of its own, so a ray can find it only through this child, whose
        // own transform is never written when the cart moves.
        basket->AddComponent<BoxCollider>();
        shelf = AddBox(world, "Shelf", {5, 1, 0}, {2, 0.1f, 2});
        // The crate starts with its underside at 1.15, just above the shelf's top at 1.05, and
        // drops onto it.
        held = AddBox(world, "Held", {5, 1.4f, 0}, Vector3(0.5f));
        heldBody = held->gameObject().AddComponent<Rigidbody>();
        // Four seconds give the bodies time to land and fall asleep, which the tests assert before
        // they move anything.
        StepFor(world, 4);
    }

    // What a ray straight down from above a spot meets first.
    std::string Below(const Vector3& spot) {
        RaycastHit hit;
        // The mask ~0 admits every layer. For a spot at y = 0 the ray runs from 10 down to -10, so
        // it also reaches the floor when nothing stands there.
        if (!PhysicsWorld::Of(world).Raycast(Ray(spot + Vector3(0, 10, 0), {0, -1, 0}), 20, ~0, &hit)) return "";
        return hit.gameObject()->name();
    }

    World world;
    GameObject* cart = nullptr;
    BoxCollider* shelf = nullptr;
    BoxCollider* held = nullptr;
    Rigidbody* heldBody = nullptr;
};

TEST(MovedTransformsTest, SyncsFollowEveryMoveInARestingWorld) {
    struct Case {
        const char* name;
        std::function<void(RestingAisle&)> move;
        Vector3 lookAt;
        const char* expected;
    };
    const Case cases[] = {
        {"a parent moved carries its child's collider", [](RestingAisle& a) { a.cart->transform().SetPosition({10, 1, 5}); },
         {10, 0, 5}, "Basket"},
        {"a collider added to a resting world, then moved",
         [](RestingAisle& a) {
             GameObject* bag = a.world.CreateObject("Bag");
             bag->transform().SetPosition({0, 3, 5});
             bag->AddComponent<SphereCollider>();
             // Stepping first lets the new collider settle into the resting world, so the later
             // move is what has to be noticed.
             StepFor(a.world, 0.5f);
             bag->transform().SetPosition({-10, 3, 5});
         },
         {-10, 0, 5}, "Bag"},
        {"more moves elsewhere than the world can list",
         [](RestingAisle& a) {
             // The move that matters comes first; the 20000 moves in another world must not make
             // this one forget it.
             a.cart->transform().SetPosition({10, 1, 5});
             World elsewhere;
             GameObject* spinner = elsewhere.CreateObject("Spinner");
             for (int i = 0; i < 20000; ++i) spinner->transform().SetPosition({static_cast<float>(i), 0, 0});
         },
         {10, 0, 5}, "Basket"},
        {"a crate asleep moved by code", [](RestingAisle& a) { a.held->transform().SetPosition({5, 1.4f, 8}); },
         {5, 0, 8}, "Held"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestingAisle aisle;
        ASSERT_TRUE(aisle.heldBody->IsSleeping());
        c.move(aisle);
        // Asked before any step, so the query itself has to pick up the move. The second look
        // makes sure that a step does not put the object back.
        EXPECT_EQ(aisle.Below(c.lookAt), c.expected);
        aisle.world.Step(0.02f);
        EXPECT_EQ(aisle.Below(c.lookAt), c.expected);
    }
}

TEST(MovedTransformsTest, ACrateAsleepMovedOffItsShelfByCodeWakesAndFalls) {
    RestingAisle aisle;
    ASSERT_TRUE(aisle.heldBody->IsSleeping());
    // The shelf ends at z = 1, so at z = 8 only the floor is below.
    aisle.held->transform().SetPosition({5, 1.4f, 8});
    StepFor(aisle.world, 2);
    // Half the crate's size of 0.5 is its resting height. Falling about 1.15 takes roughly half a
    // second, well within the two seconds stepped.
    EXPECT_NEAR(aisle.held->transform().position().y, 0.25f, 0.03f);
    EXPECT_NEAR(aisle.held->transform().position().z, 8, 0.05f);
}

} // namespace
} // namespace platform
