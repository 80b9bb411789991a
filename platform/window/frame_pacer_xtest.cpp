#include "platform/window/frame_pacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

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
    // Each frame's own work takes `work` before it is presented.
    double SecondsFor(int frames, std::chrono::milliseconds work = {}) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) {
            std::this_thread::sleep_for(work);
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

TEST_F(FramePacingTest, AFrameThatRunsLateIsNotHeldBackAnotherPeriod) {
    Application::SetVSyncCount(0);
    // The same frames unlimited first, so that a busy machine slows both alike.
    Application::SetTargetFrameRate(0);
    SecondsFor(1);
    const double unlimited = SecondsFor(20, std::chrono::milliseconds(30));
    Application::SetTargetFrameRate(40);
    SecondsFor(1);
    // 30 ms of work against a 25 ms share: each frame should go out as soon as it is done.
    // Holding each back a further period would add half a second to the twenty.
    const double late = SecondsFor(20, std::chrono::milliseconds(30));
    EXPECT_GE(late, 0.6);
    EXPECT_LT(late, unlimited + 0.25) << "late frames waited on top of their own time";
}

} // namespace
} // namespace platform
