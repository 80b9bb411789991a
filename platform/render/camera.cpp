#include "platform/render/camera.h"

#include "platform/core/type_builder.h"
#include "platform/core/world.h"

namespace platform {

namespace {
Vector2 screen{1920, 1080};
} // namespace

Camera* Camera::main() { return main(World::Current()); }

Camera* Camera::main(const World& world) {
    for (GameObject* go : world.FindGameObjectsWithTag("MainCamera")) {
        if (auto* camera = go->GetComponent<Camera>(); camera && camera->enabled()) return camera;
    }
    return nullptr;
}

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

template <class T>
void Camera::Describe(T& type) {
    type.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor);
}

BRIM_REGISTER_TYPE(Camera);

} // namespace platform
