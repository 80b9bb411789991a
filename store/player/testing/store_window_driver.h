#pragma once

#include <SDL.h>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "platform/math/math.h"
#include "platform/testing/headless_world.h"
#include "store/seams/testing/tutorial_done.h"

namespace platform {
class Backend;
class GameObject;
namespace xtest {
class Picture;
struct Rgb;
} // namespace xtest
} // namespace platform

namespace Velmora::Brimstall::testing {

// The game in a real window, played through SDL's queue as a player would: keys, the mouse and
// clicks, each frame pumped, stepped and drawn.
struct StoreWindowDriver : ::testing::Test {
    explicit StoreWindowDriver(platform::Vector2 windowSize);
    ~StoreWindowDriver() override;

    // Opens the window and draws the HUD into it.
    void OpenWindow();
    // Opens the window, loads the shipped store scene and lets it run `settleFrames` frames.
    void OpenStore(int settleFrames);

    void Frames(int count);
    // Runs frames until the condition holds, `most` at the most; says whether it held.
    bool FramesUntil(const std::function<bool()>& condition, int most);

    static void Push(SDL_Event event);
    static void Key(Uint32 type, SDL_Scancode code);
    // Presses the key for one frame and lets it go.
    void Tap(SDL_Scancode code);
    // A mouse button at a window point (origin top left).
    static void MouseButton(Uint32 type, Uint8 button, int x, int y);
    // A left click at a screen point (origin bottom left, as the camera and the HUD give it).
    void ClickAt(platform::Vector2 point);
    // A left click where the control is drawn.
    void ClickOn(const platform::GameObject& control);
    // Drags with the right button held, which turns the player by the mouse's travel.
    void Look(float yawDegrees, float pitchDegrees);
    void LookAt(const platform::Vector3& point);
    // Turns towards the point and walks there with W held, for `most` frames at the most.
    void WalkTo(const platform::Vector3& point, float within, int most);
    // Stands the player at `feet` with the eye turned on `point`, and steps a frame.
    void LookFrom(const platform::Vector3& feet, const platform::Vector3& point);

    std::unique_ptr<platform::xtest::Picture> Shoot();
    // Where the point is drawn in the picture (origin top left), with its depth.
    static platform::Vector3 OnScreen(const platform::xtest::Picture& picture, const platform::Vector3& point);
    static platform::xtest::Rgb Seen(const platform::xtest::Picture& picture, const platform::Vector3& point);

    const platform::Vector2 windowSize;
    platform::testing::HeadlessWorld world;
    TutorialDone tutorialDone;
    std::unique_ptr<platform::Backend> backend;
};

} // namespace Velmora::Brimstall::testing
