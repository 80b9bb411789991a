/*
 * Checks that the list returned by World::Keep<Marker>() stays equal, in content and order, to
 * what a fresh walk over the world finds. The fixture builds a small tree of markers mixed with
 * unrelated components. One test then runs a chain of changes and compares the two lists after
 * each one; the other watches the list's version number. The changes build on one another, so
 * their order matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/type_builder.h"
#include "platform/testing/headless_world.h"

namespace platform {
namespace {

class Marker : public Component {
public:
    template <class T>
    static void Describe(T&) {}
};
BRIM_REGISTER_TYPE(Marker);

// Kept with the markers, since it is one.
class SwitchingMarker : public Marker {
public:
    // Read inside OnEnable, so it has to be set while the object is still inactive; AddComponent
    // on an active object would run OnEnable first.
    bool offOnEnable = false;
    void OnEnable() override {
        if (offOnEnable) SetEnabled(false);
    }
    template <class T>
    static void Describe(T& type) {
        type.template Base<Marker>().Field("offOnEnable", &SwitchingMarker::offOnEnable);
    }
};
BRIM_REGISTER_TYPE(SwitchingMarker);

class Other : public Component {
public:
    template <class T>
    static void Describe(T&) {}
};
BRIM_REGISTER_TYPE(Other);

// Copies the list into a plain vector so that EXPECT_EQ compares elements and order together.
std::vector<Marker*> KeptMarkers(World& world) {
    std::vector<Marker*> kept;
    for (Marker* m : world.Keep<Marker>()) kept.push_back(m);
    return kept;
}

// What a walk over every object finds: what the kept list must hold, in the same order.
std::vector<Marker*> FoundMarkers(World& world) {
    std::vector<Marker*> found;
    for (Marker* m : world.FindObjectsOfType<Marker>()) {
        // The walk passes over inactive objects but still returns disabled components, which the
        // kept list leaves out.
        if (m->enabled()) found.push_back(m);
    }
    return found;
}

// Four items under the shelf plus one loose marker at the root make five. The Other beside each
// item's marker shows that the list picks by type.
class KeptList : public ::testing::Test {
protected:
    KeptList() {
        shelf = world.Create("shelf");
        for (int i = 0; i < 4; ++i) {
            GameObject* item = world.Create("item" + std::to_string(i), &shelf->transform());
            items.push_back(item->AddComponent<Marker>());
            item->AddComponent<Other>();
        }
        loose = world.Create("loose")->AddComponent<Marker>();
        world.Step();
    }
    testing::HeadlessWorld world;
    GameObject* shelf;
    std::vector<Marker*> items;
    Marker* loose;
};

// Each step changes what is kept; after each, the list holds what a full walk finds.
TEST_F(KeptList, FollowsEveryWayAComponentComesAndGoes) {
    ASSERT_EQ(KeptMarkers(world.world()).size(), 5u) << "a list asked for late takes in those already enabled";
    GameObject* box = world.Create("box");
    // The steps run in sequence on one world, each starting from the state the last one left.
    const std::vector<std::pair<std::string, std::function<void()>>> steps{
        {"disable one", [&] { items[1]->SetEnabled(false); }},
        {"enable it again: back in its place", [&] { items[1]->SetEnabled(true); }},
        {"deactivate the parent", [&] { shelf->SetActive(false); }},
        {"disable one while its parent is inactive", [&] { items[2]->SetEnabled(false); }},
        {"reactivate the parent", [&] { shelf->SetActive(true); }},
        {"a later component on an early object", [&] { items[0]->gameObject().AddComponent<SwitchingMarker>(); }},
        {"one that switches itself off as it enables",
         [&] {
             GameObject* made = world.Create("made");
             made->SetActive(false);
             made->AddComponent<SwitchingMarker>()->offOnEnable = true;
             made->SetActive(true);
         }},
        {"into an inactive box and out again",
         [&] {
             box->SetActive(false);
             // Entering an inactive box takes both markers off the list and activating it brings
             // them back. Item 3 stays in the box, which later spares it when the shelf is
             // destroyed.
             items[3]->transform().SetParent(&box->transform());
             loose->transform().SetParent(&box->transform());
             box->SetActive(true);
             loose->transform().SetParent(nullptr);
         }},
        {"destroy a component", [&] { world.world().Destroy(items[0]); }},
        {"destroy an object with its children", [&] { world.world().Destroy(shelf); }},
        {"clone a live one", [&] { world.world().Instantiate(box->transform().GetChild(0)->gameObject()); }},
        {"clone a disabled one", [&] {
             items[3]->SetEnabled(false);
             world.world().Instantiate(items[3]->gameObject());
         }},
    };
    for (const auto& [what, change] : steps) {
        change();
        // Compared before and after a frame, because the list must be right at once and stay right
        // after the end-of-frame removal.
        EXPECT_EQ(KeptMarkers(world.world()), FoundMarkers(world.world())) << what;
        world.Step();
        EXPECT_EQ(KeptMarkers(world.world()), FoundMarkers(world.world())) << what << ", a frame later";
    }
    // Destroying the shelf leaves item 3 and loose, the live clone makes three, and disabling item
    // 3 brings it to two; the disabled clone adds none.
    EXPECT_EQ(KeptMarkers(world.world()).size(), 2u);
}

TEST_F(KeptList, VersionChangesOnlyWhenTheListDoes) {
    const std::uint64_t before = world.world().Keep<Marker>().version();
    world.Create("plain")->AddComponent<Other>();
    // This Other shares its object with a kept marker, so a change on the same object is not
    // enough to move the version.
    items[2]->gameObject().GetComponent<Other>()->SetEnabled(false);
    world.Step();
    EXPECT_EQ(world.world().Keep<Marker>().version(), before) << "others coming and going leave it alone";
    items[2]->SetEnabled(false);
    EXPECT_NE(world.world().Keep<Marker>().version(), before);
}

} // namespace
} // namespace platform
