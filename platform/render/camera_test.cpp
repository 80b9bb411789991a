/*
 * Checks the camera's conversions against its forward axis, its matrices and each other, then the
 * choice of main camera. CameraTest uses a moved and tilted camera, so a mistake in position or
 * rotation shows up. The main camera tests ask repeatedly while objects change, because the answer
 * is kept between calls and must be dropped at the right moments.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/world.h"
#include "platform/render/camera.h"

namespace platform {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_LT(glm::distance(actual, expected), tolerance) << actual.x << ", " << actual.y << ", " << actual.z;
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 800 x 600 gives an aspect of 4/3, which the expected values below rely on.
        Camera::SetScreenSize({800, 600});
        GameObject* go = world.CreateObject("Camera");
        go->transform().SetPositionAndRotation({1, 2, 3}, EulerRotation({10, 30, 0}));
        camera = go->AddComponent<Camera>();
    }
    // The screen size is shared by all cameras and outlives the fixture, so it goes back to its
    // initial value.
    void TearDown() override { Camera::SetScreenSize({1920, 1080}); }

    World world;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, TheScreenCentreRayLooksAlongTheCameraForward) {
    const Transform& t = camera->transform();
    // The z of 0 has no effect: a ray replaces it with the near plane's depth.
    for (const Ray& ray : {camera->ScreenPointToRay({400, 300, 0}), camera->ViewportPointToRay({0.5f, 0.5f, 0})}) {
        ExpectNear(ray.direction, t.forward());
        ExpectNear(ray.origin, t.position() + t.forward() * camera->nearClipPlane);
    }
}

TEST_F(CameraTest, APointAheadIsAtTheScreenCentreAtItsDepth) {
    const Transform& t = camera->transform();
    const Vector3 ahead = t.position() + t.forward() * 5.0f;
    ExpectNear(camera->WorldToScreenPoint(ahead), {400, 300, 5}, 1e-3f);
    // Half the screen's width at depth 5 spans 5 tan(30) 4/3 units.
    const float halfWidth = 5 * std::tan(glm::radians(30.0f)) * 800 / 600;
    // halfWidth is about 3.85, so a step of 0.1 to the right moves the viewport x from 0.5 to
    // about 0.513.
    ExpectNear(camera->WorldToViewportPoint(ahead + t.right() * 0.1f), {0.5f + 0.5f * 0.1f / halfWidth, 0.5f, 5}, 1e-4f);
}

TEST_F(CameraTest, AgreesWithTheMatricesItIsDrawnWith) {
    const Matrix4 viewProjection = camera->projectionMatrix() * camera->viewMatrix();
    // The last point is a screen corner at depth 0.5, just beyond the near plane at 0.3.
    for (const Vector3& viewport : {Vector3(0.1f, 0.9f, 4), Vector3(0.8f, 0.3f, 12), Vector3(1, 0, 0.5f)}) {
        const Vector3 world = camera->ViewportToWorldPoint(viewport);
        const Vector4 clip = viewProjection * Vector4(world, 1);
        // Dividing by w gives -1 to 1 across the screen; this maps it to the viewport's 0 to 1.
        EXPECT_NEAR((clip.x / clip.w + 1) / 2, viewport.x, 1e-4f);
        EXPECT_NEAR((clip.y / clip.w + 1) / 2, viewport.y, 1e-4f);
        ExpectNear(camera->WorldToViewportPoint(world), viewport, 1e-3f);
        ExpectNear(camera->ScreenToWorldPoint({viewport.x * 800, viewport.y * 600, viewport.z}), world, 1e-3f);

        const Ray ray = camera->ViewportPointToRay(viewport);
        // The distance along the ray to the point nearest the world point; if the ray passes
        // through it, the two coincide.
        const float along = glm::dot(world - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), world, 1e-3f);
    }
}

// The main camera is the first object tagged "MainCamera", in the order made, whose first camera
// is enabled; inactive, untagged and destroyed ones and other worlds' cameras never count.
TEST(MainCameraTest, IsTheFirstTaggedObjectWithItsFirstCameraEnabled) {
    World world;
    EXPECT_EQ(Camera::main(world), nullptr);
    auto tagged = [&](const char* name) {
        GameObject* go = world.CreateObject(name);
        go->setTag("MainCamera");
        return go;
    };
    GameObject* untagged = world.CreateObject("Untagged");
    untagged->AddComponent<Camera>();
    GameObject* firstDisabled = tagged("First camera off");
    firstDisabled->AddComponent<Camera>()->SetEnabled(false);
    // This one is enabled but second on its object, so the object is still passed over.
    firstDisabled->AddComponent<Camera>();
    GameObject* inactive = tagged("Inactive");
    inactive->AddComponent<Camera>();
    inactive->SetActive(false);
    GameObject* second = tagged("Second");
    GameObject* third = tagged("Third");
    // The third object gets its camera before the second does, to show that the order of objects
    // decides, not that of cameras.
    Camera* thirdCamera = third->AddComponent<Camera>();
    Camera* secondCamera = second->AddComponent<Camera>();
    World other;
    GameObject* elsewhere = other.CreateObject("Elsewhere");
    elsewhere->setTag("MainCamera");
    elsewhere->AddComponent<Camera>();

    EXPECT_EQ(Camera::main(world), secondCamera);
    // Made before the second object, it takes over as soon as it is active.
    inactive->SetActive(true);
    EXPECT_EQ(Camera::main(world), inactive->GetComponent<Camera>());
    world.Destroy(inactive);
    world.Step(0.02f);
    EXPECT_EQ(Camera::main(world), secondCamera);
    // The kept camera is no longer enabled, so main has to search again and moves on to the third.
    secondCamera->SetEnabled(false);
    EXPECT_EQ(Camera::main(world), thirdCamera);
    EXPECT_EQ(Camera::main(other), elsewhere->GetComponent<Camera>());
}

// Destroying a disabled first camera makes the next camera on its object the first.
TEST(MainCameraTest, FollowsADisabledFirstCameraBeingDestroyed) {
    World world;
    GameObject* first = world.CreateObject("First");
    first->setTag("MainCamera");
    Camera* off = first->AddComponent<Camera>();
    off->SetEnabled(false);
    Camera* behindIt = first->AddComponent<Camera>();
    GameObject* second = world.CreateObject("Second");
    second->setTag("MainCamera");
    Camera* secondCamera = second->AddComponent<Camera>();

    // This call makes main keep the second camera; without it the later call would search anyway
    // and prove nothing.
    EXPECT_EQ(Camera::main(world), secondCamera);
    // The kept camera itself stays enabled, so only the count of destroyed cameras tells main to
    // look again.
    world.Destroy(off);
    world.Step(0.02f);
    EXPECT_EQ(Camera::main(world), behindIt);
}

} // namespace
} // namespace platform
