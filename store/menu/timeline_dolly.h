#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/math.h"

namespace platform {
class TimelinePlayer;
} // namespace platform

namespace Velmora::Brimstall {

// One pose of a dolly shot: where its object stands `time` seconds into the timeline.
struct DollyKey {
    float time = 0;
    platform::Vector3 position{0, 0, 0};
    // Euler angles in degrees.
    platform::Vector3 rotation{0, 0, 0};

    template <class T>
    static void Describe(T& type) {
        type.Field("time", &DollyKey::time).Field("position", &DollyKey::position).Field("rotation", &DollyKey::rotation);
    }
};

// Moves its object (the home scene's camera) through keyed poses by a timeline's clock, easing
// in and out of each key. With the timeline gone or switched off (the intro skipped), it rests
// at the last pose.
class TimelineDolly : public platform::Component {
public:
    platform::Handle<platform::TimelinePlayer> timeline;
    // In time order.
    std::vector<DollyKey> keys;

    void Awake() override;
    void LateUpdate() override;

    // The pose at `seconds` into the shot, in the object's parent's space.
    void PoseAt(double seconds, platform::Vector3& position, platform::Quaternion& rotation) const;

    template <class T>
    static void Describe(T& type);
};

} // namespace Velmora::Brimstall
