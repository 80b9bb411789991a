/*
 * Derives a product's prices, its licence state and the number of units its box holds. Money
 * starts as whole cents and is worked out in Decimal, which keeps amounts like 0.35 exact. Sizes
 * come from the model's renderer and pass through Size and FitOnContainer to GetBoxQuantity.
 * Missing parts yield plain values rather than errors: a zero size, a count of 0, or -1 when there
 * is no box.
 */
#include "store/catalog/product.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite.h"
#include "store/state/data_manager.h"
#include "store/stock/box.h"

namespace Velmora::Brimstall {

using platform::Decimal;

// Built on the first call and shared by all products. With scale 2 the number 25 stands for 0.25,
// a margin of 25 percent.
const std::map<Product::Category, Decimal>& Product::profitMargins() const {
    // Scale 2, as the margins are written.
    static const std::map<Category, Decimal> margins{
        {Category::FoodAndBeverages, *Decimal::FromParts(25, 0, 0, 2, false)},
        {Category::PersonalCareAndHygiene, *Decimal::FromParts(30, 0, 0, 2, false)},
        {Category::HouseholdItems, *Decimal::FromParts(35, 0, 0, 2, false)},
        {Category::HealthAndWellness, *Decimal::FromParts(40, 0, 0, 2, false)},
        {Category::ElectronicsAndAccessories, *Decimal::FromParts(45, 0, 0, 2, false)},
        {Category::Miscellaneous, *Decimal::FromParts(50, 0, 0, 2, false)}};
    return margins;
}

Box* Product::Box() const { return box.get(); }

Decimal Product::Price() const { return Decimal(priceInCents) / Decimal(100); }

Decimal Product::CalculateMarketPrice() const {
    const Decimal price = Price();
    const auto margin = profitMargins().find(category);
    // A household item of 200 cents gives 2 + 2 * 0.35 = 2.70. A category without a margin keeps
    // the plain price.
    return margin == profitMargins().end() ? price : price + price * margin->second;
}

bool Product::HasLicense() const {
    const DataManager* data = DataManager::Instance.get();
    // Without a data manager no product counts as licensed.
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

// Counts whole units along each axis separately, without turning the product to fit better. A
// container 1.0 wide and a product 0.3 wide give 3.33, so 3.
std::array<int, 3> Product::FitOnContainer(const platform::Vector3& containerSize) const {
    const platform::Vector3 size = Size();
    std::array<int, 3> fit{};
    for (int axis = 0; axis < 3; ++axis) {
        // A product without a size divides by 0, which gives infinity or NaN; the finite test
        // below turns both into 0.
        const float quotient = std::floor(containerSize[axis] / size[axis]);
        // A quotient past int's range is as unusable as an infinite one; below 0 the
        // container is smaller than the product.
        const bool countable = std::isfinite(quotient) && quotient > 0 && quotient < 2147483648.0f;
        // The cast comes only after the range test, because converting a float outside int's range
        // is undefined.
        fit[static_cast<std::size_t>(axis)] = countable ? static_cast<int>(quotient) : 0;
    }
    return fit;
}

int Product::GetBoxQuantity() const {
    const Velmora::Brimstall::Box* template_ = box.get();
    // Returns -1 for no box, which callers can tell from 0, a box too small for even one unit.
    if (!template_) return -1;
    const auto fit = FitOnContainer(template_->Size());
    // Wraps like the game's other int arithmetic rather than overflowing.
    std::uint32_t units = 1;
    // Fits of 4, 3 and 2 make 24 units; a 0 on any axis makes the whole count 0.
    for (int count : fit) units *= static_cast<std::uint32_t>(count);
    return static_cast<int>(units);
}

template <class T>
void Product::Describe(T& type) {
    // A negative priceInCents in the data is refused with a warning and the default of 0 stays.
    type.Field("productId", &Product::productId)
        .Field("category", &Product::category)
        .Field("name", &Product::name)
        .Field("icon", &Product::icon)
        .Field("priceInCents", &Product::priceInCents, platform::kNotNegative)
        .Field("orderTime", &Product::orderTime)
        .Field("SkipAmount", &Product::SkipAmount)
        .Field("section", &Product::section)
        .Field("model", &Product::model)
        .Field("box", &Product::box);
}

BRIM_REGISTER_TYPE(Product);

} // namespace Velmora::Brimstall
