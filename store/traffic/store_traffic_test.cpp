/*
 * Runs the shipped store scene for three game minutes and watches its traffic from outside. Every
 * frame it finds the cars among the spawners' children, records where each one is, and checks that
 * cars keep to the road while the player and customers keep to the street. After the loop, the
 * records show which cars have gone, how far they had come, and whether the number left agrees
 * with the spawners' children.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/testing/headless_world.h"
#include "platform/tween/tween_service.h"
#include "store/customers/customer.h"
#include "store/player/player_controller.h"
#include "store/seams/testing/tutorial_done.h"
#include "store/traffic/car.h"
#include "store/traffic/car_spawner.h"

namespace Velmora::Brimstall {
namespace {

using platform::GameObject;

// The road behind the street's south hedge, and the walkable street north of that hedge.
constexpr float kRoadSouth = -22.7f, kRoadNorth = -17.1f, kStreetSouth = -16.1f;

// What is remembered of one car after it has gone: the handle then reads as empty, while the last
// position and the expected run length remain.
struct CarTrack {
    platform::Handle<GameObject> car;
    float lastLocalZ = 0;
    float travel = 0;
};

// The z range a car's drawn parts cover.
std::pair<float, float> ZRange(const GameObject& car) {
    // The range starts inside out, so the first renderer's bounds replace both ends.
    float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
    for (const auto* renderer : car.GetComponentsInChildren<platform::MeshRenderer>()) {
        const auto bounds = renderer->bounds();
        low = std::min(low, bounds.min().z);
        high = std::max(high, bounds.max().z);
    }
    return {low, high};
}

TEST(StoreTrafficTest, CarsDriveTheRoadPastTheStoreAndLeaveWithoutTouchingAnyone) {
    // At 0.04 seconds a step, the 4500 frames below make 180 seconds.
    platform::testing::HeadlessWorld world(0.04f);
    ::Velmora::Brimstall::testing::TutorialDone tutorialDone;
    world.UseData();
    ASSERT_TRUE(world.LoadScene("Store"));
    const auto spawners = world.world().FindObjectsOfType<CarSpawner>();
    ASSERT_EQ(spawners.size(), 2u) << "one lane each way";
    const GameObject* player = &PlayerController::Instance->gameObject();

    // Keyed by each car's lifeline, which its handle keeps: a new car may reuse a gone one's memory.
    std::map<const platform::Lifeline*, CarTrack> tracks;
    std::size_t customersSeen = 0;
    // Three game minutes.
    for (int frame = 0; frame < 4500; ++frame) {
        world.Step();
        for (const CarSpawner* spawner : spawners) {
            for (const platform::Transform* child : spawner->transform().children()) {
                GameObject& car = child->gameObject();
                if (!car.alive()) continue;
                // An existing record is left untouched, so `fresh` is true only when a car is
                // first seen and the component checks run once per car.
                auto [track, fresh] = tracks.try_emplace(car.lifeline().get(), CarTrack{&car, 0, spawner->travelDistance});
                if (fresh) {
                    ASSERT_NE(car.GetComponent<Car>(), nullptr);
                    ASSERT_TRUE(car.GetComponentsInChildren<platform::Collider>().empty())
                        << car.name() << " has nothing that could push or stop anyone";
                }
                // Overwritten in each frame the car is alive, so it ends up holding the place
                // where the car was last seen.
                track->second.lastLocalZ = child->localPosition().z;
                const auto [low, high] = ZRange(car);
                ASSERT_GE(low, kRoadSouth) << car.name() << " leaves the road";
                ASSERT_LE(high, kRoadNorth) << car.name() << " leaves the road";
            }
        }
        ASSERT_GE(player->transform().position().z, kStreetSouth);
        const auto customers = world.world().FindObjectsOfType<Customer>();
        customersSeen = std::max(customersSeen, customers.size());
        for (const Customer* customer : customers) ASSERT_GE(customer->transform().position().z, kStreetSouth);
    }

    std::size_t removed = 0;
    for (const auto& [key, track] : tracks) {
        if (track.car) continue;
        ++removed;
        // The last sighting falls short of the end by up to a frame's travel, which is 0.4 units
        // at the default speed of 10; hence the margin of 1.
        EXPECT_GT(track.lastLocalZ, track.travel - 1) << "a car goes only at the end of its run";
    }
    // Pauses of 10 seconds throughout would still bring about 17 cars to each lane in 180 seconds,
    // so 30 lies below the slowest case.
    EXPECT_GE(tracks.size(), 30u) << "two lanes, a car every 3 to 10 seconds each";
    EXPECT_GE(removed, tracks.size() - 6) << "all but the cars still on the road are gone";
    std::size_t live = 0;
    for (const CarSpawner* spawner : spawners) live += static_cast<std::size_t>(spawner->transform().childCount());
    EXPECT_EQ(live, tracks.size() - removed);
    EXPECT_GT(customersSeen, 0u) << "customers came along the street meanwhile";
}

} // namespace
} // namespace Velmora::Brimstall
