/*
 * Keeps the enabled virtual cameras of each world in a service of that world, and scans them for
 * the live one on each call. Nothing is cached, so a changed priority counts from the next call.
 */
#include "platform/render/virtual_camera.h"

#include <algorithm>
#include <vector>

#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/camera_brain.h"

namespace platform {

namespace {
// The enabled virtual cameras of one world.
struct VirtualCameras {
    std::vector<VirtualCamera*> enabled;
    // Only counts up, so a camera enabled again comes after its equals.
    long enables = 0;
};

VirtualCameras& CamerasOf(World& world) {
    if (VirtualCameras* cameras = world.service<VirtualCameras>()) return *cameras;
    return world.AddService(std::make_shared<VirtualCameras>());
}
} // namespace

VirtualCamera* VirtualCamera::Live(World& world) {
    VirtualCamera* live = nullptr;
    for (VirtualCamera* camera : CamerasOf(world).enabled) {
        // With priorities 10, 20 and 20 enabled in that order, the third wins; with none enabled
        // the result is null.
        if (!live || camera->priority > live->priority ||
            (camera->priority == live->priority && camera->enabledOrder_ > live->enabledOrder_)) {
            live = camera;
        }
    }
    return live;
}

void VirtualCamera::OnEnable() {
    VirtualCameras& cameras = CamerasOf(world());
    enabledOrder_ = ++cameras.enables;
    cameras.enabled.push_back(this);
    // Looked up only at this moment, so the main camera must already exist to be given a brain
    // here.
    if (Camera* main = Camera::main(world()); main && !main->GetComponent<CameraBrain>()) {
        main->gameObject().AddComponent<CameraBrain>();
    }
}

void VirtualCamera::OnDisable() { std::erase(CamerasOf(world()).enabled, this); }

template <class T>
void VirtualCamera::Describe(T& type) {
    type.Field("priority", &VirtualCamera::priority);
}

BRIM_REGISTER_TYPE(VirtualCamera);

} // namespace platform
