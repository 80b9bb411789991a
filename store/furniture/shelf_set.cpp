/*
 * Works on the list of shelves a piece passes in and keeps no state of its own. Restore matches
 * saved entries to shelves by index and hands back what has no shelf, so the piece can write it
 * out again; the other functions find the shopper's spot, pick a stocked shelf and switch shelves
 * on or off.
 */
#include "store/furniture/shelf_set.h"

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "store/catalog/product.h"
#include "store/state/data_manager.h"
#include "store/stock/shelf.h"

namespace Velmora::Brimstall::shelf_set {

platform::Vector3 Front(const platform::Transform& piece) { return piece.TransformPoint({0, 0, 1}); }

Shelf* PickStocked(const std::vector<Shelf*>& shelves) {
    // A shelf can name a product and hold no model of it; a shopper would take nothing there.
    std::vector<Shelf*> stocked;
    for (Shelf* shelf : shelves) {
        if (shelf && shelf->Product && shelf->Quantity() > 0) stocked.push_back(shelf);
    }
    if (stocked.empty()) return nullptr;
    return stocked[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(stocked.size())))];
}

std::vector<ShelfData> Restore(const std::vector<Shelf*>& shelves, const platform::ClrList<ShelfData>& saved,
                               const std::string& owner) {
    const DataManager* data = DataManager::Instance.get();
    std::vector<ShelfData> beyond;
    // With 3 shelves and 5 entries, entries 3 and 4 go to `beyond`. If only entry 4 holds stock,
    // the empty entry 3 stays too, so that 4 keeps its index in the next save.
    for (std::size_t i = 0; i < static_cast<std::size_t>(saved.count()); ++i) {
        const ShelfData& entry = saved[i];
        if (i >= shelves.size()) {
            if (!entry.IsEmpty())
                platform::Debug::LogWarning(owner + " has no shelf " + std::to_string(i) +
                                            " for the saved products; they are kept in the save");
            beyond.push_back(entry);
            continue;
        }
        if (entry.IsEmpty()) continue;
        // Without a data manager each stocked entry counts as unknown, and its shelf keeps the
        // stock instead of losing it.
        Product* product = data ? data->GetProductById(entry.ProductID) : nullptr;
        if (!product) {
            platform::Debug::LogWarning("Saved product id " + std::to_string(entry.ProductID) +
                                        " is not in the catalogue; its shelf stays empty and keeps the stock in the save");
            shelves[i]->KeepStock(entry);
            continue;
        }
        shelves[i]->RestoreProducts(*product, entry.Quantity);
    }
    // Only entries past the last shelf that hold stock are worth carrying.
    while (!beyond.empty() && beyond.back().IsEmpty()) beyond.pop_back();
    return beyond;
}

void ToggleInteraction(const std::vector<Shelf*>& shelves, bool enabled) {
    for (Shelf* shelf : shelves) {
        if (shelf) shelf->ToggleInteraction(enabled);
    }
}

} // namespace Velmora::Brimstall::shelf_set
