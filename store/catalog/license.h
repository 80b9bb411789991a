#pragma once

#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/data/asset.h"

namespace Velmora::Brimstall {

class Product;
class Furniture;

// An in-game licence: a price and a level for a group of products and furniture.
class License : public platform::Asset {
public:
    const std::string& Name() const { return name; }
    int Price() const { return price; }
    int Level() const { return level; }
    bool IsOwnedByDefault() const { return isOwnedByDefault; }
    Product* temoFernitureIcon() const { return FernitureIcon; }
    const std::vector<Product*>& Products() const { return products; }
    const std::vector<platform::Handle<Velmora::Brimstall::Furniture>>& furniture() const { return Furniture; }
    bool IsPurchased() const { return CheckPurchased(); }
    // Every product already licensed; true for a licence without products.
    bool CheckPurchased() const;

    template <class T>
    static void Describe(T& type);

    std::string name;
    int price = 0;
    int level = 0;
    bool isOwnedByDefault = false;
    Product* FernitureIcon = nullptr;
    std::vector<Product*> products;
    std::vector<platform::Handle<Velmora::Brimstall::Furniture>> Furniture;
};

} // namespace Velmora::Brimstall
