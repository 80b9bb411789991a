#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Text;
} // namespace platform

// A label counting the seconds since it started, in whole seconds.
class timer : public platform::Component {
public:
    platform::Handle<platform::Text> tex;
    int i = 0;
    float f = 0;

    void Start() override;
    void Update() override;
    void showTime();

    template <class T>
    static void Describe(T& type);
};
