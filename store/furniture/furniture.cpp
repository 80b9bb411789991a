#include "store/furniture/furniture.h"

#include "platform/core/game_object.h"
#include "platform/core/type_builder.h"
#include "store/state/data_manager.h"

namespace Velmora::Brimstall {

void Furniture::Start() {
    if (DataManager* data = DataManager::Instance.get())
        data->OnSave.Subscribe(*this, [this, data] { HandleOnSave(data->Data()); });
}

void Furniture::HandleOnSave(GameData& data) {
    FurnitureData record;
    record.FurnitureID = furnitureId;
    record.Name = name;
    record.Location = Location(transform().position());
    record.Orientation = Orientation(transform().rotation());
    record.WasMoving = isMoving;
    record.SavedShelves = SavedShelves();
    data.SavedFurnitures.Add(std::move(record));
}

template <class T>
void Furniture::Describe(T& type) {
    type.template Base<::InteractionProperties>()
        .Field("furnitureId", &Furniture::furnitureId)
        .Field("name", &Furniture::name)
        .Field("priceInCents", &Furniture::priceInCents)
        .Field("orderTime", &Furniture::orderTime)
        .Field("section", &Furniture::section)
        .Field("licence_purchased", &Furniture::licence_purchased);
}

BRIM_REGISTER_TYPE(Furniture);

} // namespace Velmora::Brimstall
