/*
 * Walks agents through the shipped store scene and checks that their paths and their actual
 * positions keep out of the furniture. The base fixture loads the scene and refuses to go on
 * without a navigation mesh; the tests then add agents, step the world and compare positions with
 * the units' collider footprints. A derived fixture also drives the player, to put a unit down
 * while a customer is walking and follow the change from the old mesh tiles to the new ones. A
 * unit that is moved matters to the paths only once the mesh has been rebuilt, so the order of
 * move, rebuild and destination counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/navigation/navigation_world.h"
#include "platform/navigation/scene_nav_geometry.h"
#include "platform/physics/collider.h"
#include "platform/render/debug_view.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_testing.h"
#include "store/furniture/shelving_unit.h"
#include "store/hud/ui_manager.h"
#include "store/player/hold_button.h"
#include "store/player/player_controller.h"
#include "store/seams/testing/tutorial_done.h"

namespace platform {
namespace {

// The game's own store scene as it ships: agents walk on the mesh built from its colliders.

class StoreSceneNavigation : public ::testing::Test {
protected:
    void SetUp() override {
        world.UseData();
        ASSERT_TRUE(world.LoadScene("Store"));
        world.Step();
        // A fatal failure in SetUp keeps the test body from running, so the tests can take the
        // mesh for granted.
        ASSERT_TRUE(NavigationWorld::Of(world.world()).hasNavMesh());
    }

    // The object is placed before the component is added, so that the agent starts out at the
    // given point. The arrival checks compare with the stopping distance set here.
    NavMeshAgent* Agent(const Vector3& at) {
        GameObject* go = world.Create("Customer");
        go->transform().SetPosition(at);
        auto* agent = go->AddComponent<NavMeshAgent>();
        agent->stoppingDistance = 0.5f;
        return agent;
    }

    // Whether a point lies inside a shelving unit's footprint, grown by the agent's radius.
    static Bounds Footprint(const GameObject& unit) {
        const auto* collider = unit.GetComponent<BoxCollider>();
        // The collider's size is a full width, while the bounds are built from half extents.
        return TransformBounds(unit.transform().localToWorldMatrix(), collider->center, collider->size * 0.5f);
    }
    // Height is ignored. With a half width of 1, a point 1.2 from the centre counts as inside and
    // one at 1.3 or beyond does not. Objects tagged "Furniture" need a BoxCollider, since
    // Footprint reads it unchecked.
    bool InsideAUnit(const Vector3& p) const {
        for (GameObject* unit : world_.FindGameObjectsWithTag("Furniture")) {
            const Bounds b = Footprint(*unit);
            const Vector3 half = b.extents + Vector3(0.3f);
            if (std::abs(p.x - b.center.x) < half.x && std::abs(p.z - b.center.z) < half.z) return true;
        }
        return false;
    }

    testing::HeadlessWorld world;
    // Refers into the member above and must stay declared after it.
    World& world_ = world.world();
    const Vector3 entrance{0, 0, -9.5f};
    const Vector3 counterFront{0, 0, 7};
};

TEST_F(StoreSceneNavigation, TheCollidersInThePhysicsWorldGiveTheSceneWalksTriangles) {
    const NavGeometry all = CollectSceneGeometry(world_, -1);
    // Keeps two empty results from passing as equal.
    ASSERT_GT(all.triangleCount(), 100);
    const NavGeometry live = CollectLiveSceneGeometry(world_, -1);
    // Compared element by element, so both ways of collecting must give the same order as well as
    // the same triangles.
    EXPECT_EQ(live.vertices, all.vertices);
    EXPECT_EQ(live.triangles, all.triangles);
}

TEST_F(StoreSceneNavigation, AnAgentWalksFromTheEntranceToTheCounterAroundTheUnits) {
    NavMeshAgent* agent = Agent(entrance);
    world.Step();
    ASSERT_TRUE(agent->SetDestination(counterFront));
    // A straight path has two corners, its start and its end; a third means that it bends.
    EXPECT_GT(agent->pathCorners().size(), 2u) << "the middle unit stands on the straight line";
    for (const Vector3& corner : agent->pathCorners()) EXPECT_FALSE(InsideAUnit(corner));
    const bool arrived = world.StepUntil(
        [&] {
            // Runs again on each step, so the walk itself is checked and not only the planned
            // corners.
            EXPECT_FALSE(InsideAUnit(agent->transform().position()));
            // The remaining distance is read only when no path is pending, and the agent must also
            // have come to rest.
            return !agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance &&
                   agent->velocity() == Vector3(0);
        },
        1500);
    EXPECT_TRUE(arrived) << "remaining " << agent->remainingDistance();
    // Measured to the goal itself, because the remaining distance speaks only of the agent's own
    // path. The limit of 1.0 leaves room for the stopping distance of 0.5.
    EXPECT_LT(Distance(agent->transform().position(), counterFront), 1.0f);
}

TEST_F(StoreSceneNavigation, AfterAUnitMovesAndTheMeshIsRebuiltThePathGoesAroundItsNewPlace) {
    GameObject* unit = world_.Find("Shelving Unit 3");
    ASSERT_NE(unit, nullptr);
    // Puts the unit on the straight line from the entrance (z = -9.5) to the counter (z = 7), both
    // at x = 0. The rebuild has to come after this move and before the agent asks for its path.
    unit->transform().SetPosition({0, 0, -4});
    ASSERT_TRUE(world_.FindObjectOfType<NavMeshSurface>()->BuildNavMesh());
    NavMeshAgent* agent = Agent(entrance);
    world.Step();
    ASSERT_TRUE(agent->SetDestination(counterFront));
    EXPECT_GT(agent->pathCorners().size(), 2u);
    const Bounds b = Footprint(*unit);
    for (const Vector3& corner : agent->pathCorners()) {
        EXPECT_FALSE(std::abs(corner.x - b.center.x) < b.extents.x + 0.3f &&
                     std::abs(corner.z - b.center.z) < b.extents.z + 0.3f)
            << corner.x << "," << corner.z;
    }
    EXPECT_TRUE(world.StepUntil([&] { return agent->remainingDistance() <= agent->stoppingDistance; }, 1500));
}

// The player puts furniture down by hand, after the tutorial.
class StoreScenePlacement : public StoreSceneNavigation {
protected:
    void Stand(const Vector3& at, float yaw) {
        player().transform().SetPosition(at);
        player().transform().SetRotation(EulerRotation({0, yaw, 0}));
        player().rotationX = 0;
        player().playerCamera->transform().SetLocalEulerAngles({0, 0, 0});
    }
    Velmora::Brimstall::PlayerController& player() { return *Velmora::Brimstall::PlayerController::Instance; }
    // Samples 51 points along each stretch between two corners and tests them against the
    // footprint grown by 0.3. On a stretch of 5 the samples lie 0.1 apart. With fewer than two
    // corners there is no stretch and the result is false; writing the bound as i + 1 keeps an
    // empty list from wrapping below zero.
    static bool Crosses(const std::vector<Vector3>& corners, const Bounds& b) {
        for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
            for (int s = 0; s <= 50; ++s) {
                const Vector3 p = glm::mix(corners[i], corners[i + 1], static_cast<float>(s) / 50);
                if (std::abs(p.x - b.center.x) < b.extents.x + 0.3f && std::abs(p.z - b.center.z) < b.extents.z + 0.3f) return true;
            }
        }
        return false;
    }

    // Members are constructed before SetUp runs, so this is in place when the base fixture loads
    // the scene.
    Velmora::Brimstall::testing::TutorialDone tutorialDone;
};

TEST_F(StoreScenePlacement, ACustomerOnItsWayIsRoutedAroundAUnitPutDownInFrontOfIt) {
    NavMeshAgent* customer = Agent(entrance);
    // Slow enough to still be on its way when the unit goes down: in the 0.6 s below it covers at
    // most 0.9, from z = -9.5 to about -8.6, well short of the -5.5 asserted later.
    customer->speed = 1.5f;
    world.Step();
    ASSERT_TRUE(customer->SetDestination(counterFront));
    auto& unit = *testing::FindAt<Velmora::Brimstall::ShelvingUnit>(world_, "Shelving/Shelving Unit 4");
    // The player stands 3 away on the -z side with yaw 0, and so faces the unit it picks up.
    Stand(unit.transform().position() - Vector3(0, 0, 3), 0);
    unit.Interact(player());
    world.StepSeconds(0.6);
    // Yaw 270 looks along -x, so from x = 3 the carried unit is held out towards the customer's
    // line. The two steps after this let it follow.
    Stand({3, 0, -4}, 270);
    world.Step(2);
    ASSERT_TRUE(unit.IsMoving());
    ASSERT_LT(customer->transform().position().z, -5.5f) << "still short of the spot";
    ASSERT_GT(glm::length(customer->velocity()), 1);
    // Taken while the unit is still carried; the checks after placing use this same footprint.
    const Bounds spot = Footprint(unit.gameObject());
    ASSERT_TRUE(Crosses(customer->pathCorners(), spot)) << "the unit goes down on the customer's way";

    Velmora::Brimstall::UIManager::Instance->placeButton->onClick.Invoke();
    ASSERT_FALSE(unit.IsMoving());
    NavigationWorld& navigation = NavigationWorld::Of(world_);
    ASSERT_TRUE(navigation.buildPending()) << "the tiles are built off the main loop";
    EXPECT_TRUE(Crosses(customer->pathCorners(), spot)) << "the old mesh is in use until the new tiles are";
    // Each frame takes its real time, as in the game, for the tiles to come in a few frames on.
    const bool swapped = world.StepUntil(
        [&] {
            // The tiles are built on real time while the world is stepped on simulated time.
            // Without the sleep, the 600 steps could be used up before the build is done; with it
            // they allow at least 9.6 s.
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
            EXPECT_GT(glm::length(customer->velocity()), 1) << "walks on while the tiles are built";
            return !navigation.buildPending();
        },
        600);
    ASSERT_TRUE(swapped);
    EXPECT_GT(navigation.rebuiltTileCount(), 0);
    EXPECT_FALSE(Crosses(customer->pathCorners(), spot)) << "planned around the unit once the new tiles are in";
    world.Step();
    EXPECT_GT(glm::length(customer->velocity()), 1);
    const bool arrived = world.StepUntil(
        [&] {
            const Vector3 at = customer->transform().position();
            // No margin is added here, unlike in Crosses: the customer may brush past closer than
            // its planned path but must not enter the unit.
            EXPECT_FALSE(std::abs(at.x - spot.center.x) < spot.extents.x && std::abs(at.z - spot.center.z) < spot.extents.z);
            return customer->remainingDistance() <= customer->stoppingDistance && customer->velocity() == Vector3(0);
        },
        1500);
    EXPECT_TRUE(arrived);
}

TEST_F(StoreSceneNavigation, ThirtyAgentsSentToOnePointKeepApart) {
    std::vector<NavMeshAgent*> agents;
    // Two rows of fifteen, 0.8 apart: agent 0 starts at x = -6, agent 14 at 5.2, and agent 15 is
    // back at -6 one further along z.
    for (int i = 0; i < 30; ++i) agents.push_back(Agent({-6.0f + 0.8f * static_cast<float>(i % 15), 0, -8.5f + static_cast<float>(i / 15)}));
    world.Step();
    for (NavMeshAgent* a : agents) a->SetDestination({0, 0, -4});
    // A fixed number of steps instead of waiting for arrival, as thirty agents cannot all stand on
    // one point.
    world.Step(600);
    float closest = 1e9f;
    for (std::size_t i = 0; i < agents.size(); ++i) {
        for (std::size_t j = i + 1; j < agents.size(); ++j) {
            closest = std::min(closest, Distance(agents[i]->transform().position(), agents[j]->transform().position()));
        }
    }
    // Distances run from centre to centre, so two agents just touching are 2 radii apart; 1.5
    // tolerates some overlap in the crowd.
    EXPECT_GT(closest, 1.5f * agents[0]->radius);
}

TEST_F(StoreSceneNavigation, TheDebugViewDrawsTheMeshAboveTheFloor) {
    DebugLines::Clear();
    DebugView::enabled = true;
    world.Step();
    // The switch is static and would outlive this test, so it goes off right after the one step
    // that draws. The lines are cleared before and after for the same reason.
    DebugView::enabled = false;
    const auto& lines = DebugLines::lines();
    // The mesh lines are told apart by their exact colour, and those at floor height or below are
    // not counted.
    const auto navLines = std::count_if(lines.begin(), lines.end(), [](const DebugLine& l) {
        return l.color == Color{0.2f, 0.6f, 1.0f, 1} && l.from.y > 0.0f;
    });
    EXPECT_GT(navLines, 20);
    DebugLines::Clear();
}

} // namespace
} // namespace platform
