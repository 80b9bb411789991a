#pragma once

#include <optional>
#include <string>

#include "platform/money/decimal.h"
#include "platform/serialization/clr_list.h"
#include "store/catalog/section.h"
#include "store/player/interaction_properties.h"
#include "store/state/game_data.h"

namespace Velmora::Brimstall {

// A placeable piece of the store. Every save appends the piece's record to the game data.
class Furniture : public ::InteractionProperties {
public:
    int FurnitureID() const { return furnitureId; }
    const std::string& Name() const { return name; }
    platform::Decimal Price() const { return platform::Decimal(priceInCents) / platform::Decimal(100); }
    int OrderTime() const { return orderTime; }
    Velmora::Brimstall::Section Section() const { return section; }
    bool IsMoving() const { return isMoving; }

    void Start() override;

    // The saved record of what the piece holds; none for a piece that holds nothing.
    virtual std::optional<platform::ClrList<ShelfData>> SavedShelves() const { return std::nullopt; }

    template <class T>
    static void Describe(T& type);

    int furnitureId = 0;
    std::string name;
    int priceInCents = 0;
    int orderTime = 5;
    Velmora::Brimstall::Section section = Velmora::Brimstall::Section::General;
    // Listed for ordering; licence purchases set it on the catalogue's template.
    bool licence_purchased = false;

private:
    void HandleOnSave(GameData& data);

    bool isMoving = false;
};

} // namespace Velmora::Brimstall
