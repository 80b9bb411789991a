#include "app/playthrough/crowded_store.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/data/data_library.h"
#include "platform/money/decimal.h"
#include "store/catalog/product.h"
#include "store/furniture/shelving_unit.h"
#include "store/hub/store_manager.h"
#include "store/state/data_manager.h"
#include "store/stock/box.h"
#include "store/stock/shelf.h"

namespace Velmora::Brimstall {

namespace {

constexpr int kCola = 19;

// Three in a row by the entrance, then columns down both wings.
platform::Vector3 UnitSpot(int index) {
    constexpr float entrance[] = {-6.0f, -3.0f, 3.0f};
    if (index < 3) return {entrance[index], 0, -4};
    constexpr float columns[] = {11.6f, 14.7f, -11.6f, -14.7f};
    const int inWings = index - 3;
    return {columns[(inWings / 7) % 4], 0, -7.5f + 2.5f * static_cast<float>(inWings % 7)};
}

// A strip along the back wall, a layer at a time.
platform::Vector3 BoxSpot(int index) {
    constexpr int columns = 28, rows = 5;
    const int inLayer = index % (columns * rows), layer = index / (columns * rows);
    return {-8.7f + 0.64f * static_cast<float>(inLayer % columns), 0.02f + 0.32f * static_cast<float>(layer),
            8.0f + 0.43f * static_cast<float>(inLayer / columns)};
}

Product* ProductFor(const ShelvingUnit& unit) {
    for (Product* product : DataManager::Instance->ProductDB()) {
        if (product && product->Section() == unit.Section() && product->Model()) return product;
    }
    return nullptr;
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
        if (!StoreManager::Instance->PurchaseExpansion()) break;
    }
    DataManager::Instance->SetPlayerMoney(money);
    const int shipped = static_cast<int>(world.FindObjectsOfType<ShelvingUnit>().size());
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
    for (ShelvingUnit* unit : world.FindObjectsOfType<ShelvingUnit>()) {
        Product* product = ProductFor(*unit);
        if (!product) continue;
        for (Shelf* shelf : unit->Shelves()) {
            if (shelf->Quantity() > 0) continue;
            shelf->Initialize(*product);
            shelf->RestoreProducts(*product, shelf->Capacity());
        }
    }
    if (StoreManager::Instance) StoreManager::Instance->UpdateNavMeshSurface();
}

} // namespace Velmora::Brimstall
