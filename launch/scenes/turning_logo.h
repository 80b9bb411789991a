#pragma once

#include "platform/core/component.h"

namespace Velmora::Brimstall {

// Turns the launch screen's logo model about its own up axis.
class TurningLogo : public platform::Component {
public:
    float degreesPerSecond = 30;

    void Update() override;

    template <class T>
    static void Describe(T& type);
};

} // namespace Velmora::Brimstall
