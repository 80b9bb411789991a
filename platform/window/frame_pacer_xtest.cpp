#include "platform/window/frame_pacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/backend/backend.h"
#include "platform/services/application.h"
#include "platform/testing/headless_world.h"

namespace platform {
namespace {

struct FramePacingTest : ::testing::Test {
    void SetUp() override {
        std::string error;
        backend = MakeWindowBackend(error, {320, 180});
        ASSERT_TRUE(backend) << error;
        world.world().CreateObject("Camera");
    }
    void TearDown() override {
        Application::SetVSyncCount(1);
        Application::SetTargetFrameRate(-1);
    }
    double SecondsFor(int frames) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) {
            world.Step();
            backend->Present(world.world());
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    testing::HeadlessWorld world;
    std::unique_ptr<Backend> backend;
};

TEST_F(FramePacingTest, WithoutSyncTheWindowKeepsToTheTargetFrameRate) {
    Application::SetVSyncCount(0);
    Application::SetTargetFrameRate(40);
    SecondsFor(1);
    const double paced = SecondsFor(20);
    EXPECT_GE(paced, 19 / 40.0) << "twenty frames at 40 per second";
    EXPECT_LT(paced, 2.0);

    Application::SetTargetFrameRate(0);
    EXPECT_EQ(Application::targetFrameRate(), -1) << "no rate means no limit";
    EXPECT_LT(SecondsFor(20), paced);
}

} // namespace
} // namespace platform
