#pragma once

#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "store/ordering/pc.h"
#include "store/skins/skin_screen_data.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
} // namespace platform

namespace Velmora::Brimstall {

class CartItem;
class Expansion;
class ExpansionListing;
class Furniture;
class FurnitureListing;
class License;
class LicenseListing;
class Product;
class ProductListing;

// The order program on the computer's monitor: tabbed screens of products, furniture,
// licences, expansions and staff services, and the cart beside the first two, redrawn
// whenever the computer's cart changes.
class PCMonitor : public platform::Component {
public:
    // Shows the program; closing goes through the computer's leave button, so the action is
    // not kept.
    void Display(const std::function<void()>& closeAction);

    // The skin tabs: the pressed tab's image fully opaque and its screen shown, the others
    // half see-through and hidden.
    void SetButton_Transprancy(platform::Image* image);

    void Start() override;

    template <class T>
    static void Describe(T& type);

    std::vector<platform::Handle<platform::GameObject>> screens;
    platform::Handle<platform::GameObject> CartScreen;
    std::vector<platform::Handle<platform::Button>> tabs;
    platform::Handle<platform::Text> cartLabel;
    platform::Handle<platform::GameObject> productListingParent;
    platform::Handle<ProductListing> productListingPrefab;
    platform::Handle<platform::GameObject> furnitureListingParent;
    platform::Handle<FurnitureListing> furnitureListingPrefab;
    platform::Handle<platform::GameObject> licenseListingParent;
    platform::Handle<LicenseListing> licenseListingPrefab;
    platform::Handle<platform::GameObject> expansionListingParent;
    platform::Handle<ExpansionListing> expansionListingPrefab;
    platform::Handle<platform::Text> cashierPriceText;
    platform::Handle<platform::Text> cashierLVLText;
    platform::Handle<platform::Button> hireCashierButton;
    platform::Handle<platform::Text> cleanerPriceText;
    platform::Handle<platform::Text> cleanerLVLText;
    platform::Handle<platform::Button> hireCleanerButton;
    platform::Handle<platform::GameObject> cartItemsParent;
    platform::Handle<CartItem> cartItemPrefab;
    platform::Handle<platform::Text> totalPriceText;
    platform::Handle<platform::Button> clearCartButton;
    platform::Handle<platform::Button> checkoutButton;
    std::vector<SkinScreenData> SkinsButton;

private:
    void ToggleActiveScreen(int activeScreenIndex);
    void HandleCartChanged(const PC::Cart& cart);
    void CreateProductListing(Product& product);
    void CreateFurnitureListing(Furniture& furniture, bool shown);
    void UpdateProductListing(const License& license);
    void BuildServices();

    // What already has a row, so that a licence sharing goods with another adds no second one.
    std::vector<const Product*> listedProducts;
    std::vector<const Furniture*> listedFurniture;
};

} // namespace Velmora::Brimstall
