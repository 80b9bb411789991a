#pragma once

#include <vector>

#include "store/furniture/furniture.h"

namespace Velmora::Brimstall {

class Shelf;

// Furniture that is never offered to customers. It may carry shelves, which no unit owns and
// which are not saved.
class Decoration : public Furniture {
public:
    const std::vector<Shelf*>& Shelves() const { return shelves; }
    virtual bool IsOpen() const { return isOpen; }
    virtual void Open(bool forced, bool playSFX);
    virtual void Close(bool forced, bool playSFX);

    platform::Vector3 Front() const;
    Shelf* GetShelf() const;
    void RestoreProductsOnShelves(const platform::ClrList<ShelfData>& savedShelves);

    void Awake() override;

    template <class T>
    static void Describe(T& type);

protected:
    virtual void SetIsOpen(bool open) { isOpen = open; }
    void SetMovingState(bool moving) override;

private:
    bool isOpen = true;
    std::vector<Shelf*> shelves;
};

} // namespace Velmora::Brimstall
