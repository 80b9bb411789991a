#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/backend/backend.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/outline.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/placement.h"
#include "platform/ui/text.h"
#include "platform/window/screenshot_xtest.h"
#include "platform/window/ui_renderer.h"
#include "store/furniture/shelving_unit.h"
#include "store/hud/ui_manager.h"
#include "store/player/my_obj_interaction.h"
#include "store/player/player_controller.h"
#include "store/state/data_manager.h"
#include "store/stock/shelf.h"
#include "store/storefront/store_title.h"
#include "store/storefront/virtual_keyboard.h"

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
    // Turns towards the point and walks there with W held.
    void WalkTo(const platform::Vector3& point, float within) {
        PlayerController& player = *PlayerController::Instance;
        const auto distance = [&] {
            platform::Vector3 d = point - player.transform().position();
            d.y = 0;
            return glm::length(d);
        };
        const platform::Vector3 eye = player.mainCamera->transform().position();
        LookAt({point.x, eye.y, point.z});
        Key(SDL_KEYDOWN, SDL_SCANCODE_W);
        const float start = distance();
        EXPECT_TRUE(world.StepUntil([&] {
            backend->PumpEvents(world.world());
            backend->Present(world.world());
            return distance() < within;
        }, 400)) << "walked from " << start;
        Key(SDL_KEYUP, SDL_SCANCODE_W);
        Frames(2);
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

    WalkTo(crate->transform().position(), 1.6f);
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

TEST_F(StoreWindowTest, AimingAtAStockedShelfOffersItsPriceAndLookingAwayTakesItBack) {
    ShelvingUnit* unit = nullptr;
    for (ShelvingUnit* each : world.world().FindObjectsOfType<ShelvingUnit>())
        if (each->gameObject().name() == "Shelving Unit 3") unit = each;
    ASSERT_NE(unit, nullptr);
    Shelf& shelf = *unit->Shelves().at(2);
    shelf.RestoreProducts(*DataManager::Instance->GetProductById(1), 6);
    UIManager& hud = *UIManager::Instance;
    const platform::Vector3 front = shelf.transform().position() + shelf.transform().forward() * 1.6f;

    WalkTo(front, 0.4f);
    LookAt(shelf.transform().position() + platform::Vector3(0, 0.15f, 0));
    EXPECT_TRUE(hud.setPriceButton->gameObject().activeInHierarchy()) << "a stocked shelf offers its price";
    EXPECT_TRUE(shelf.BarOutline->enabled()) << "and lights its price bar";
    const auto aimed = Shoot();

    Look(0, -60);
    EXPECT_FALSE(hud.setPriceButton->gameObject().activeInHierarchy()) << "looking up at the ceiling takes it back";
    EXPECT_FALSE(shelf.BarOutline->enabled());
    const auto away = Shoot();
    // The button is drawn where the HUD laid it out, and only while offered.
    const platform::Vector2 centre = platform::Locate(hud.setPriceButton->gameObject()).screenRect().center();
    const platform::Vector2 screen = platform::Camera::screenSize();
    const int x = static_cast<int>(centre.x * aimed->width() / screen.x);
    const int y = aimed->height() - 1 - static_cast<int>(centre.y * aimed->height() / screen.y);
    const platform::xtest::Rgb on = aimed->at(x, y);
    const platform::xtest::Rgb off = away->at(x, y);
    EXPECT_GT(std::abs(on.r - off.r) + std::abs(on.g - off.g) + std::abs(on.b - off.b), 30);
}

TEST_F(StoreWindowTest, TheRenamePanelTakesTheKeyboardAndThePlayerStaysPut) {
    PlayerController& player = *PlayerController::Instance;
    StoreTitle& title = *world.world().FindObjectOfType<StoreTitle>();
    title.UIStoreName->text = "";
    title.ChangeName();
    const platform::Vector3 start = player.transform().position();
    Key(SDL_KEYDOWN, SDL_SCANCODE_W);
    for (const char* typed : {"w", "e", "b"}) {
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        SDL_strlcpy(text.text.text, typed, sizeof(text.text.text));
        Push(text);
    }
    Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE);
    Frames(30);
    EXPECT_EQ(title.UIStoreName->text, "WE");
    EXPECT_LT(glm::distance(player.transform().position(), start), 0.01f) << "W typed, not walked";
    EXPECT_EQ(player.CurrentState, PlayerController::State::Free) << "E typed, not used";

    Key(SDL_KEYUP, SDL_SCANCODE_W);
    Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
    Frames(1);
    EXPECT_FALSE(UIManager::Instance->VirtualKeyboard()->gameObject().activeInHierarchy());
    Key(SDL_KEYDOWN, SDL_SCANCODE_W);
    Frames(30);
    Key(SDL_KEYUP, SDL_SCANCODE_W);
    EXPECT_GT(glm::distance(player.transform().position(), start), 1.0f) << "the keys are the game's again";
}

} // namespace
} // namespace Velmora::Brimstall
