#pragma once

#include <vector>

#include "store/furniture/furniture.h"

namespace Velmora::Brimstall {

class Shelf;

// A piece of furniture with shelves that customers shop from.
class ShelvingUnit : public Furniture {
public:
    // In hierarchy order: a shelf's index is its index in the saved record.
    const std::vector<Shelf*>& Shelves() const { return shelves; }
    bool IsOpen() const { return isOpen; }

    void Awake() override;

    // Refills the shelves of a re-created unit from its saved record. Entries for shelves the
    // unit lacks, and products the catalogue lacks, are skipped with a warning.
    void RestoreProductsOnShelves(const platform::ClrList<ShelfData>& savedShelves);
    std::optional<platform::ClrList<ShelfData>> SavedShelves() const override;

    template <class T>
    static void Describe(T& type);

protected:
    bool isOpen = true;

private:
    std::vector<Shelf*> shelves;
};

} // namespace Velmora::Brimstall
