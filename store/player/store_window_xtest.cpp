#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/backend/backend.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/placement.h"
#include "platform/window/screenshot_xtest.h"
#include "platform/window/ui_renderer.h"
#include "store/hud/ui_manager.h"
#include "store/player/my_obj_interaction.h"
#include "store/player/player_controller.h"

namespace Velmora::Brimstall {
namespace {

// The shipped store in a window, played through the devices as a new player would: keys,
// the mouse and clicks on the HUD, each frame pumped from SDL's queue.
struct StoreWindowTest : ::testing::Test {
    void SetUp() override {
        std::string error;
        backend = platform::MakeWindowBackend(error, {960, 540});
        ASSERT_TRUE(backend) << error;
        platform::AttachUiDrawing(*backend, world.world());
        world.UseData();
        ASSERT_TRUE(world.LoadScene("Store"));
        Frames(60);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(backend->PumpEvents(world.world()));
            world.Step();
            backend->Present(world.world());
        }
    }
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
    static void Key(Uint32 type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        Push(e);
    }
    static void MouseButton(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    // Drags with the right button held, which turns the player by the mouse's travel.
    void Look(float yawDegrees, float pitchDegrees) {
        const float speed = PlayerController::Instance->lookSpeed;
        MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 480, 270);
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.xrel = static_cast<int>(std::lround(yawDegrees / speed));
        e.motion.yrel = static_cast<int>(std::lround(pitchDegrees / speed));
        Push(e);
        Frames(1);
        MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 480, 270);
        Frames(1);
    }
    void LookAt(const platform::Vector3& point) {
        const platform::Transform& eye = PlayerController::Instance->mainCamera->transform();
        const platform::Vector3 to = point - eye.position();
        const platform::Vector3 forward = eye.forward();
        const float yaw = glm::degrees(std::atan2(to.x, to.z) - std::atan2(forward.x, forward.z));
        const float pitch = glm::degrees(std::atan2(-to.y, std::hypot(to.x, to.z)) -
                                         std::atan2(-forward.y, std::hypot(forward.x, forward.z)));
        Look(yaw, pitch);
    }
    // A left click where the control is drawn, in window coordinates (y down).
    void ClickOn(platform::Component& control) {
        const platform::Vector2 centre = platform::Locate(control.gameObject()).screenRect().center();
        const platform::Vector2 screen = platform::Camera::screenSize();
        const int x = static_cast<int>(centre.x * 960 / screen.x);
        const int y = static_cast<int>((screen.y - centre.y) * 540 / screen.y);
        MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y);
        Frames(1);
        MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y);
        Frames(1);
    }
    std::unique_ptr<platform::xtest::Picture> Shoot() { return platform::xtest::Shoot(*backend, world.world()); }

    platform::testing::HeadlessWorld world;
    std::unique_ptr<platform::Backend> backend;
};

TEST_F(StoreWindowTest, WalkToTheCratePickItUpAndThrowIt) {
    PlayerController& player = *PlayerController::Instance;
    MyObjInteraction* crate = world.world().FindObjectOfType<MyObjInteraction>();
    ASSERT_NE(crate, nullptr);
    UIManager& hud = *UIManager::Instance;

    LookAt(crate->transform().position());
    Key(SDL_KEYDOWN, SDL_SCANCODE_W);
    const float start = glm::distance(player.transform().position(), crate->transform().position());
    ASSERT_TRUE(world.StepUntil([&] {
        backend->PumpEvents(world.world());
        backend->Present(world.world());
        return glm::distance(player.transform().position(), crate->transform().position()) < 1.6f;
    }, 300)) << "walked from " << start;
    Key(SDL_KEYUP, SDL_SCANCODE_W);
    Frames(2);
    LookAt(crate->transform().position());
    EXPECT_EQ(player.lastInteractable.get(), crate) << "the crosshair is on the crate";

    Key(SDL_KEYDOWN, SDL_SCANCODE_E);
    Frames(1);
    Key(SDL_KEYUP, SDL_SCANCODE_E);
    Frames(40);
    ASSERT_EQ(player.CurrentState, PlayerController::State::Holding);
    EXPECT_TRUE(hud.throwButton->gameObject().activeInHierarchy()) << "the throw button is offered while holding";
    EXPECT_TRUE(Shoot()->loaded());

    ClickOn(*hud.throwButton);
    EXPECT_EQ(player.CurrentState, PlayerController::State::Free);
    EXPECT_EQ(crate->transform().parent(), nullptr);
    EXPECT_FALSE(hud.throwButton->gameObject().activeInHierarchy()) << "and taken away once thrown";
    const platform::Vector3 thrownFrom = crate->transform().position();
    Frames(100);
    EXPECT_GT(glm::distance(crate->transform().position(), thrownFrom), 1.0f) << "the crate flew off";
    EXPECT_LT(crate->transform().position().y, 0.5f) << "and landed on the floor";
}

} // namespace
} // namespace Velmora::Brimstall
