#pragma once

#include "platform/core/component.h"

namespace Velmora::Brimstall {

// Stands at the store's entrance: a player who has got below `lowestHeight` (fallen off the
// world somewhere past its edges) is put back here, facing as this object faces, at rest.
class FallGuard : public platform::Component {
public:
    // Designer-set; the ground is at 0.
    float lowestHeight = -3;

    void LateUpdate() override;

    template <class T>
    static void Describe(T& type);
};

} // namespace Velmora::Brimstall
