/*
 * Steps a small world frame by frame and compares the main camera's pose with that of the view
 * that should be live. The fixture gives the camera a brain and adds two inactive views, so its
 * tests start on the player's head and switch views by activating them. The last test builds its
 * own world, to start without a brain.
 */
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/camera_brain.h"
#include "platform/render/virtual_camera.h"

namespace platform {
namespace {

// The player's eye camera, and two views that can take it over: the counter and the monitor.
class VirtualCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        player = world.CreateObject("Player");
        player->transform().SetPosition({0, 0, -4});
        GameObject* eye = world.CreateObject("Eye", &player->transform());
        eye->setTag("MainCamera");
        eye->transform().SetLocalPosition({0, 1.6f, 0});
        camera = eye->AddComponent<Camera>();
        brain = eye->AddComponent<CameraBrain>();
        counter = AddView("Counter view", {5, 2, 5}, 10);
        monitor = AddView("Monitor view", {-3, 1, 2}, 20);
        // Lets one frame pass with no view live before a test switches one on.
        world.Step(0.02f);
    }

    VirtualCamera* AddView(const char* name, const Vector3& at, int priority) {
        GameObject* go = world.CreateObject(name);
        // Switched off before the component is added, so that the view is not enabled, and cannot
        // go live, until a test activates its object.
        go->SetActive(false);
        go->transform().SetPositionAndRotation(at, EulerRotation({20, 90, 0}));
        auto* view = go->AddComponent<VirtualCamera>();
        view->priority = priority;
        return view;
    }
    void ExpectCameraAt(const VirtualCamera& view) {
        EXPECT_LT(glm::distance(camera->transform().position(), view.transform().position()), 1e-4f);
        EXPECT_LT(Angle(camera->transform().rotation(), view.transform().rotation()), 0.01f);
    }

    World world;
    GameObject* player = nullptr;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    VirtualCamera* counter = nullptr;
    VirtualCamera* monitor = nullptr;
};

TEST_F(VirtualCameraTest, TheMainCameraCutsToTheLiveViewAndBack) {
    counter->gameObject().SetActive(true);
    world.Step(0.02f);
    ExpectCameraAt(*counter);
    // Both views are enabled now, and the monitor's 20 beats the counter's 10.
    monitor->gameObject().SetActive(true);
    world.Step(0.02f);
    ExpectCameraAt(*monitor);
    EXPECT_EQ(brain->liveCamera(), monitor);

    // A priority changed while the view is enabled counts at the next step: 30 now beats 20.
    counter->priority = 30;
    world.Step(0.02f);
    ExpectCameraAt(*counter);
    // Disabling the component is enough to drop the view, though its object stays active; the
    // monitor is the only one left.
    counter->SetEnabled(false);
    world.Step(0.02f);
    ExpectCameraAt(*monitor);

    // With none live, the camera is back on the player's head, following the player again.
    monitor->gameObject().SetActive(false);
    world.Step(0.02f);
    EXPECT_EQ(camera->transform().localPosition(), Vector3(0, 1.6f, 0));
    // No step follows the move: the camera's world position comes from its parent's, 1.6 above the
    // player.
    player->transform().SetPosition({1, 0, 0});
    EXPECT_LT(glm::distance(camera->transform().position(), Vector3(1, 1.6f, 0)), 1e-5f);
}

TEST_F(VirtualCameraTest, BlendsEasedOverTheBlendTime) {
    brain->blendTime = 1;
    // Taken before the switch, as the point the blend starts from.
    const Vector3 from = camera->transform().position();
    counter->gameObject().SetActive(true);
    // 25 steps of 0.02 s are half of the 1 s blend, where the easing has covered exactly half the
    // way.
    for (int frame = 0; frame < 25; ++frame) world.Step(0.02f);
    EXPECT_TRUE(brain->isBlending());
    EXPECT_LT(glm::distance(camera->transform().position(), (from + counter->transform().position()) * 0.5f), 1e-3f);
    // 30 steps in all, or 0.6 s; an even pace would have covered 0.6 of the way by now.
    for (int frame = 0; frame < 5; ++frame) world.Step(0.02f);
    // Eased in and out: past the middle it has covered more than the time's share.
    const float covered = glm::distance(camera->transform().position(), from) / glm::distance(counter->transform().position(), from);
    EXPECT_GT(covered, 0.6f);
    // 50 steps in all make up the full second, so the blend must be over.
    for (int frame = 0; frame < 20; ++frame) world.Step(0.02f);
    EXPECT_FALSE(brain->isBlending());
    ExpectCameraAt(*counter);
}

TEST(VirtualCameraBrainTest, AMainCameraWithoutABrainGetsOne) {
    World world;
    GameObject* eye = world.CreateObject("Eye");
    eye->setTag("MainCamera");
    eye->AddComponent<Camera>();
    GameObject* view = world.CreateObject("View");
    view->transform().SetPosition({2, 3, 4});
    // The object is active, so the view is enabled as it is added, and the brain must be there
    // before any step. The main camera has to be created first, since enabling the view is what
    // looks for it.
    view->AddComponent<VirtualCamera>();
    ASSERT_NE(eye->GetComponent<CameraBrain>(), nullptr);
    world.Step(0.02f);
    EXPECT_EQ(eye->transform().position(), Vector3(2, 3, 4));
}

} // namespace
} // namespace platform
