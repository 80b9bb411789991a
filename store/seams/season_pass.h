#pragma once

#include "store/seams/seam.h"

namespace Velmora::Brimstall {

// What the store gives the season pass; until a pass registers, nothing takes it.
class ISeasonPass : public Seam<ISeasonPass> {
public:
    virtual ~ISeasonPass() = default;

    // The pass applies its own booster, and ignores the experience while offline or ended.
    virtual void AddXP(int amount) = 0;
};

} // namespace Velmora::Brimstall
