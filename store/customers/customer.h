#pragma once

#include <vector>

#include "platform/core/component.h"

namespace Velmora::Brimstall {

class Product;

// A shopper. For now it holds its basket; walking, choosing and paying come with its own code.
class Customer : public platform::Component {
public:
    // One entry per product taken, in the order taken.
    std::vector<Product*>& Inventory() { return inventory; }
    const std::vector<Product*>& Inventory() const { return inventory; }

    template <class T>
    static void Describe(T& type);

private:
    std::vector<Product*> inventory;
};

} // namespace Velmora::Brimstall
