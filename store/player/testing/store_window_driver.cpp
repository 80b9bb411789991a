/*
 * Runs the store in a window and turns a test's wishes into SDL events. Input helpers only queue
 * events; Frames hands them to the game, steps the world and draws it, so a helper's effect shows
 * after the next frame. Looking and walking build on this by working out mouse travel from the
 * current gaze and holding W until the goal is near. Pictures and world points share one
 * conversion, which lets tests read the colour drawn at a place.
 */
#include "store/player/testing/store_window_driver.h"

#include <cmath>
#include <string>

#include "platform/backend/backend.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/placement.h"
#include "platform/ui/ui_testing.h"
#include "platform/window/screenshot_xtest.h"
#include "platform/window/ui_renderer.h"
#include "store/player/player_controller.h"

namespace Velmora::Brimstall::testing {

StoreWindowDriver::StoreWindowDriver(platform::Vector2 windowSize) : windowSize(windowSize) {}

// Defined here because the header only declares Backend, and unique_ptr needs the full type to
// delete it. The backend is the last member, so it is destroyed before the world it draws.
StoreWindowDriver::~StoreWindowDriver() = default;

void StoreWindowDriver::OpenWindow() {
    std::string error;
    backend = platform::MakeWindowBackend(error, windowSize);
    ASSERT_TRUE(backend) << error;
    platform::AttachUiDrawing(*backend, world.world());
}

void StoreWindowDriver::OpenStore(int settleFrames) {
    // The data first: the window reads the UI's pictures from its folder.
    world.UseData();
    // A failed ASSERT returns only from OpenWindow itself; this wrapper makes OpenStore stop as
    // well.
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    ASSERT_TRUE(world.LoadScene("Store"));
    // A first game opens with the intro's message box over the store; these views are the
    // player's after it.
    if (platform::GameObject* intro = platform::testing::FindPath(world.world(), "Intro Cut-Scene")) {
        ASSERT_TRUE(world.StepUntil([intro] { return !intro->activeSelf(); }, 2000));
    }
    Frames(settleFrames);
}

void StoreWindowDriver::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        // Input comes before the step and drawing after it, so a frame shows the result of its own
        // input. When pumping reports false the test fails and the loop ends.
        ASSERT_TRUE(backend->PumpEvents(world.world()));
        world.Step();
        backend->Present(world.world());
    }
}

bool StoreWindowDriver::FramesUntil(const std::function<bool()>& condition, int most) {
    // The condition is checked before each frame and once more after the last, so one that already
    // holds costs no frames.
    for (int i = 0; i < most; ++i) {
        if (condition()) return true;
        Frames(1);
    }
    return condition();
}

void StoreWindowDriver::Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

void StoreWindowDriver::Key(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    Push(e);
}

void StoreWindowDriver::Tap(SDL_Scancode code) {
    Key(SDL_KEYDOWN, code);
    Frames(1);
    // The release stays queued until the caller runs another frame.
    Key(SDL_KEYUP, code);
}

void StoreWindowDriver::MouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    Push(e);
}

void StoreWindowDriver::ClickAt(platform::Vector2 point) {
    const platform::Vector2 screen = platform::Camera::screenSize();
    const int x = static_cast<int>(point.x * windowSize.x / screen.x);
    // Window rows count down from the top, so y is flipped before scaling: on a 1920 by 1080
    // screen in a 960 by 540 window, (960, 270) becomes (480, 405).
    const int y = static_cast<int>((screen.y - point.y) * windowSize.y / screen.y);
    MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y);
    // Press and release fall in separate frames, so the HUD sees the button held for one frame.
    Frames(1);
    MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y);
    Frames(1);
}

void StoreWindowDriver::ClickOn(const platform::GameObject& control) {
    ClickAt(platform::Locate(control).screenRect().center());
}

void StoreWindowDriver::Look(float yawDegrees, float pitchDegrees) {
    const float speed = PlayerController::Instance->lookSpeed;
    const int x = static_cast<int>(windowSize.x / 2);
    const int y = static_cast<int>(windowSize.y / 2);
    MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, x, y);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    // The travel is the angle divided by the look speed, which must not be zero: 60 degrees at
    // speed 2 is 30 units. Rounding to whole units can leave the gaze off by up to half the speed
    // in degrees.
    e.motion.xrel = static_cast<int>(std::lround(yawDegrees / speed));
    e.motion.yrel = static_cast<int>(std::lround(pitchDegrees / speed));
    Push(e);
    Frames(1);
    MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, x, y);
    Frames(1);
}

void StoreWindowDriver::LookAt(const platform::Vector3& point) {
    const platform::Transform& eye = PlayerController::Instance->mainCamera->transform();
    const platform::Vector3 to = point - eye.position();
    const platform::Vector3 forward = eye.forward();
    // Mouse travel is relative, so the current heading is subtracted. The difference is not
    // wrapped: from 170 to -170 it is -340, the same heading as a turn of 20.
    const float yaw = glm::degrees(std::atan2(to.x, to.z) - std::atan2(forward.x, forward.z));
    const float pitch = glm::degrees(std::atan2(-to.y, std::hypot(to.x, to.z)) -
                                     std::atan2(-forward.y, std::hypot(forward.x, forward.z)));
    Look(yaw, pitch);
}

void StoreWindowDriver::WalkTo(const platform::Vector3& point, float within, int most) {
    PlayerController& player = *PlayerController::Instance;
    const auto distance = [&] {
        platform::Vector3 d = point - player.transform().position();
        d.y = 0;
        return glm::length(d);
    };
    // The target is taken at eye height to keep the gaze level. The heading is set once and not
    // corrected on the way, so the path must be straight and clear.
    LookAt({point.x, player.mainCamera->transform().position().y, point.z});
    Key(SDL_KEYDOWN, SDL_SCANCODE_W);
    const float start = distance();
    EXPECT_TRUE(FramesUntil([&] { return distance() < within; }, most))
        << "walked from " << start << ", stopped " << distance() << " short";
    // EXPECT lets the function go on after a failed walk, so W is released either way; the two
    // frames after it deliver the release.
    Key(SDL_KEYUP, SDL_SCANCODE_W);
    Frames(2);
}

void StoreWindowDriver::LookFrom(const platform::Vector3& feet, const platform::Vector3& point) {
    PlayerController& player = *PlayerController::Instance;
    player.transform().SetPosition(feet);
    // The eye is taken as 1.7 above the new feet, since the camera's position may still be the old
    // one. From the origin, a point on the floor 1.7 ahead gives a pitch of 45.
    const platform::Vector3 to = point - (feet + platform::Vector3(0, 1.7f, 0));
    player.transform().SetEulerAngles({0, glm::degrees(std::atan2(to.x, to.z)), 0});
    player.rotationX = glm::degrees(std::atan2(-to.y, std::hypot(to.x, to.z)));
    world.Step();
}

std::unique_ptr<platform::xtest::Picture> StoreWindowDriver::Shoot() {
    return platform::xtest::Shoot(*backend, world.world());
}

platform::Vector3 StoreWindowDriver::OnScreen(const platform::xtest::Picture& picture, const platform::Vector3& point) {
    const platform::Vector3 screen = platform::Camera::main()->WorldToScreenPoint(point);
    // The last row is height - 1, so a point at screen y 0 lands on it. Depth passes through
    // unscaled.
    return {screen.x * picture.width() / platform::Camera::screenSize().x,
            picture.height() - 1 - screen.y * picture.height() / platform::Camera::screenSize().y, screen.z};
}

platform::xtest::Rgb StoreWindowDriver::Seen(const platform::xtest::Picture& picture, const platform::Vector3& point) {
    const platform::Vector3 at = OnScreen(picture, point);
    // Fractions are cut off to whole pixels; the point should be in view of the main camera.
    return picture.at(static_cast<int>(at.x), static_cast<int>(at.y));
}

} // namespace Velmora::Brimstall::testing
