/*
 * Sorts each ordered unit by its concrete type into a restock or a furnish report and hands it to
 * the scene's mission manager, looked up afresh for each report.
 */
#include "store/missions/mission_reports.h"

#include "store/catalog/product.h"
#include "store/furniture/furniture.h"
#include "store/missions/mission_manager.h"

namespace Velmora::Brimstall {

void ReportMission(Mission::Goal goal, int amount, int itemId) {
    if (MissionManager* missions = MissionManager::Instance.get()) missions->UpdateMission(goal, amount, itemId);
}

void ReportOrderedUnit(const IPurchasable& unit) {
    // A unit of neither type is not reported.
    if (const auto* product = dynamic_cast<const Product*>(&unit))
        ReportMission(Mission::Goal::Restock, 1, product->ProductID());
    else if (const auto* furniture = dynamic_cast<const Furniture*>(&unit))
        ReportMission(Mission::Goal::Furnish, 1, furniture->FurnitureID());
}

} // namespace Velmora::Brimstall
