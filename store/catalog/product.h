#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/object.h"
#include "platform/data/asset.h"
#include "platform/math/math.h"
#include "platform/money/decimal.h"
#include "store/catalog/purchasable.h"
#include "store/catalog/section.h"

namespace platform {
class GameObject;
}

namespace Velmora::Brimstall {

class Box;

// One sellable product of the catalogue: its cost, category and market price, the fixture it
// goes on, the model of one unit and the box it is delivered in.
class Product : public platform::Asset, public IPurchasable {
public:
    enum class Category {
        FoodAndBeverages = 0,
        PersonalCareAndHygiene = 1,
        HouseholdItems = 2,
        HealthAndWellness = 3,
        ElectronicsAndAccessories = 4,
        Miscellaneous = 5,
    };

    int ProductID() const { return productId; }
    Category ProductCategory() const { return category; }
    const std::string& Name() const override { return name; }
    // The cost of one unit: cents / 100, exact.
    platform::Decimal Price() const override;
    int OrderTime() const override { return orderTime; }
    int SkipValue() const override { return SkipAmount; }
    Velmora::Brimstall::Section Section() const override { return section; }
    platform::Decimal MarketPrice() const { return CalculateMarketPrice(); }
    platform::Decimal CalculateMarketPrice() const;
    bool HasLicense() const;
    platform::GameObject* Model() const { return model.get(); }
    Velmora::Brimstall::Box* Box() const;
    // The world size of the model's drawn box; zero (with a warning) without one.
    platform::Vector3 Size() const;
    // How many units fit along each axis of a container, in single precision.
    std::array<int, 3> FitOnContainer(const platform::Vector3& containerSize) const;
    // Units per delivery box, or -1 without a box template.
    int GetBoxQuantity() const;

    static platform::Decimal Margin(Category category);

    template <class T>
    static void Describe(T& type);

    int productId = 0;
    Category category = Category::FoodAndBeverages;
    std::string name;
    std::int64_t priceInCents = 0;
    int orderTime = 10;
    int SkipAmount = 5;
    Velmora::Brimstall::Section section = Velmora::Brimstall::Section::General;
    platform::Handle<platform::GameObject> model;
    platform::Handle<Velmora::Brimstall::Box> box;
};

} // namespace Velmora::Brimstall

template <>
struct platform::EnumNames<Velmora::Brimstall::Product::Category> {
    static constexpr std::array<std::string_view, 6> names{"FoodAndBeverages",          "PersonalCareAndHygiene",
                                                           "HouseholdItems",            "HealthAndWellness",
                                                           "ElectronicsAndAccessories", "Miscellaneous"};
};
