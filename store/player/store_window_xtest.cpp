/*
 * Drives the loaded store with queued SDL events and checks the player's state, the HUD and the
 * drawn picture once the frames have run. The tests find the live objects through singletons and
 * type lookups, and a queued event does nothing until a frame pumps it. Stocking the shelf and
 * opening the rename panel are preparation and call the game directly. gtest builds a new fixture
 * for each test, so each starts with its own window and world.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/outline.h"
#include "platform/ui/button.h"
#include "platform/ui/placement.h"
#include "platform/ui/text.h"
#include "platform/window/screenshot_xtest.h"
#include "store/furniture/shelving_unit.h"
#include "store/hud/ui_manager.h"
#include "store/player/my_obj_interaction.h"
#include "store/player/player_controller.h"
#include "store/player/testing/store_window_driver.h"
#include "store/state/data_manager.h"
#include "store/stock/shelf.h"
#include "store/storefront/store_title.h"
#include "store/storefront/virtual_keyboard.h"

namespace Velmora::Brimstall {
namespace {

// The shipped store in a window, played through the devices as a new player would: keys,
// the mouse and clicks on the HUD, each frame pumped from SDL's queue.
struct StoreWindowTest : testing::StoreWindowDriver {
    StoreWindowTest() : StoreWindowDriver({960, 540}) {}
    void SetUp() override { OpenStore(60); }
};

TEST_F(StoreWindowTest, WalkToTheCratePickItUpAndThrowIt) {
    PlayerController& player = *PlayerController::Instance;
    MyObjInteraction* crate = world.world().FindObjectOfType<MyObjInteraction>();
    ASSERT_NE(crate, nullptr);
    UIManager& hud = *UIManager::Instance;

    // WalkTo measures along the floor and walks with a level gaze, so the crate's height does not
    // count towards the 1.6 and LookAt still has to lower the eye onto it.
    WalkTo(crate->transform().position(), 1.6f, 400);
    LookAt(crate->transform().position());
    EXPECT_EQ(player.lastInteractable.get(), crate) << "the crosshair is on the crate";

    Tap(SDL_SCANCODE_E);
    // Tap leaves the release of E in the queue; the first of these frames delivers it and the rest
    // give the pick-up time to finish.
    Frames(40);
    ASSERT_EQ(player.CurrentState, PlayerController::State::Holding);
    EXPECT_TRUE(hud.throwButton->gameObject().activeInHierarchy()) << "the throw button is offered while holding";
    EXPECT_TRUE(Shoot()->loaded());

    ClickOn(hud.throwButton->gameObject());
    EXPECT_EQ(player.CurrentState, PlayerController::State::Free);
    EXPECT_EQ(crate->transform().parent(), nullptr);
    EXPECT_FALSE(hud.throwButton->gameObject().activeInHierarchy()) << "and taken away once thrown";
    // ClickOn has already run two frames, so the distance checked below counts only what the crate
    // covers after them.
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

    WalkTo(front, 0.4f, 400);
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
    // The HUD measures from the bottom left and the picture from the top left, so y is flipped
    // after scaling: with a screen 1080 high and a picture 540 high, y 270 scales to 135 and lands
    // on row 404.
    const int x = static_cast<int>(centre.x * aimed->width() / screen.x);
    const int y = aimed->height() - 1 - static_cast<int>(centre.y * aimed->height() / screen.y);
    const platform::xtest::Rgb on = aimed->at(x, y);
    const platform::xtest::Rgb off = away->at(x, y);
    // One pixel is compared across both pictures by the sum of its channel differences: 10, 10 and
    // 11 make 31 and pass, 10 in each does not.
    EXPECT_GT(std::abs(on.r - off.r) + std::abs(on.g - off.g) + std::abs(on.b - off.b), 30);
}

TEST_F(StoreWindowTest, TheRenamePanelTakesTheKeyboardAndThePlayerStaysPut) {
    PlayerController& player = *PlayerController::Instance;
    StoreTitle& title = *world.world().FindObjectOfType<StoreTitle>();
    title.UIStoreName->text = "";
    title.ChangeName();
    const platform::Vector3 start = player.transform().position();
    // SDL reports a key press and the text it produces as separate events, so both are queued: W
    // as a key that could walk, the letters as text. Typing w, e, b and one backspace leaves WE,
    // in capitals.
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

    // W is let go before Return closes the panel, so the walk below comes from a new press and not
    // from a key held since the typing.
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
