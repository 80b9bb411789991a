#pragma once

#include <vector>

#include "store/furniture/furniture.h"

namespace Velmora::Brimstall {

class Shelf;

// A piece of furniture with shelves that customers shop from. Units standing in the store are
// offered to customers; one being moved is withdrawn.
class ShelvingUnit : public Furniture {
public:
    // In hierarchy order: a shelf's index is its index in the saved record.
    const std::vector<Shelf*>& Shelves() const { return shelves; }
    virtual bool IsOpen() const { return isOpen; }
    // `forced` is part of the callers' contract only; `playSFX` is false for customers.
    virtual void Open(bool forced, bool playSFX);
    virtual void Close(bool forced, bool playSFX);

    // Where shoppers stand to take from the unit.
    platform::Vector3 Front() const;
    // A random shelf with products on it, or none.
    Shelf* GetShelf() const;
    // Refills the shelves of a re-created unit from its saved record. Stock for shelves the unit
    // lacks, and of products the catalogue lacks, is kept, with a warning, and saved again.
    void RestoreProductsOnShelves(const platform::ClrList<ShelfData>& savedShelves);
    std::optional<platform::ClrList<ShelfData>> SavedShelves() const override;

    void Awake() override;
    void Start() override;

    template <class T>
    static void Describe(T& type);

protected:
    virtual void SetIsOpen(bool open) { isOpen = open; }
    void SetMovingState(bool moving) override;
    void Place() override;

private:
    bool isOpen = true;
    std::vector<Shelf*> shelves;
    // Saved entries past the last shelf (the template lost shelves), written back after them.
    std::vector<ShelfData> keptBeyondShelves;
};

} // namespace Velmora::Brimstall
