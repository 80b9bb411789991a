/*
 * Runs a real window backend on a small scene and checks what comes out: the pixels of its
 * screenshots, the warnings in the log and its answers to SDL events. SetUp builds a fresh world
 * and a backend for each test; drawing tests then change the scene and read pixels through Shoot.
 * Event tests push into SDL's queue first and call PumpEvents next, whose result tells whether the
 * loop goes on. DebugView::enabled is static and so shared between tests, and TearDown switches it
 * off.
 */
#include <gtest/gtest.h>
#include <imgui.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/debug_view.h"
#include "platform/render/mesh_renderer.h"
#include "platform/window/screenshot_xtest.h"

namespace platform {
namespace {

using xtest::Near;
using xtest::Picture;
using xtest::Rgb;

constexpr Color kSky{0.1f, 0.2f, 0.6f, 1};

// A red box standing on a grey floor, seen from a little above and in front.
class WindowBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // The size is fixed because the tests address pixels by number: 640 by 360 puts the centre
        // at (320, 180).
        backend_ = MakeWindowBackend(error, {640, 360});
        ASSERT_TRUE(backend_) << error;

        GameObject* cameraObject = world_.CreateObject("Camera");
        cameraObject->setTag("MainCamera");
        camera_ = cameraObject->AddComponent<Camera>();
        camera_->backgroundColor = kSky;
        cameraObject->transform().SetPosition({0, 1.5f, -4});
        // The target is the box's own position, so the picture's centre pixel falls on the box.
        cameraObject->transform().LookAt({0, 0.5f, 0});

        GameObject* floor = world_.CreateObject("Floor");
        floor->AddComponent<MeshRenderer>()->shape = PrimitiveShape::Plane;
        floor->GetComponent<MeshRenderer>()->color = {0.5f, 0.5f, 0.5f, 1};

        GameObject* box = world_.CreateObject("Box");
        box_ = box->AddComponent<MeshRenderer>();
        box_->color = Color::Red();
        box->transform().SetPosition({0, 0.5f, 0});
    }

    // The flag outlives the fixture, and a test that turned it on would otherwise show debug lines
    // in the next one.
    void TearDown() override { DebugView::enabled = false; }

    std::unique_ptr<Picture> Shoot() { return xtest::Shoot(*backend_, world_); }

    World world_;
    // Declared after the world, so it is destroyed first, while the world it has drawn still
    // exists.
    std::unique_ptr<Backend> backend_;
    Camera* camera_ = nullptr;
    MeshRenderer* box_ = nullptr;
};

TEST_F(WindowBackendTest, DrawsTheMainCameraViewIntoTheScreenshot) {
    EXPECT_EQ(backend_->screenSize(), Vector2(640, 360));
    EXPECT_EQ(Camera::screenSize(), Vector2(640, 360));
    const auto picture = Shoot();
    ASSERT_TRUE(picture->loaded());
    ASSERT_EQ(picture->width(), 640);
    ASSERT_EQ(picture->height(), 360);

    const Rgb centre = picture->at(320, 180);
    // The bounds are loose since lighting changes the red; they ask only that red clearly
    // dominates.
    EXPECT_GT(centre.r, 100);
    EXPECT_LT(centre.g, 40);
    EXPECT_LT(centre.b, 40);
    // Beyond the floor's far edge there is only the sky; the floor is grey under the light.
    EXPECT_TRUE(Near(picture->at(2, 2), kSky));
    const Rgb floor = picture->at(2, 357);
    EXPECT_FALSE(Near(floor, kSky));
    EXPECT_GT(floor.r, 60);
    // Grey means equal channels whatever the brightness, so the channels are compared with each
    // other, within 2 steps.
    EXPECT_NEAR(floor.r, floor.g, 2);
    EXPECT_NEAR(floor.g, floor.b, 2);
    EXPECT_EQ(world_.log().Count(LogLevel::Warning), 0u);
}

TEST_F(WindowBackendTest, ObjectsOutOfPlayAreNotDrawn) {
    box_->SetEnabled(false);
    // A tolerance as wide as 120 makes this stricter: a box darkened by shading would still count
    // as red and fail the check.
    EXPECT_FALSE(Near(Shoot()->at(320, 180), Color::Red(), 120));
    // The renderer is switched on again first, so that only the inactive object can keep the box
    // out of the second picture.
    box_->SetEnabled(true);
    box_->gameObject().SetActive(false);
    const Rgb centre = Shoot()->at(320, 180);
    // Equal red and green fit the grey floor, but neither the red box nor the sky, with 0.1
    // against 0.2.
    EXPECT_EQ(centre.r, centre.g);
}

TEST_F(WindowBackendTest, WithoutMainCameraClearsToGreyAndWarnsOnce) {
    camera_->gameObject().setTag("Untagged");
    auto picture = Shoot();
    // A second frame without a main camera: a warning given per frame would raise the count to 2.
    picture = Shoot();
    EXPECT_TRUE(Near(picture->at(320, 180), {0.2f, 0.2f, 0.2f, 1}));
    EXPECT_EQ(world_.log().Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(world_.log().Contains(LogLevel::Warning, "MainCamera"));
}

TEST_F(WindowBackendTest, OutlineHighlightsOnlyOutlinedShapes) {
    // A yellow to orange range: green must lie between 171 and 249, which leaves out the red of
    // the box.
    auto highlight = [](Rgb p) { return p.r > 200 && p.g > 170 && p.g < 250 && p.b < 90; };
    // The count without an outline comes first, to prove that nothing else in the scene matches
    // the highlight.
    EXPECT_EQ(Shoot()->Count(highlight), 0);
    box_->outline = true;
    const auto picture = Shoot();
    EXPECT_GT(picture->Count(highlight), 200);
    // The box itself stays red inside its outline.
    EXPECT_GT(picture->at(320, 180).r, 100);
    EXPECT_LT(picture->at(320, 180).g, 40);
}

TEST_F(WindowBackendTest, DebugLinesShowOnlyInTheDebugViewAndLastOneFrame) {
    auto green = [](Rgb p) { return p.g > 200 && p.r < 40 && p.b < 40; };
    const Vector3 from{-3, 1, 0}, to{3, 1, 0};
    DebugLines::Add(from, to, Color::Green());
    EXPECT_EQ(Shoot()->Count(green), 0);

    DebugView::enabled = true;
    // The line is added again for this frame; the test does not count on the earlier one still
    // being there.
    DebugLines::Add(from, to, Color::Green());
    EXPECT_GT(Shoot()->Count(green), 300);
    EXPECT_TRUE(DebugLines::lines().empty());
    // The view is still on, so only the emptied list can explain the missing line.
    EXPECT_EQ(Shoot()->Count(green), 0);
}

TEST_F(WindowBackendTest, ImGuiDrawsRunEachFrameAndLandInTheScreenshot) {
    int frames = 0;
    // The callback holds the local counter by reference, so no frame may be presented after the
    // test body ends.
    backend_->AddImGuiDraw([&](World& world) {
        EXPECT_EQ(&world, &world_);
        ++frames;
        ImGui::GetForegroundDrawList()->AddRectFilled({0, 0}, {40, 40}, IM_COL32(255, 0, 255, 255));
    });
    const auto picture = Shoot();
    EXPECT_EQ(frames, 1);
    // The square covers 0 to 40 on both axes: (10, 10) lies inside it and (60, 10) beside it,
    // where the sky must remain.
    EXPECT_TRUE(Near(picture->at(10, 10), {1, 0, 1, 1}));
    EXPECT_TRUE(Near(picture->at(60, 10), kSky));
}

TEST_F(WindowBackendTest, ScreenshotBeforeAnyFrameFails) {
    std::string error;
    EXPECT_FALSE(backend_->SaveScreenshot((std::filesystem::path(::testing::TempDir()) / "none.png").string(), error));
    EXPECT_NE(error.find("no frame"), std::string::npos);
}

TEST_F(WindowBackendTest, ScreenshotIntoAMissingFolderFails) {
    // A frame has to exist here, or saving would fail for want of one and the path would never
    // matter.
    world_.Step(0.02f);
    backend_->Present(world_);
    std::string error;
    EXPECT_FALSE(backend_->SaveScreenshot("/nonexistent-folder/shot.png", error));
    EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos);
}

// Fills in the scancode and leaves the key symbol zero, so these events work only for a handler
// that goes by scancodes.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode key) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = key;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

TEST_F(WindowBackendTest, DeviceEventsReachTheWorldsInput) {
    SDL_Event w = KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W);
    SDL_Event f3 = KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F3);
    // SDL returns 1 for a queued event, 0 for a filtered one and a negative number on failure.
    ASSERT_EQ(SDL_PushEvent(&w), 1);
    ASSERT_EQ(SDL_PushEvent(&f3), 1);
    ASSERT_TRUE(backend_->PumpEvents(world_));
    world_.Step(0.02f);
    EXPECT_EQ(world_.input().Axis("Vertical"), 1);
    EXPECT_TRUE(DebugView::enabled);

    SDL_Event escape = KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    ASSERT_EQ(SDL_PushEvent(&escape), 1);
    EXPECT_FALSE(backend_->PumpEvents(world_));
    // Asked again without another Escape: the wish to quit must last beyond the call that received
    // it.
    EXPECT_FALSE(backend_->PumpEvents(world_));
}

TEST_F(WindowBackendTest, ClosingTheWindowEndsTheLoop) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_FALSE(backend_->PumpEvents(world_));
}

// Keeps each call in order, so a repeated pause shows up as an extra entry.
struct PauseRecorder : Component {
    std::vector<bool> pauses;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    return event;
}

TEST_F(WindowBackendTest, LeavingTheWindowPausesTheApplicationOnceAndComingBackResumesIt) {
    auto* recorder = world_.CreateObject("Recorder")->AddComponent<PauseRecorder>();
    world_.Step(0.02f);
    // Both events wait in the queue for a single pump, and together they must give one pause, not
    // two.
    for (const SDL_WindowEventID id : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
        SDL_Event event = WindowEvent(id);
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    ASSERT_TRUE(backend_->PumpEvents(world_));
    EXPECT_EQ(recorder->pauses, std::vector<bool>{true});
    for (const SDL_WindowEventID id : {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        SDL_Event event = WindowEvent(id);
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    ASSERT_TRUE(backend_->PumpEvents(world_));
    // The extra parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(recorder->pauses, (std::vector<bool>{true, false}));
}

} // namespace
} // namespace platform
