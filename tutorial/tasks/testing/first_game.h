/*
 * Gives the tutorial tests a first game in the shipped store and the moves a player can make in
 * it. The constructor clears the saved completion, loads the scene and borrows the player and HUD
 * from it; WatchIntro then plays the intro and fills in the tutorial pointer. SkipTo needs that
 * pointer and Open answers "none" without it, so WatchIntro comes first. The remaining helpers
 * place, turn and walk the player or look things up, stepping the world where a change has to take
 * effect.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/character_controller.h"
#include "platform/render/camera.h"
#include "platform/services/preferences.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/spotlight.h"
#include "platform/ui/ui_testing.h"
#include "store/hub/store_manager.h"
#include "store/hud/ui_manager.h"
#include "store/ordering/pc.h"
#include "store/ordering/product_listing.h"
#include "store/player/player_controller.h"
#include "store/seams/tutorial.h"
#include "store/stock/box.h"
#include "tutorial/tasks/tutorial_task_manager.h"

namespace tutorial_testing {

// The shipped store scene on a first game: no "TutorialCompleted" yet, so it opens with the intro.
struct FirstGame : ::testing::Test {
    using PlayerController = Velmora::Brimstall::PlayerController;
    using StoreManager = Velmora::Brimstall::StoreManager;
    using Box = Velmora::Brimstall::Box;
    using Vector3 = platform::Vector3;

    FirstGame() {
        // Must come before the scene is loaded, or a key left by another test would make this a
        // later game without an intro.
        platform::Preferences::DeleteKey(Velmora::Brimstall::kTutorialCompletedKey);
        world.UseData();
        EXPECT_TRUE(world.LoadScene("Store"));
        world.Step();
        player = PlayerController::Instance.get();
        hud = Velmora::Brimstall::UIManager::Instance.get();
        EXPECT_TRUE(player && hud);
    }
    ~FirstGame() override { platform::Preferences::DeleteKey(Velmora::Brimstall::kTutorialCompletedKey); }

    // The cut-scene plays to its end and hands over to the tutorial.
    void WatchIntro() {
        // The instance can be null while the manager's object is inactive, so it is tested first.
        // The wait is limited to 60 * 12 = 720 frames.
        ASSERT_TRUE(world.StepUntil([] { return TutorialTaskManager::instance() && TutorialTaskManager::instance()->IsTutorialActive(); },
                                    60 * 12))
            << "the intro never started the tutorial";
        tutorial = TutorialTaskManager::instance();
    }
    // The tasks before `id` done for the player, their start events run as in a game.
    void SkipTo(const std::string& id) {
        // The guard allows 20 completions, more than the tutorial's 14 tasks. An unknown id or a
        // task that does not advance thus ends in the failed check below instead of an endless
        // loop.
        for (int guard = 0; Open() != id && Open() != "none" && guard < 20; ++guard) tutorial->CompleteCurrentTask();
        ASSERT_EQ(Open(), id);
    }
    // Returns "none" before WatchIntro and when the index is outside the task list. It does not
    // ask whether the tutorial is active, so after a skip it still names the task that was open.
    std::string Open() {
        if (!tutorial) return "none";
        const int i = tutorial->currentTaskIndex();
        if (i < 0 || i >= static_cast<int>(tutorial->tutorialTasks.size())) return "none";
        return tutorial->tutorialTasks[static_cast<std::size_t>(i)].taskId;
    }
    // A path that leads nowhere also gives false, so an expectation that something is unlit says
    // nothing about whether it exists.
    bool Lit(const std::string& path) {
        const platform::GameObject* object = platform::testing::FindPath(world.world(), path);
        return object && !object->GetComponents<platform::SpotlightHighlight>().empty();
    }
    // The path must lead to an object with a Button, because the result is dereferenced unchecked.
    platform::Button& ButtonAt(const std::string& path) { return *platform::testing::FindAt<platform::Button>(world.world(), path); }
    StoreManager& Hub() { return *StoreManager::Instance; }

    // The order program on the computer's screen, booted.
    void UseComputer() {
        Velmora::Brimstall::PC::Instance()->Interact(*player);
        ASSERT_TRUE(world.StepUntil([&] { return hud->PCMonitor()->gameObject().activeInHierarchy(); }, 200));
    }
    // The first product row the order program shows.
    Velmora::Brimstall::ProductListing* Row() {
        for (auto* found : world.world().FindObjectsOfType<Velmora::Brimstall::ProductListing>())
            if (found->addToCartButton && found->addToCartButton->gameObject().activeInHierarchy()) return found;
        return nullptr;
    }

    void Stand(const Vector3& feet) {
        // The controller is off while the position is written, so that the jump is not treated as
        // a move of its own.
        player->controller->SetEnabled(false);
        player->transform().SetPosition(feet);
        player->controller->SetEnabled(true);
        world.Step();
    }
    // The joystick pushed forward, the player turned towards `place` each frame, until `done`.
    bool WalkTowards(const Vector3& place, const std::function<bool()>& done, int frames) {
        // The heading is worked out anew on each check, so the player keeps facing the place even
        // if pushed aside. Yaw 0 looks along +Z, hence atan2(x, z): a place straight along +X
        // gives 90 degrees. The axis is released whether or not the place was reached.
        const bool held = world.StepUntil([&] {
            const Vector3 to = place - player->transform().position();
            player->transform().SetEulerAngles({0, glm::degrees(std::atan2(to.x, to.z)), 0});
            world.input().SetAxis("Vertical", 1);
            return done();
        }, frames);
        world.input().SetAxis("Vertical", 0);
        return held;
    }
    void AimAt(const Vector3& point) {
        // Measured from the camera, not the feet. The height is negated because a positive pitch
        // looks down: a point one below and one ahead gives 45 degrees. The body takes the yaw and
        // the camera the pitch, which is also stored in rotationX so that the player's own value
        // agrees with it.
        const Vector3 to = point - player->mainCamera->transform().position();
        const float pitch = glm::degrees(std::atan2(-to.y, std::hypot(to.x, to.z)));
        player->transform().SetEulerAngles({0, glm::degrees(std::atan2(to.x, to.z)), 0});
        player->rotationX = pitch;
        player->playerCamera->transform().SetLocalEulerAngles({pitch, 0, 0});
        world.Step();
    }
    // Passes over empty entries, objects without a Box and boxes with nothing left. Null means
    // that no full box is there yet, which callers use as their waiting condition.
    Box* FullBox() {
        for (const auto& go : Hub().TotalProductsObj)
            if (go && go->GetComponent<Box>() && go->GetComponent<Box>()->Quantity() > 0) return go->GetComponent<Box>();
        return nullptr;
    }

    platform::testing::HeadlessWorld world;
    // Borrowed from the loaded scene, not owned; the tutorial pointer stays null until WatchIntro
    // has run.
    PlayerController* player = nullptr;
    Velmora::Brimstall::UIManager* hud = nullptr;
    TutorialTaskManager* tutorial = nullptr;
};

} // namespace tutorial_testing
