#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/type_builder.h"
#include "platform/core/world.h"

namespace platform {

namespace {
Vector2 screen{1920, 1080};

// The main camera as last looked for: asked for many times a frame, it changes only when a
// camera comes or goes or a tag is set. A disabled camera going never moves the kept list, yet
// the camera after it on its object may then be the first, so each destroyed camera counts too.
struct MainCameraFound {
    std::uint64_t cameras = 0;
    unsigned long tags = 0;
    unsigned long destroyed = 0;
    Handle<Camera> camera;
    bool some = false;
};
MainCameraFound lastFound;
unsigned long camerasDestroyed = 0;

Camera* LookForMainCamera(const World& world) {
    for (GameObject* go : world.FindGameObjectsWithTag("MainCamera")) {
        if (auto* camera = go->GetComponent<Camera>(); camera && camera->enabled()) return camera;
    }
    return nullptr;
}
} // namespace

Camera* Camera::main() { return main(World::Current()); }

// The first tagged object in the world's order whose first camera is enabled.
Camera* Camera::main(const World& world) {
    // Versions are unique across worlds, so a camera of another world never matches.
    const std::uint64_t cameras = world.Keep<Camera>().version();
    Camera* kept = lastFound.camera.get();
    const bool stillSo = lastFound.cameras == cameras && lastFound.tags == GameObject::tagStamp() &&
                         lastFound.destroyed == camerasDestroyed && (kept ? kept->isActiveAndEnabled() : !lastFound.some);
    if (stillSo) return kept;
    Camera* found = LookForMainCamera(world);
    lastFound = {cameras, GameObject::tagStamp(), camerasDestroyed, found, found != nullptr};
    return found;
}

void Camera::OnDestroy() { ++camerasDestroyed; }

Vector2 Camera::screenSize() { return screen; }
void Camera::SetScreenSize(Vector2 size) { screen = size; }

float Camera::aspect() const { return screen.y > 0 ? screen.x / screen.y : 1.0f; }

Matrix4 Camera::viewMatrix() const {
    // Our cameras look down +Z; the projection below looks down -Z, so mirror Z.
    return glm::scale(Matrix4(1), Vector3(1, 1, -1)) * transform().worldToLocalMatrix();
}

Matrix4 Camera::projectionMatrix() const {
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

namespace {
Vector3 ToViewport(const Vector3& screenPoint) {
    return {screenPoint.x / std::max(screen.x, 1.0f), screenPoint.y / std::max(screen.y, 1.0f), screenPoint.z};
}

Vector3 ToScreen(const Vector3& viewportPoint) {
    return {viewportPoint.x * screen.x, viewportPoint.y * screen.y, viewportPoint.z};
}
} // namespace

// In the camera's own frame a viewport point (x, y) at depth z lies at
// ((2x - 1) * z * tan(fov / 2) * aspect, (2y - 1) * z * tan(fov / 2), z).
Ray Camera::ViewportPointToRay(const Vector3& viewportPoint) const {
    const Vector3 onNearPlane = ViewportToWorldPoint({viewportPoint.x, viewportPoint.y, nearClipPlane});
    return Ray(onNearPlane, onNearPlane - transform().position());
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const { return ViewportPointToRay(ToViewport(screenPoint)); }

Vector3 Camera::WorldToViewportPoint(const Vector3& worldPoint) const {
    const Transform& t = transform();
    const Vector3 local = glm::inverse(t.rotation()) * (worldPoint - t.position());
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
    // A point in the camera's plane has no place on the screen; keep it finite.
    const float depth = std::abs(local.z) > 1e-6f ? local.z : 1e-6f;
    return {0.5f + 0.5f * local.x / (depth * halfHeight * aspect()), 0.5f + 0.5f * local.y / (depth * halfHeight), local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const { return ToScreen(WorldToViewportPoint(worldPoint)); }

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewportPoint) const {
    const Transform& t = transform();
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
    const float z = viewportPoint.z;
    const Vector3 local((2 * viewportPoint.x - 1) * z * halfHeight * aspect(), (2 * viewportPoint.y - 1) * z * halfHeight, z);
    return t.position() + t.rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const {
    return ViewportToWorldPoint(ToViewport(screenPoint));
}

template <class T>
void Camera::Describe(T& type) {
    type.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor);
}

BRIM_REGISTER_TYPE(Camera);

} // namespace platform
