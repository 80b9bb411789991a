#pragma once

#include "platform/core/component.h"

namespace Velmora::Brimstall {

// Buttons that switch scenes at once, without the loading panel.
class NextScene : public platform::Component {
public:
    // The store scene replaces the open one at the end of the frame.
    void GotoNextScene();
    // The home scene replaces the open one at the end of the frame.
    void GotoHomeScene();

    template <class T>
    static void Describe(T& type);
};

} // namespace Velmora::Brimstall
