#pragma once

#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/math/math.h"
#include "platform/math/ray.h"

namespace platform {

// A perspective camera. The main camera is the first enabled one tagged "MainCamera".
class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    static Camera* main();
    // The same rule for a given world: the backend draws outside the world's frame.
    static Camera* main(const World& world);

    // Screen size in pixels, as the backend reports it.
    static Vector2 screenSize();
    static void SetScreenSize(Vector2 size);

    float aspect() const;
    Matrix4 viewMatrix() const;
    Matrix4 projectionMatrix() const;

    // Screen points are pixels from the bottom-left corner, viewport points run 0-1 over the
    // screen; z is the depth in world units along the camera's forward. Rays start on the
    // near plane.
    Ray ScreenPointToRay(const Vector3& screenPoint) const;
    Ray ViewportPointToRay(const Vector3& viewportPoint) const;
    Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
    Vector3 WorldToViewportPoint(const Vector3& worldPoint) const;
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewportPoint) const;

    template <class T>
    static void Describe(T& type);

protected:
    void OnDestroy() override;
};

} // namespace platform
