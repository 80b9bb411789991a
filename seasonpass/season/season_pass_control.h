#pragma once

#include "platform/core/component.h"

namespace Orrindale {

// What the season clock asks of the season pass; the pass component implements it.
class SeasonPassControl : public platform::Component {
public:
    // Set by the clock while the device has no network, cleared when it comes back.
    virtual bool SeasonOffline() const = 0;
    virtual void SetSeasonOffline(bool offline) = 0;
    virtual void PassOffline() = 0;
    virtual void PassOnline() = 0;
    // The season is over: the pass takes no more experience, purchases or skips, and reloads.
    virtual void EndPass() = 0;
    // A new season: every tier locked and unclaimed, the paid track unbought.
    virtual void ResetPass() = 0;
};

// What the season clock asks of the XP booster.
class SeasonBoostControl : public platform::Component {
public:
    virtual void EndXpBoost() = 0;
};

} // namespace Orrindale
