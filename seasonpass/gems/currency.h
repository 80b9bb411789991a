#pragma once

#include <string>

#include "platform/core/object.h"

namespace platform {
class GameObject;
class Sprite;
} // namespace platform

namespace Orrindale {

// One named amount: a wallet balance, a price, or a reward entry of the pass, all designer-set.
struct Currency {
    std::string name;
    int amount = 0;
    // Shown in the reward popup.
    platform::Sprite* icon = nullptr;
    // A paid-track reward: the object placed at the store's pass drop point.
    platform::Handle<platform::GameObject> RewardObj;
    // A free-track reward: the catalogue product delivered, when isGameObj.
    std::string ProductName;
    bool isGameObj = false;

    template <class T>
    static void Describe(T& type) {
        type.Field("name", &Currency::name)
            .Field("amount", &Currency::amount)
            .Field("icon", &Currency::icon)
            .Field("RewardObj", &Currency::RewardObj)
            .Field("ProductName", &Currency::ProductName)
            .Field("isGameObj", &Currency::isGameObj);
    }
};

} // namespace Orrindale
