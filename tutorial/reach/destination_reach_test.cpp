/*
 * Exercises the reach task twice: in a small hand-built world with a viewer, a player, a canvas
 * marker and a checker, and in the shipped store scene. In both, a test hands the checker a place
 * through TargetPosition, steps the world so that the components react, and then reads the
 * results. Those are the marker's active flag and screen rectangle, the label's text, the count of
 * raised events and the milestones gathered by a ReportedMilestones component. The checker's event
 * and Instance are static, so they are shared with whatever else runs in the same process.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"
#include "platform/render/camera.h"
#include "platform/services/preferences.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/placement.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_testing.h"
#include "store/seams/testing/reported_milestones.h"
#include "store/seams/tutorial.h"
#include "tutorial/reach/destination_checker.h"
#include "tutorial/reach/destination_indicator.h"

namespace {

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;
using Velmora::Brimstall::testing::Milestones;
using Velmora::Brimstall::testing::ReportedMilestones;
namespace milestone = Velmora::Brimstall::milestone;

// The subscription captures this and the event is static, so it has to be dropped in the
// destructor; otherwise a raise in a later test would call into a counter that is gone.
struct ReachEvents {
    ReachEvents() { token = DestinationChecker::TaskEvent.Subscribe([this] { ++raised; }); }
    ~ReachEvents() { DestinationChecker::TaskEvent.Unsubscribe(token); }
    platform::EventToken token;
    int raised = 0;
};

// A viewer at the origin looking along +Z, a player beside it and the marker on a canvas.
struct ReachFixture : ::testing::Test {
    // The closing step runs a frame without a target, which is why the tests can expect the marker
    // to be hidden before they place anything.
    ReachFixture() {
        GameObject* eye = world.Create("Eye");
        eye->setTag("MainCamera");
        eye->AddComponent<platform::Camera>();
        indicator = eye->AddComponent<DestinationIndicator>();
        player = world.Create("Player");
        player->setTag("Player");
        player->transform().SetPosition({0, 0, 0});
        GameObject* canvas = world.Create("Canvas");
        // One canvas unit stays one pixel, so the 100 x 100 marker really is 100 pixels wide and
        // the expected edge positions can be worked out by hand.
        canvas->AddComponent<platform::Canvas>()->scaleMode = platform::CanvasScaleMode::ConstantPixelSize;
        marker = world.Create("Marker", &canvas->transform());
        marker->AddComponent<platform::RectTransform>()->sizeDelta = {100, 100};
        indicator->img = marker->AddComponent<platform::Image>();
        indicator->meter = world.Create("Distance", &marker->transform())->AddComponent<platform::Text>();
        checker = world.Create("Checker")->AddComponent<DestinationChecker>();
        world.Step();
    }

    // Creates a fresh object on every call and points the checker at it. The marker does not react
    // until the next step.
    GameObject* Place(const Vector3& at) {
        GameObject* place = world.Create("Place");
        place->transform().SetPosition(at);
        checker->TargetPosition = place;
        return place;
    }
    Vector2 MarkerCentre() { return platform::Locate(*marker).screenRect().center(); }

    platform::testing::HeadlessWorld world;
    platform::testing::ScreenSizeScope screen{{1080, 1920}};
    GameObject* player = nullptr;
    GameObject* marker = nullptr;
    DestinationIndicator* indicator = nullptr;
    DestinationChecker* checker = nullptr;
    // Declared after the world, so it is destroyed first and unsubscribes while the world still
    // exists.
    ReachEvents events;
};

TEST_F(ReachFixture, APlaceExactlyOneUnitAwayIsReachedOnceAndItsMarkerGoes) {
    auto* tasks = world.Create("Tasks")->AddComponent<ReportedMilestones>();
    // The player stands at the origin, so z is the distance: 1.01 must not count and exactly 1
    // must, which makes the limit inclusive.
    Place({0, 0, 1.01f});
    world.Step();
    EXPECT_TRUE(tasks->reported.empty()) << "just beyond a unit is not there yet";
    EXPECT_TRUE(marker->activeSelf());

    Place({0, 0, 1});
    world.Step();
    EXPECT_EQ(tasks->reported, Milestones({milestone::kPlaceReached}));
    EXPECT_EQ(events.raised, 1);
    EXPECT_FALSE(checker->TargetPosition);
    EXPECT_FALSE(marker->activeSelf());
    // Further frames with the player still on the spot: the target was cleared, so neither the
    // milestone nor the event may come again.
    world.Step(3);
    EXPECT_EQ(tasks->reported.size(), 1u) << "a place counts once";
    EXPECT_EQ(events.raised, 1);
}

TEST_F(ReachFixture, TheFirstCheckerStaysTheOneTheTutorialTalksTo) {
    DestinationChecker* later = world.Create("Later")->AddComponent<DestinationChecker>();
    EXPECT_EQ(DestinationChecker::Instance.get(), checker);
    EXPECT_NE(later, checker);
}

// The edges follow from half the marker's size: 1080 - 50 = 1030 on the right, 1920 - 50 = 1870 at
// the top, as y grows upwards. The places lie more than one unit from the player, so the checker
// never clears them before the marker is read.
TEST_F(ReachFixture, TheMarkerKeepsToTheScreenAndToTheSideOfAPlaceBehind) {
    struct Case {
        const char* where;
        Vector3 place;
        Vector2 marker;
    };
    // Screen 1080 x 1920, marker 100 x 100 pixels: its centre stays 50 from every edge.
    const Case cases[] = {
        {"behind, to the right", {3, 0, -5}, {1030, 960}},
        {"behind, to the left", {-3, 0, -5}, {50, 960}},
        {"ahead, far up and left", {-40, 200, 5}, {50, 1870}},
        {"ahead, in view", {0, 0, 10}, {540, 960}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Place(c.place);
        world.Step();
        EXPECT_NEAR(MarkerCentre().x, c.marker.x, 0.5f);
        EXPECT_NEAR(MarkerCentre().y, c.marker.y, 0.5f);
    }
}

TEST_F(ReachFixture, TheDistanceIsWholeUnitsFromTheViewerNotThePlayer) {
    // The player is moved far from the viewer to tell the two distances apart: a place at 12.9 is
    // 17.1 from the player but must show 12m. The fraction is cut off, not rounded, so 1.5 shows
    // 1m.
    player->transform().SetPosition({0, 0, 30});
    const std::pair<float, const char*> cases[] = {{12.9f, "12m"}, {3, "3m"}, {1.5f, "1m"}};
    for (const auto& [distance, shown] : cases) {
        Place({0, 0, distance});
        world.Step();
        EXPECT_EQ(indicator->meter->text, shown) << distance;
    }
}

TEST_F(ReachFixture, WithoutATargetTheMarkerIsHiddenAndAPlaceShowsItTheNextFrame) {
    EXPECT_FALSE(marker->activeSelf());
    Place({0, 0, 8});
    EXPECT_FALSE(marker->activeSelf());
    world.Step();
    EXPECT_TRUE(marker->activeSelf());
}

// The shipped store scene: the checker, the marker and the player's own view (with the
// tutorial done, so that no intro holds the camera and the test's task list is the only one).
struct StoreReachTest : ::testing::Test {
    StoreReachTest() {
        // Written before the scene is loaded, so that the scene already finds the tutorial done
        // when it starts.
        platform::Preferences::SetInt(Velmora::Brimstall::kTutorialCompletedKey, 1);
        world.UseData();
        EXPECT_TRUE(world.LoadScene("Store"));
        world.Step();
        player = world.world().FindWithTag("Player");
        marker = platform::testing::FindPath(world.world(), "Player/Main Camera/Reach Marker/Marker");
    }
    // Preferences outlast the fixture, so the key is removed to keep the next test from inheriting
    // a finished tutorial.
    ~StoreReachTest() override { platform::Preferences::DeleteKey(Velmora::Brimstall::kTutorialCompletedKey); }

    // A place straight ahead of the player, on the floor.
    GameObject* PlaceAhead(float distance) {
        GameObject* place = world.Create("Place");
        place->transform().SetPosition(player->transform().position() + player->transform().forward() * distance);
        DestinationChecker::Instance->TargetPosition = place;
        return place;
    }

    platform::testing::HeadlessWorld world;
    platform::testing::ScreenSizeScope screen{{1280, 720}};
    GameObject* player = nullptr;
    GameObject* marker = nullptr;
    ReachEvents events;
};

TEST_F(StoreReachTest, WalkingToThePlaceCompletesTheTask) {
    for (const auto& entry : world.log().entries())
        EXPECT_NE(entry.level, platform::LogLevel::Error) << entry.text;
    // These are fatal checks because the lines below dereference all three.
    ASSERT_TRUE(DestinationChecker::Instance);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->activeInHierarchy()) << "no place, no marker";
    auto* tasks = world.Create("Tasks")->AddComponent<ReportedMilestones>();

    PlaceAhead(6);
    world.Step();
    ASSERT_TRUE(marker->activeInHierarchy());
    auto* label = platform::testing::FindAt<platform::Text>(world.world(), "Player/Main Camera/Reach Marker/Marker/Label Back/Distance");
    ASSERT_NE(label, nullptr);
    // Six units along the floor and 1.7 of height give the square root of 38.89, about 6.24, which
    // is cut to 6.
    EXPECT_EQ(label->text, "6m") << "measured from the eye, 1.7 above the floor";
    const platform::Rect onScreen = platform::Locate(*marker).screenRect();
    EXPECT_NEAR(onScreen.center().x, 640, 1) << "straight ahead, in the middle";

    world.input().SetAxis("Vertical", 1);
    // Walks until the milestone is reported, for 200 frames at the most. The axis is then
    // released, so the five frames after it show that standing there reports nothing more.
    EXPECT_TRUE(world.StepUntil([&] { return !tasks->reported.empty(); }, 200));
    world.input().SetAxis("Vertical", 0);
    world.Step(5);
    EXPECT_EQ(tasks->reported, Milestones({milestone::kPlaceReached}));
    EXPECT_EQ(events.raised, 1);
    EXPECT_FALSE(marker->activeInHierarchy());
}

TEST_F(StoreReachTest, WithNoTaskListReachingThePlaceOnlyClearsIt) {
    ASSERT_TRUE(DestinationChecker::Instance);
    // Half a unit is already within reach, so a single step is enough. No ReportedMilestones
    // exists here, yet the event is still raised and the target cleared.
    PlaceAhead(0.5f);
    world.Step();
    EXPECT_FALSE(DestinationChecker::Instance->TargetPosition);
    EXPECT_EQ(events.raised, 1);
    EXPECT_FALSE(marker->activeInHierarchy());
}

} // namespace
