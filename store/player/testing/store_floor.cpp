/*
 * Loads the shipped store scene without a window and gives tests direct control over where the
 * player stands and looks. Positions and angles are written straight to the player, while pick-ups
 * and held keys go through the simulated input. Most helpers step the world before returning, so
 * their effects can be read at once.
 */
#include "store/player/testing/store_floor.h"

#include <cmath>

#include "platform/audio/audio_service.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/data/data_library.h"
#include "platform/physics/character_controller.h"
#include "platform/render/camera.h"
#include "platform/services/preferences.h"
#include "store/catalog/product.h"
#include "store/hud/ui_manager.h"
#include "store/player/player_controller.h"
#include "store/seams/tutorial.h"
#include "store/state/data_manager.h"
#include "store/stock/box.h"

namespace Velmora::Brimstall::testing {

StoreFloor::StoreFloor() {
    // Written before the scene loads, so the scene's objects find the tutorial done from their
    // first frame. The destructor deletes the key to keep it from later tests.
    platform::Preferences::SetInt(kTutorialCompletedKey, 1);
    world.UseData();
    EXPECT_TRUE(world.LoadScene("Store"));
    world.Step();
    player = PlayerController::Instance.get();
    hud = UIManager::Instance.get();
    // gtest's ASSERT macros return from the function and cannot be used in a constructor, hence
    // EXPECT.
    EXPECT_TRUE(player && hud);
}

StoreFloor::~StoreFloor() { platform::Preferences::DeleteKey(kTutorialCompletedKey); }

void StoreFloor::Stand(const platform::Vector3& feet) {
    // The controller is off while the transform jumps, so the move is a plain teleport and not a
    // motion for it to resolve.
    player->controller->SetEnabled(false);
    player->transform().SetPosition(feet);
    player->controller->SetEnabled(true);
    world.Step();
}

void StoreFloor::AimAt(const platform::Vector3& point) {
    const platform::Vector3 to = point - player->mainCamera->transform().position();
    // Yaw is 0 towards +Z and 90 towards +X. Pitch negates the height to make down positive: a
    // point 1 ahead and 1 below the eye gives 45.
    const float yaw = glm::degrees(std::atan2(to.x, to.z));
    const float pitch = glm::degrees(std::atan2(-to.y, std::hypot(to.x, to.z)));
    EXPECT_LE(std::abs(pitch), player->lookXLimit) << "the player cannot look that far up or down";
    player->transform().SetEulerAngles({0, yaw, 0});
    player->rotationX = pitch;
    player->playerCamera->transform().SetLocalEulerAngles({pitch, 0, 0});
    world.Step();
}

// The product must exist and have a box, whose object name selects the template to copy.
Box& StoreFloor::BoxOf(int productId, int quantity, const platform::Vector3& at) {
    Product& product = *DataManager::Instance->GetProductById(productId);
    const std::string kind = product.box->gameObject().name();
    platform::GameObject* made = world.world().Instantiate(*world.world().service<platform::DataLibrary>()->Template("Boxes/" + kind));
    made->setName(kind);
    made->transform().SetPosition(at);
    Box& box = *made->GetComponent<Box>();
    box.RestoreProducts(product, quantity);
    world.StepSeconds(0.5);
    return box;
}

void StoreFloor::PickUp(Box& box) {
    AimAt(box.transform().TransformPoint({0, 0.1f, 0}));
    world.input().TapButton("Interact");
    world.Step();
    world.StepSeconds(0.7);
}

int StoreFloor::Played(const std::string& clip) {
    int count = 0;
    for (const platform::AudioPlay& play : platform::AudioService::Of(world.world()).plays()) {
        // Only the part after the last slash is compared, so "a/b/pop" counts as "pop". Without a
        // slash, find_last_of gives npos, adding 1 wraps to 0 and the whole name is used.
        if (play.oneShot && play.clip.substr(play.clip.find_last_of('/') + 1) == clip) ++count;
    }
    return count;
}

void StoreFloor::HoldKeys() {
    for (const char* axis : {"Vertical", "Horizontal", "Look X", "Look Y"}) world.input().SetAxis(axis, 1);
    world.StepSeconds(0.5);
    for (const char* axis : {"Vertical", "Horizontal", "Look X", "Look Y"}) world.input().SetAxis(axis, 0);
}

platform::Vector3 StoreFloor::Feet() const { return player->transform().position(); }

// The camera's world rotation holds both the body's yaw and the camera's pitch.
platform::Quaternion StoreFloor::Eyes() const { return player->mainCamera->transform().rotation(); }

} // namespace Velmora::Brimstall::testing
