#pragma once

#include <array>
#include <string_view>

#include "platform/core/field_codec.h"
#include "platform/data/asset.h"

namespace Velmora::Brimstall {

// One mission of the chain: a single goal, the item it is about and how much of it is needed.
class Mission : public platform::Asset {
public:
    enum class Goal { Checkout = 0, Revenue = 1, Sell = 2, Restock = 3, Furnish = 4 };

    // Unique; the chain runs in ascending id order and a new game starts at 1.
    int missionId = 0;
    Goal goalType = Goal::Checkout;
    // The product for Sell and Restock, the furniture for Furnish.
    int targetId = 0;
    // Cents for Revenue, units otherwise.
    int goalAmount = 0;
    // Not read: every collected reward is the same.
    int reward = 0;

    template <class T>
    static void Describe(T& type);
};

} // namespace Velmora::Brimstall

template <>
struct platform::EnumNames<Velmora::Brimstall::Mission::Goal> {
    static constexpr std::array<std::string_view, 5> names{"Checkout", "Revenue", "Sell", "Restock", "Furnish"};
};
