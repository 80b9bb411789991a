/*
 * Builds a frustum from a real camera's matrices and checks boxes inside, outside and across its
 * bounds.
 */
#include "platform/render/view_frustum.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/render/camera.h"

namespace platform {
namespace {

// A camera at the origin looking along +Z (60 degrees up and down, near 0.3, far 100 by default).
TEST(ViewFrustum, KeepsWhatTheCameraCanSeeAndDropsWhatLiesWhollyOutside) {
    // At 4:3, the view at depth 5 reaches 5 * tan(30°) = 2.89 up and down and 3.85 to each side.
    Camera::SetScreenSize({800, 600});
    World world;
    Camera& camera = *world.CreateObject("Camera")->AddComponent<Camera>();
    const ViewFrustum frustum(camera.projectionMatrix() * camera.viewMatrix());
    const Vector3 forward = camera.transform().forward();
    const Vector3 right = camera.transform().right();
    const float far = camera.farClipPlane;
    struct Case {
        const char* what;
        Vector3 center, extents;
        bool seen;
    };
    // The straddling box spans 3 to 9 sideways, so it starts within the 3.85. The flat boxes have
    // no height and span depths 0 to 10, where the view reaches down to 5.77 at most: one at -1
    // shows, one at -50 cannot.
    const Case cases[] = {
        {"ahead", forward * 5.0f, Vector3(0.5f), true},
        {"behind", -forward * 5.0f, Vector3(0.5f), false},
        {"around the eye", Vector3(0), Vector3(1), true},
        {"far to the side", forward * 5.0f + right * 50.0f, Vector3(0.5f), false},
        {"straddling the side edge", forward * 5.0f + right * 6.0f, Vector3(3.0f), true},
        {"beyond the far plane", forward * (far + 10.0f), Vector3(1), false},
        {"across the far plane", forward * far, Vector3(1), true},
        {"a flat plane under the view", forward * 5.0f + Vector3(0, -1, 0), Vector3(5, 0, 5), true},
        {"a flat plane far below", forward * 5.0f + Vector3(0, -50, 0), Vector3(5, 0, 5), false},
    };
    for (const Case& c : cases) EXPECT_EQ(frustum.Overlaps({c.center, c.extents}), c.seen) << c.what;
    // The screen size is static and outlasts this test, so later ones need it set again.
    Camera::SetScreenSize({1920, 1080});
}

} // namespace
} // namespace platform
