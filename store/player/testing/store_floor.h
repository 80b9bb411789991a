#pragma once

#include <string>

#include <gtest/gtest.h>

#include "platform/math/math.h"
#include "platform/testing/headless_world.h"

namespace Velmora::Brimstall {
class Box;
class PlayerController;
class UIManager;
} // namespace Velmora::Brimstall

namespace Velmora::Brimstall::testing {

// The shipped store scene with the tutorial done, and the player moved and aimed by hand.
struct StoreFloor : ::testing::Test {
    StoreFloor();
    ~StoreFloor() override;

    // Puts the player's feet at `feet`, as the tutorial's teleport does.
    void Stand(const platform::Vector3& feet);
    // Turns the body and the camera so that the centre of the screen lies on `point`, then
    // steps one frame.
    void AimAt(const platform::Vector3& point);
    // A box of the product's own kind, filled with `quantity` of it, lying at `at`.
    Box& BoxOf(int productId, int quantity, const platform::Vector3& at);
    // Aims at the box and picks it up, then waits for the lids and the hands.
    void PickUp(Box& box);
    // Effects played so far, by their clip's last name.
    int Played(const std::string& clip);
    // Holds every walking and looking key for half a second.
    void HoldKeys();
    platform::Vector3 Feet() const;
    platform::Quaternion Eyes() const;

    platform::testing::HeadlessWorld world;
    PlayerController* player = nullptr;
    UIManager* hud = nullptr;
};

} // namespace Velmora::Brimstall::testing
