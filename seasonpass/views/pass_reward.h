#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "seasonpass/gems/currency.h"

namespace platform {
class Sprite;
class Text;
template <class E>
struct EnumNames;
} // namespace platform

namespace Orrindale {

// One reward slot of the pass's free or paid track: its picture and amount, and the locked,
// claimable and claimed looks the pass manager switches between.
class PassReward : public platform::Component {
public:
    // Which track the slot is on is given by the manager's array that holds it, not by this.
    enum class PassRewardType { Free = 0, Paid = 1 };

    PassRewardType passRewardType = PassRewardType::Free;
    platform::Handle<platform::GameObject> rewardHolder;
    // What a claim pays (the pass manager pays them).
    std::vector<Currency> passTierRewards;
    // Shown in the popup when the slot is claimed.
    platform::Sprite* Icon = nullptr;
    int itemAmount = 0;
    platform::Handle<platform::Text> textAmount;
    platform::Handle<platform::GameObject> claimButton;
    platform::Handle<platform::GameObject> LockedBackground;
    platform::Handle<platform::GameObject> lockIcon;
    platform::Handle<platform::GameObject> claimedIcon;
    bool claimed = false;
    // A slot with nothing in it hides its picture.
    bool skipReward = false;

    void Start() override;

    void Unlocked();
    // Clears the claim too: a locked slot is never claimed.
    void Locked();
    void Claimed();
    // A hook for a button or an animation to bind to.
    void UnlockEffects() {}

    template <class T>
    static void Describe(T& type);
};

} // namespace Orrindale

template <>
struct platform::EnumNames<Orrindale::PassReward::PassRewardType> {
    static constexpr std::array<std::string_view, 2> names{"Free", "Paid"};
};
