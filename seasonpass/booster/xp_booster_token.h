#pragma once

#include <string>

#include "platform/data/asset.h"
#include "seasonpass/gems/currency.h"

namespace platform {
class Sprite;
} // namespace platform

namespace Orrindale {

// A designer-made boost: its multiplier, its price in the wallet's currency and how long it lasts.
class XPBoosterToken : public platform::Asset {
public:
    std::string tokenName;
    int xpMultiplier = 2;
    Currency tokenCost;
    int boostHours = 1;
    int boostMinutes = 0;
    platform::Sprite* tokenIcon = nullptr;

    template <class T>
    static void Describe(T& type);
};

} // namespace Orrindale
