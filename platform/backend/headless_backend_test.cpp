/*
 * Checks what the headless backend promises to tests: input set by hand survives the pump and a
 * step, the asked screen size reaches the camera, screenshots fail with a reason, and presenting
 * clears the debug lines.
 */
#include <gtest/gtest.h>

#include "platform/backend/backend.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/debug_view.h"

namespace platform {
namespace {

TEST(HeadlessBackend, LeavesInputToTheTestsAndHasTheScreenSizeAsked) {
    World world;
    const auto backend = MakeHeadlessBackend({800, 600});
    EXPECT_EQ(backend->screenSize(), Vector2(800, 600));
    EXPECT_EQ(Camera::screenSize(), Vector2(800, 600));

    world.input().SetAxis("Horizontal", 0.5f);
    world.input().SetButton("Interact", true);
    EXPECT_TRUE(backend->PumpEvents(world));
    world.Step(0.02f);
    EXPECT_EQ(world.input().Axis("Horizontal"), 0.5f);
    EXPECT_TRUE(world.input().ButtonDown("Interact"));

    bool drawn = false;
    // Registered but not run, as the headless Present ignores the draw list.
    backend->AddImGuiDraw([&](World&) { drawn = true; });
    backend->Present(world);
    EXPECT_FALSE(drawn);
    // Comes last because constructing a backend overwrites the camera's shared screen size.
    EXPECT_EQ(MakeHeadlessBackend()->screenSize(), Vector2(1920, 1080));
}

TEST(HeadlessBackend, ScreenshotsAskForTheWindow) {
    World world;
    const auto backend = MakeHeadlessBackend();
    backend->Present(world);
    std::string error;
    EXPECT_FALSE(backend->SaveScreenshot(::testing::TempDir() + "/headless.png", error));
    EXPECT_EQ(error, "screenshots need the window (run without --headless, e.g. under xvfb-run)");
}

TEST(DebugLines, KeptOnlyInTheDebugViewUntilTheFrameIsPresented) {
    World world;
    const auto backend = MakeHeadlessBackend();
    // With the debug view still off, the line is dropped at once, not kept for later.
    DebugLines::Add({0, 0, 0}, {1, 0, 0}, Color::Green());
    EXPECT_TRUE(DebugLines::lines().empty());

    DebugView::enabled = true;
    DebugLines::Add({0, 0, 0}, {1, 0, 0}, Color::Green());
    DebugLines::Add({0, 0, 0}, {0, 1, 0}, Color::Red());
    ASSERT_EQ(DebugLines::lines().size(), 2u);
    EXPECT_EQ(DebugLines::lines()[1].to, Vector3(0, 1, 0));
    EXPECT_EQ(DebugLines::lines()[1].color, Color::Red());
    backend->Present(world);
    EXPECT_TRUE(DebugLines::lines().empty());
    // The switch is shared by the whole process, so it is put back for tests that run later.
    DebugView::enabled = false;
}

} // namespace
} // namespace platform
