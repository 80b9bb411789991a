#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class GameObject;
}

// What a customer carries once inside: its basket, which may be left unassigned.
class Objs : public platform::Component {
public:
    template <class T>
    static void Describe(T& type);

    platform::Handle<platform::GameObject> Basket;
};
