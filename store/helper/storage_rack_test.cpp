/*
 * Checks the storage racks of the shipped store scene, and the rule that lays out their spots on a
 * small area built by hand. The scene tests look at where the racks stand, what overlaps them and
 * how many spots their areas offer, then send walkers from the entrance to find out whether the
 * racks block the way. The layout test needs no scene, only a holder with an area and a marker,
 * and one world step before the spots are asked for.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/math/bounds.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/testing/headless_world.h"
#include "store/furniture/shelving_unit.h"
#include "store/helper/placing_obj.h"
#include "store/helper/storage_rack.h"
#include "store/hub/store_manager.h"

namespace Velmora::Brimstall {
namespace {

using platform::Vector3;

struct StoreRacks : ::testing::Test {
    StoreRacks() {
        world.UseData();
        EXPECT_TRUE(world.LoadScene("Store"));
        world.Step();
        racks = world.world().FindGameObjectsWithTag("StorageRack");
    }
    static platform::Bounds Footprint(const platform::GameObject& rack) {
        const auto* collider = rack.GetComponent<platform::BoxCollider>();
        return platform::TransformBounds(rack.transform().localToWorldMatrix(), collider->center, collider->size * 0.5f);
    }
    // Starts at the transform itself, so the rack's own collider counts as part of the rack.
    static bool Within(const platform::Transform& t, const platform::GameObject& rack) {
        for (const platform::Transform* p = &t; p; p = p->parent()) {
            if (p == &rack.transform()) return true;
        }
        return false;
    }
    // Walks the whole way instead of only asking for a path. Arrival alone is not enough, as the
    // path may end short of the goal, so the walker must also stand within 1.2 of it on the floor
    // plane.
    bool Reached(const Vector3& from, const Vector3& to) {
        platform::GameObject* walker = world.Create("Walker");
        walker->transform().SetPosition(from);
        auto* agent = walker->AddComponent<platform::NavMeshAgent>();
        agent->stoppingDistance = 0.3f;
        world.Step();
        agent->SetDestination(to);
        const bool arrived = world.StepUntil([&] { return agent->remainingDistance() <= agent->stoppingDistance; }, 1500);
        const bool near = platform::Distance(Flat(walker->transform().position()), Flat(to)) < 1.2f;
        // Removed and stepped once more, so that it is not in the way of the next walker.
        world.world().Destroy(walker);
        world.Step();
        return arrived && near;
    }
    static Vector3 Flat(const Vector3& v) { return {v.x, 0, v.z}; }

    platform::testing::HeadlessWorld world;
    std::vector<platform::GameObject*> racks;
};

TEST_F(StoreRacks, TwoRacksStandInsideTheWallsWhereNothingElseStands) {
    ASSERT_EQ(racks.size(), 2u);
    const platform::Bounds store = StoreManager::Instance->storeBounds;
    for (const platform::GameObject* rack : racks) {
        SCOPED_TRACE(rack->name());
        const platform::Bounds b = Footprint(*rack);
        EXPECT_GE(b.min().x, store.min().x);
        EXPECT_LE(b.max().x, store.max().x);
        EXPECT_GE(b.min().z, store.min().z);
        EXPECT_LE(b.max().z, store.max().z);
        // Above the floor, nothing but the rack itself.
        const Vector3 half = b.extents - Vector3(0, 0.05f, 0);
        // Raising the centre by 0.05 and cutting the half height by 0.05 lifts only the underside,
        // by 0.1, and leaves the top where it was. A rack from 0 to 2 is probed from 0.1 to 2,
        // which keeps the floor out of the result.
        for (platform::Collider* found : platform::Physics::OverlapBox(b.center + Vector3(0, 0.05f, 0), half))
            EXPECT_TRUE(Within(found->transform(), *rack)) << found->gameObject().name();
        const StorageRack* storage = rack->GetComponent<StorageRack>();
        ASSERT_TRUE(storage);
        ASSERT_EQ(storage->StorageBoxes.size(), 3u);
        for (const auto& area : storage->StorageBoxes) EXPECT_EQ(area->Spots(*area->areaCollider).size(), 3u);
    }
}

TEST_F(StoreRacks, TheAislesStayOpenToTheUnitsTheCounterAndTheRacks) {
    const Vector3 entrance{0, 0, -9.5f};
    for (const ShelvingUnit* unit : world.world().FindObjectsOfType<ShelvingUnit>())
        EXPECT_TRUE(Reached(entrance, unit->Front())) << unit->gameObject().name();
    EXPECT_TRUE(Reached(entrance, {0, 0, 7})) << "the counter";
    EXPECT_TRUE(Reached(entrance, {2.5f, 0, 9})) << "behind the counter, past the racks";
    // The goal lies 1 away on the rack's own -z side, so it turns with the rack.
    for (const platform::GameObject* rack : racks)
        EXPECT_TRUE(Reached(entrance, rack->transform().TransformPoint({0, 0, -1}))) << rack->name();
}

// An area 4 wide with its row start 1 left of the middle: spots every 1.5 from there, the
// one on the far edge included; none while fewer candidates than its capacity are asked for.
TEST(PlacingObjSpots, RunFromTheRowStartToTheAreasEdgeIncluded) {
    platform::testing::HeadlessWorld world;
    platform::GameObject* holder = world.Create("Area");
    auto* collider = holder->AddComponent<platform::BoxCollider>();
    collider->isTrigger = true;
    collider->size = {4, 1, 1};
    // Made a child of the holder, since a marker outside its hierarchy is not accepted as a row
    // start.
    platform::GameObject* start = world.Create("Row Start", &holder->transform());
    start->transform().SetLocalPosition({-1, 0, 0});
    // The marker is found through a physics overlap, so without a collider there would be no row
    // start and no spots.
    start->AddComponent<platform::BoxCollider>()->size = {0.1f, 0.1f, 0.1f};
    auto* area = holder->AddComponent<PlacingObj>();
    area->areaCollider = collider;
    // Lets the new colliders reach the physics world before the overlap query in Spots looks for
    // them.
    world.Step();

    const auto spots = area->Spots(*collider);
    // The default count of 5 gives candidates at 0.5, 2.0, 3.5, 5.0 and 6.5. The area ends at 2.0,
    // and the small tolerance on its faces keeps the second one in.
    ASSERT_EQ(spots.size(), 2u);
    EXPECT_NEAR(spots[0].x, 0.5f, 1e-5f);
    EXPECT_NEAR(spots[1].x, 2.0f, 1e-5f);
    // 3 is below the default capacity of 4, so the list is empty although the same two spots would
    // still fit.
    area->spawnCount = 3;
    EXPECT_TRUE(area->Spots(*collider).empty());
}

} // namespace
} // namespace Velmora::Brimstall
