#pragma once

#include "store/missions/mission.h"

namespace Velmora::Brimstall {

class IPurchasable;

// Progress for the scene's missions; nothing while the scene has no mission manager.
void ReportMission(Mission::Goal goal, int amount, int itemId);
// One paid unit of an order: a product's box restocks, a furniture piece furnishes.
void ReportOrderedUnit(const IPurchasable& unit);

} // namespace Velmora::Brimstall
