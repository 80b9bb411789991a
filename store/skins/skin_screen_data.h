#pragma once

#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace Velmora::Brimstall {

// A tab of the order program's skin screens and the screen it opens.
struct SkinScreenData {
    platform::Handle<platform::GameObject> Button;
    platform::Handle<platform::GameObject> Screen;

    template <class T>
    static void Describe(T& type) {
        type.Field("Button", &SkinScreenData::Button).Field("Screen", &SkinScreenData::Screen);
    }
};

} // namespace Velmora::Brimstall
