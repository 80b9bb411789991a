/*
 * Crowds a loaded store with extra shelving units and boxes of one product. CrowdStore looks up
 * the templates and the product before it changes anything, buys the expansions, then places units
 * and boxes at spots worked out from their index alone. StockEmptyShelves is a second step and
 * needs a frame played in between, since the new units get their shelves then.
 */
#include "app/playthrough/crowded_store.h"

#include <iterator>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/data/data_library.h"
#include "platform/money/decimal.h"
#include "store/catalog/product.h"
#include "store/furniture/empty_shelf_stocking.h"
#include "store/furniture/shelving_unit.h"
#include "store/hub/store_manager.h"
#include "store/state/data_manager.h"
#include "store/stock/box.h"

namespace Velmora::Brimstall {

namespace {

constexpr int kCola = 19;

// Three in a row by the entrance, then columns down both wings with a walkway between them.
constexpr float kEntranceSpots[] = {-6.0f, -3.0f, 3.0f};
constexpr float kWingColumns[] = {11.35f, 14.95f, -11.35f, -14.95f};
constexpr int kSpotsPerColumn = 7;
// 3 by the entrance and 4 columns of 7 make 31 spots.
constexpr int kUnitSpots = std::size(kEntranceSpots) + std::size(kWingColumns) * kSpotsPerColumn;

// The index must lie from 0 to kUnitSpots - 1, or the column lookup runs off its array. Index 12
// is the tenth wing spot (inWings 9): column 9 / 7 = 1, so x is 14.95, and row 9 % 7 = 2, so z is
// -7.5 + 5 = -2.5.
platform::Vector3 UnitSpot(int index) {
    constexpr int entrance = std::size(kEntranceSpots);
    if (index < entrance) return {kEntranceSpots[index], 0, -4};
    const int inWings = index - entrance;
    return {kWingColumns[inWings / kSpotsPerColumn], 0, -7.5f + 2.5f * static_cast<float>(inWings % kSpotsPerColumn)};
}

// Two blocks of stock on the open floor either side of the first row's backs, where no shelf
// faces and no aisle runs, filled a layer at a time. Four layers hold 1,000 boxes; stacks much
// taller than that topple as they settle.
struct StockBlock {
    float x, z;  // the first box's centre
    int columns, rows;
};
constexpr StockBlock kStockBlocks[] = {{4.6f, -2.0f, 8, 20}, {-9.4f, -2.0f, 5, 20}};
constexpr float kColumnPitch = 0.64f, kRowPitch = 0.43f, kLayerPitch = 0.32f;

// A layer takes 160 + 100 = 260 boxes. Index 450 is in layer 1 at place 190; the first block's 160
// cells are taken off, and place 30 in the second block is column 0, row 6, which gives (-9.4,
// 0.34, 0.58).
platform::Vector3 BoxSpot(int index) {
    int perLayer = 0;
    for (const StockBlock& block : kStockBlocks) perLayer += block.columns * block.rows;
    const int layer = index / perLayer;
    int inLayer = index % perLayer;
    for (const StockBlock& block : kStockBlocks) {
        const int cells = block.columns * block.rows;
        if (inLayer >= cells) {
            inLayer -= cells;
            continue;
        }
        return {block.x + kColumnPitch * static_cast<float>(inLayer % block.columns),
                0.02f + kLayerPitch * static_cast<float>(layer), block.z + kRowPitch * static_cast<float>(inLayer / block.columns)};
    }
    return {};
}

} // namespace

bool CrowdStore(platform::World& world, int units, int boxes, std::string& error) {
    platform::DataLibrary* library = world.service<platform::DataLibrary>();
    platform::GameObject* unitTemplate = library ? library->Template("Furnitures/ShelvingUnit") : nullptr;
    platform::GameObject* boxTemplate = library ? library->Template("Boxes/Box_Medium") : nullptr;
    Product* cola = DataManager::Instance ? DataManager::Instance->GetProductById(kCola) : nullptr;
    if (!unitTemplate || !boxTemplate || !cola || !StoreManager::Instance) {
        error = "the store, its shelving unit, its medium box or its cola is missing";
        return false;
    }
    // Both wings bought, the money as it was.
    const platform::Decimal money = DataManager::Instance->PlayerMoney();
    DataManager::Instance->SetPlayerMoney(money + platform::Decimal(100000));
    while (DataManager::Instance->Data().ExpansionLevel < static_cast<int>(StoreManager::Instance->Expansions().size())) {
        // A refused purchase may leave the level where it is, and without this break the loop
        // would not end.
        if (!StoreManager::Instance->PurchaseExpansion()) break;
    }
    DataManager::Instance->SetPlayerMoney(money);
    // Units already standing count towards the total: with 4 there and 10 asked for, 6 are made,
    // and asking for 4 or fewer makes none.
    const int shipped = static_cast<int>(world.FindObjectsOfType<ShelvingUnit>().size());
    if (units - shipped > kUnitSpots) {
        error = "only " + std::to_string(shipped + kUnitSpots) + " shelving units fit in the store, not " + std::to_string(units);
        return false;
    }
    for (int i = 0; i < units - shipped; ++i) {
        platform::GameObject* unit = world.Instantiate(*unitTemplate);
        unit->transform().SetPosition(UnitSpot(i));
    }
    for (int i = 0; i < boxes; ++i) {
        platform::GameObject* made = world.Instantiate(*boxTemplate);
        made->setName("Box_Medium");
        made->transform().SetPosition(BoxSpot(i));
        made->GetComponent<Box>()->RestoreProducts(*cola, cola->GetBoxQuantity());
    }
    return true;
}

void StockEmptyShelves(platform::World& world) {
    StockEveryEmptyShelf(world);
    if (StoreManager::Instance) StoreManager::Instance->UpdateNavMeshSurface();
}

} // namespace Velmora::Brimstall
