#include "store/stock/box.h"

#include "platform/core/game_object.h"
#include "platform/core/type_builder.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "store/hub/store_manager.h"
#include "store/catalog/product.h"
#include "store/state/data_manager.h"
#include "store/state/vector3_extensions.h"

namespace Velmora::Brimstall {

platform::Vector3 Box::Size() const { return Vector3Extensions::FloorToTenth(ProductContainer::Size()); }

void Box::Start() {
    if (DataManager* data = DataManager::Instance.get())
        data->OnSave.Subscribe(*this, [this, data] { HandleOnSave(data->Data()); });
    if (StoreManager* store = StoreManager::Instance.get()) store->CurrentBox = this;
}

void Box::toggleInteraction(bool istrue) {
    if (auto* body = GetComponent<platform::Rigidbody>()) body->SetIsKinematic(!istrue);
    if (auto* collider = GetComponent<platform::BoxCollider>()) collider->SetEnabled(istrue);
    SetEnabled(istrue);
}

void Box::SetLidsOpen() {
    const auto turn = [](const platform::Handle<platform::GameObject>& lid, float degrees, const platform::Vector3& axis) {
        if (lid) lid->transform().SetLocalRotation(platform::AngleAxis(degrees, axis));
    };
    turn(lidFront, 160, platform::kRight);
    turn(lidBack, -160, platform::kRight);
    turn(lidLeft, -160, platform::kForward);
    turn(lidRight, 160, platform::kForward);
    isOpen = true;
}

void Box::HandleOnSave(GameData& data) {
    BoxData record;
    record.Name = gameObject().name();
    record.Location = Location(transform().position());
    record.Orientation = Orientation(transform().rotation());
    record.ProductID = Product ? Product->ProductID() : 0;
    record.Quantity = Quantity();
    record.IsOpen = isOpen;
    data.SavedBoxes.Add(std::move(record));
}

template <class T>
void Box::Describe(T& type) {
    type.template Base<::InteractionProperties>()
        .Field("lidFront", &Box::lidFront)
        .Field("lidBack", &Box::lidBack)
        .Field("lidLeft", &Box::lidLeft)
        .Field("lidRight", &Box::lidRight);
}

BRIM_REGISTER_TYPE(Box);

} // namespace Velmora::Brimstall
