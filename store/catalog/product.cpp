#include "store/catalog/product.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/render/mesh_renderer.h"
#include "store/state/data_manager.h"
#include "store/stock/box.h"

namespace Velmora::Brimstall {

using platform::Decimal;

Decimal Product::Margin(Category category) {
    // Scale 2, as the catalogue's margin table is written.
    static const std::array<Decimal, 6> margins{
        *Decimal::FromParts(25, 0, 0, 2, false), *Decimal::FromParts(30, 0, 0, 2, false),
        *Decimal::FromParts(35, 0, 0, 2, false), *Decimal::FromParts(40, 0, 0, 2, false),
        *Decimal::FromParts(45, 0, 0, 2, false), *Decimal::FromParts(50, 0, 0, 2, false)};
    const auto index = static_cast<std::size_t>(category);
    return index < margins.size() ? margins[index] : Decimal();
}

Box* Product::Box() const { return box.get(); }

Decimal Product::Price() const { return Decimal(priceInCents) / Decimal(100); }

Decimal Product::CalculateMarketPrice() const {
    const Decimal price = Price();
    return price + price * Margin(category);
}

bool Product::HasLicense() const {
    const DataManager* data = DataManager::Instance.get();
    return data && data->Data().LicensedProducts.Contains(productId);
}

platform::Vector3 Product::Size() const {
    platform::GameObject* m = model.get();
    if (!m) {
        platform::Debug::LogWarning("Model is not assigned for product " + name);
        return {0, 0, 0};
    }
    const auto* renderer = m->GetComponent<platform::MeshRenderer>();
    if (!renderer) {
        platform::Debug::LogWarning("MeshRenderer is missing on the model for product " + name);
        return {0, 0, 0};
    }
    return renderer->bounds().size();
}

std::array<int, 3> Product::FitOnContainer(const platform::Vector3& containerSize) const {
    const platform::Vector3 size = Size();
    std::array<int, 3> fit{};
    for (int axis = 0; axis < 3; ++axis) {
        const float quotient = containerSize[axis] / size[axis];
        fit[static_cast<std::size_t>(axis)] = std::isfinite(quotient) ? static_cast<int>(std::floor(quotient)) : 0;
    }
    return fit;
}

int Product::GetBoxQuantity() const {
    const Velmora::Brimstall::Box* template_ = box.get();
    if (!template_) return -1;
    const auto fit = FitOnContainer(template_->Size());
    return fit[0] * fit[1] * fit[2];
}

template <class T>
void Product::Describe(T& type) {
    type.Field("productId", &Product::productId)
        .Field("category", &Product::category)
        .Field("name", &Product::name)
        .Field("priceInCents", &Product::priceInCents)
        .Field("orderTime", &Product::orderTime)
        .Field("SkipAmount", &Product::SkipAmount)
        .Field("section", &Product::section)
        .Field("model", &Product::model)
        .Field("box", &Product::box);
}

BRIM_REGISTER_TYPE(Product);

} // namespace Velmora::Brimstall
