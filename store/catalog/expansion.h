#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/math/bounds.h"

namespace Velmora::Brimstall {

// One enlargement of the store, placed in the store scene; its direct children are the
// content that buying it switches.
class Expansion : public platform::Component {
public:
    const std::string& Name() const { return name; }
    int UnlockPrice() const { return unlockPrice; }
    int RequiredLevel() const { return requiredLevel; }
    int AdditionalCustomers() const { return additionalCustomers; }

    // Flips every direct child's active state when bought; false changes nothing.
    void SetPurchasedState(bool isPurchased);
    // Whether the room this expansion adds holds the world position (faces included).
    bool Covers(const platform::Vector3& position) const;

    template <class T>
    static void Describe(T& type);

    std::string name;
    int unlockPrice = 0;
    int requiredLevel = 0;
    int additionalCustomers = 0;
    // The room it adds to the store, in world space; an expansion without extents adds none.
    platform::Bounds bounds;
};

} // namespace Velmora::Brimstall
