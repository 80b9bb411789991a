#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/math.h"

namespace platform {
class GameObject;
class Image;
class Text;
} // namespace platform

// The on-screen marker over the place the tutorial asks the player to reach: it follows the
// place, stays on the screen's edges when the place is off screen or behind, and shows the
// distance from this object in whole units.
class DestinationIndicator : public platform::Component {
public:
    platform::Handle<platform::Image> img;
    platform::Handle<platform::GameObject> target;
    platform::Handle<platform::Text> meter;
    platform::Vector3 offset{0, 0, 0};

    void LateUpdate() override;

    template <class T>
    static void Describe(T& type);

private:
    void Place(const platform::Vector3& targetPosition);
};
