/*
 * Checks that settings written by code reach a simulation in which everything sleeps. Each case
 * builds a new resting scene, applies its edit, steps for two seconds and looks at the crate's
 * height. Cases that remove the support must make it fall; cases that also free it from gravity or
 * make it kinematic must leave it hanging where it was.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/physics/physics.h"
#include "platform/physics/test_scene.h"

namespace platform {
namespace {

// A crate asleep near a corner of a shelf, in a world at rest: only a setting written by code
// can change anything, and the next steps must follow it.
struct RestingShelf {
    explicit RestingShelf(bool meshShelf) {
        GameObject* top = world.CreateObject("Shelf");
        top->transform().SetPosition({0, 1, 0});
        // Both shelves cover 2 by 0.1 by 2, the mesh through its transform's scale and the box
        // through its size, so the crate rests at 1.05 + 0.25 = 1.3 on either.
        if (meshShelf) {
            top->transform().SetLocalScale({2, 0.1f, 2});
            renderer = top->AddComponent<MeshRenderer>();
            top->AddComponent<MeshCollider>();
        } else {
            shelf = top->AddComponent<BoxCollider>();
            shelf->size = Vector3(2, 0.1f, 2);
        }
        // At (0.7, 0.7) the crate's centre is 0.99 from the middle: well over the square shelf,
        // but at the very rim once the shelf becomes a flattened sphere of radius 1.
        crate = AddBox(world, "Crate", {0.7f, 1.4f, 0.7f}, Vector3(0.5f));
        body = crate->gameObject().AddComponent<Rigidbody>();
        StepFor(world, 4);
    }

    World world;
    // Either shelf or renderer stays null, depending on meshShelf, so an edit may only use the one
    // its case builds.
    BoxCollider* shelf = nullptr;
    MeshRenderer* renderer = nullptr;
    BoxCollider* crate = nullptr;
    Rigidbody* body = nullptr;
};

TEST(SettingEditsTest, ARestingWorldFollowsSettingsWrittenToItsCollidersAndBodies) {
    struct Case {
        const char* name;
        bool meshShelf;
        std::function<void(RestingShelf&)> edit;
        bool falls;
    };
    const Case cases[] = {
        {"shelf moved off by its centre", false, [](RestingShelf& s) { s.shelf->center = Vector3(5, 0, 0); }, true},
        {"shelf made a trigger", false, [](RestingShelf& s) { s.shelf->isTrigger = true; }, true},
        {"crate made a trigger", false, [](RestingShelf& s) { s.crate->isTrigger = true; }, true},
        {"mesh shelf drawn as a sphere", true, [](RestingShelf& s) { s.renderer->shape = PrimitiveShape::Sphere; }, true},
        {"crate freed of gravity, then the shelf switched off", false,
         [](RestingShelf& s) {
             // With the shelf gone, the crate stays up only if this write took effect.
             s.body->useGravity = false;
             s.shelf->SetEnabled(false);
         },
         false},
        {"crate made kinematic by its field, then the shelf switched off", false,
         [](RestingShelf& s) {
             s.body->isKinematic = true;
             s.shelf->SetEnabled(false);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Edits are not undone, so no scene is shared between cases.
        RestingShelf scene(c.meshShelf);
        ASSERT_TRUE(scene.body->IsSleeping());
        const float restingAt = scene.crate->transform().position().y;
        ASSERT_NEAR(restingAt, 1.3f, 0.03f);
        c.edit(scene);
        StepFor(scene.world, 2);
        // There is no floor below, so a crate that loses its support is far under 0.5 after two
        // seconds.
        if (c.falls) EXPECT_LT(scene.crate->transform().position().y, 0.5f);
        else EXPECT_NEAR(scene.crate->transform().position().y, restingAt, 0.01f);
    }
}

} // namespace
} // namespace platform
