#pragma once

#include "platform/core/component.h"

namespace platform {
class Collider;
}

namespace Velmora::Brimstall {

// The trash can's lid: a thrown box landing in its opening is swallowed with whatever it holds.
class TrashCanLid : public platform::Component {
public:
    // Makes the lid's sphere collider the opening's trigger.
    void Awake() override;
    void OnTriggerEnter(platform::Collider& other) override;
};

} // namespace Velmora::Brimstall
