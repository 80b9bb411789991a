#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/render/mesh_renderer.h"
#include "platform/window/screenshot_xtest.h"
#include "store/player/testing/store_window_driver.h"
#include "store/traffic/car.h"
#include "store/traffic/car_spawner.h"

namespace Velmora::Brimstall {
namespace {

// The shipped store in a window, the player on the street by its south hedge, looking over it
// at the road.
struct StreetTrafficTest : testing::StoreWindowDriver {
    StreetTrafficTest() : StoreWindowDriver({640, 360}) {}

    // A car of the given lane just right of straight ahead (facing south, +x is on the left),
    // clear of the HUD's panels.
    const Car* CarInView(const CarSpawner& lane) const {
        for (const platform::Transform* child : lane.transform().children()) {
            const float x = child->position().x;
            if (child->gameObject().alive() && x > -3 && x < -0.5f) return child->gameObject().GetComponent<Car>();
        }
        return nullptr;
    }
};

TEST_F(StreetTrafficTest, CarsAreSeenDrivingPastOverTheHedge) {
    OpenStore(10);
    LookFrom({0, 0, -15.6f}, {0, 0.6f, -20});
    const auto lanes = world.world().FindObjectsOfType<CarSpawner>();
    ASSERT_EQ(lanes.size(), 2u);
    for (const CarSpawner* lane : lanes) {
        SCOPED_TRACE(lane->gameObject().name());
        const Car* car = nullptr;
        ASSERT_TRUE(FramesUntil([&] { return (car = CarInView(*lane)) != nullptr; }, 3000));
        const auto picture = Shoot();
        const platform::Transform* body = car->transform().Find("Body");
        ASSERT_NE(body, nullptr);
        const auto* paint = body->gameObject().GetComponent<platform::MeshRenderer>();
        const platform::xtest::Rgb seen = Seen(*picture, body->position());
        // Lit and shaded, so the paint's hue rather than its brightness: it stands out from the
        // sky, the hedges and the road.
        const auto c = paint->color;
        const float seenSum = static_cast<float>(seen.r + seen.g + seen.b) / 255.0f;
        const float paintSum = c.r + c.g + c.b;
        ASSERT_GT(seenSum, 0.1f);
        EXPECT_NEAR(seen.r / 255.0f / seenSum, c.r / paintSum, 0.05f);
        EXPECT_NEAR(seen.g / 255.0f / seenSum, c.g / paintSum, 0.05f);
        EXPECT_NEAR(seen.b / 255.0f / seenSum, c.b / paintSum, 0.05f);
        EXPECT_GT(OnScreen(*picture, body->position()).z, 0) << "in front of the camera";
        // Kept in the test's temporary folder, to look at.
        std::string error;
        const auto kept = std::filesystem::path(::testing::TempDir()) / ("street_" + lane->gameObject().name() + ".png");
        EXPECT_TRUE(backend->SaveScreenshot(kept.string(), error)) << error;
    }
}

} // namespace
} // namespace Velmora::Brimstall
