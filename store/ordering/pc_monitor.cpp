/*
 * Builds the order program's screens and keeps them current. Start creates the product, licence,
 * furniture and expansion rows, wires the service, cart and tab buttons, and leaves the whole
 * program hidden until Display turns it on. After that it reacts to two events: a bought licence
 * adds its product rows through UpdateProductListing, and a changed cart redraws the cart lines,
 * total and label through HandleCartChanged. The cart itself lives in the ordering computer, and
 * the cart buttons pass their clicks on to it. Order matters within Start, because the furniture
 * rows read flags that the licence step sets.
 */
#include "store/ordering/pc_monitor.h"

#include <algorithm>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/text/format.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "store/audio/audio_manager.h"
#include "store/catalog/expansion.h"
#include "store/catalog/license.h"
#include "store/catalog/product.h"
#include "store/furniture/furniture.h"
#include "store/hub/store_manager.h"
#include "store/ordering/cart_item.h"
#include "store/ordering/expansion_listing.h"
#include "store/ordering/furniture_listing.h"
#include "store/ordering/license_listing.h"
#include "store/ordering/order_price.h"
#include "store/ordering/product_listing.h"
#include "store/state/data_manager.h"
#include "store/state/game_config.h"

namespace Velmora::Brimstall {

namespace {
void Click() {
    PlaySoundEffect(AudioID::Click);
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Returns null when the prefab or parent is not set, or when the copy has no Row component, so
// callers test the result before using it.
template <class Row>
Row* MakeRow(platform::World& world, const platform::Handle<Row>& prefab, const platform::Handle<platform::GameObject>& parent) {
    if (!prefab || !parent) return nullptr;
    return world.Instantiate(prefab->gameObject(), &parent->transform())->template GetComponent<Row>();
}
} // namespace

void PCMonitor::Display(const std::function<void()>&) {
    gameObject().SetActive(true);
    // Gives the computer this object, so that LeaveCounter can hide it again.
    if (PC* pc = PC::Instance().get()) pc->UIObj = &gameObject();
}

void PCMonitor::Start() {
    StoreManager* store = StoreManager::Instance.get();
    DataManager* data = DataManager::Instance.get();
    if (store) store->OnLicensePurchased.Subscribe(*this, [this](const License& license) { UpdateProductListing(license); });
    if (data) {
        std::vector<Product*> products = data->ProductDB();
        // Sorts a copy, so the rows follow product ID while ProductDB keeps its own order.
        std::ranges::stable_sort(products, {}, &Product::ProductID);
        for (Product* product : products) {
            // Unlicensed products get no row yet; UpdateProductListing adds it when their licence
            // is bought.
            if (product && product->HasLicense()) CreateProductListing(*product);
        }
        for (License* license : data->LicenseDB()) {
            if (!license) continue;
            // Initialize can clear licence_purchased on the pieces of an unowned licence, so the
            // flag of a bought one is set after it.
            if (auto* row = MakeRow(world(), licenseListingPrefab, licenseListingParent)) row->Initialize(*license);
            if (license->CheckPurchased()) {
                for (const auto& piece : license->furniture()) {
                    if (piece) piece->licence_purchased = true;
                }
            }
        }
        // Reads the flags set by the licence loop, so it has to run after it. Pieces without a
        // bought licence get a row too, created inactive.
        for (Furniture* furniture : data->FurnitureDB()) {
            if (!furniture) continue;
            platform::Debug::Log(
                platform::Format("Furniture: {0}, Purchased: {1}", furniture->Name(), TrueFalse(furniture->licence_purchased)));
            CreateFurnitureListing(*furniture, furniture->licence_purchased);
        }
    }
    // Expansion rows take their icon by this running count, so it has to restart at 0 before the
    // first one is made.
    ExpansionListing::Icon_Number = 0;
    if (store) {
        for (const auto& expansion : store->Expansions()) {
            if (!expansion) continue;
            if (auto* row = MakeRow(world(), expansionListingPrefab, expansionListingParent)) row->Initialize(*expansion);
        }
    }
    BuildServices();

    if (clearCartButton) clearCartButton->onClick.AddListener(*this, [] {
        if (PC* pc = PC::Instance().get()) pc->ClearCart();
    });
    if (checkoutButton) checkoutButton->onClick.AddListener(*this, [] {
        if (PC* pc = PC::Instance().get()) pc->Checkout();
    });
    if (PC* pc = PC::Instance().get()) pc->OnCartChanged.Subscribe(*this, [this](const PC::Cart& cart) { HandleCartChanged(cart); });
    else platform::Debug::LogWarning("The order program found no ordering computer");
    if (totalPriceText) totalPriceText->text = "Total: $0.00";

    for (const auto& screen : screens) {
        if (screen) screen->SetActive(false);
    }
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (!tabs[i]) continue;
        // i is captured by value, so each tab keeps its own index; a reference would dangle once
        // the loop ends.
        tabs[i]->onClick.AddListener(*this, [this, i] {
            ToggleActiveScreen(static_cast<int>(i));
            Click();
        });
    }
    // Chooses the first screen before hiding the program, so it is the one shown when Display
    // turns the program on.
    ToggleActiveScreen(0);
    gameObject().SetActive(false);
}

// Compares the image's object with each pair's button: the match turns opaque and shows its
// screen, the others go to half opacity and hide theirs. A null image matches nothing, so it dims
// all buttons and hides all screens.
void PCMonitor::SetButton_Transprancy(platform::Image* image) {
    const platform::GameObject* pressed = image ? &image->gameObject() : nullptr;
    for (const SkinScreenData& pair : SkinsButton) {
        const bool chosen = pair.Button && pair.Button.get() == pressed;
        if (pair.Button) {
            if (auto* tab = pair.Button->GetComponent<platform::Image>()) tab->color.a = chosen ? 1.0f : 0.5f;
        }
        if (pair.Screen) pair.Screen->SetActive(chosen);
    }
}

// Without a config nothing here is filled or wired. The click handlers hand the hire to the store
// manager and do not check cost or level themselves.
void PCMonitor::BuildServices() {
    const GameConfig* config = GameConfig::Instance();
    if (!config) return;
    if (cashierPriceText) cashierPriceText->text = platform::Format("Price: ${0:N2}", platform::Decimal(config->CashierCost()));
    if (cashierLVLText) cashierLVLText->text = platform::Format("{0:N2} LEVEL REQUIRED", platform::Decimal(config->CashierLVL()));
    if (hireCashierButton) hireCashierButton->onClick.AddListener(*this, [] {
        if (StoreManager* store = StoreManager::Instance.get()) store->HireCashier();
    });
    if (cleanerPriceText) cleanerPriceText->text = platform::Format("Price: ${0:N2}", platform::Decimal(config->CleanerCost()));
    if (cleanerLVLText) cleanerLVLText->text = platform::Format("{0:N2} LEVEL REQUIRED", platform::Decimal(config->CleanerLVL()));
    if (hireCleanerButton) hireCleanerButton->onClick.AddListener(*this, [] {
        if (StoreManager* store = StoreManager::Instance.get()) store->HireCleaner();
    });
}

void PCMonitor::CreateProductListing(Product& product) {
    // Makes repeated calls harmless: Start and later licence purchases can both name the same
    // product.
    if (std::ranges::find(listedProducts, &product) != listedProducts.end()) return;
    if (!IsOrderable(product)) {
        platform::Debug::LogWarning(product.Name() + " has no box and is not offered for order");
        return;
    }
    // Noted after the box check, so a refused product is tested again on a later call.
    listedProducts.push_back(&product);
    if (auto* row = MakeRow(world(), productListingPrefab, productListingParent)) row->Initialize(product);
}

void PCMonitor::CreateFurnitureListing(Furniture& furniture, bool shown) {
    if (std::ranges::find(listedFurniture, &furniture) != listedFurniture.end()) return;
    listedFurniture.push_back(&furniture);
    if (auto* row = MakeRow(world(), furnitureListingPrefab, furnitureListingParent)) {
        row->Initialize(furniture);
        row->gameObject().SetActive(shown);
    }
}

void PCMonitor::UpdateProductListing(const License& license) {
    for (Product* product : license.Products()) {
        if (product) CreateProductListing(*product);
    }
    const DataManager* data = DataManager::Instance.get();
    if (!data) return;
    for (const auto& piece : license.furniture()) {
        if (!piece) continue;
        // Furniture is matched by name: the piece's object name must equal the catalogue entry's
        // Name(), and the first match wins.
        Furniture* match = nullptr;
        for (Furniture* furniture : data->FurnitureDB()) {
            if (!furniture) continue;
            platform::Debug::Log(furniture->Name() + " == " + piece->gameObject().name());
            if (furniture->Name() == piece->gameObject().name()) {
                match = furniture;
                break;
            }
        }
        if (match) CreateFurnitureListing(*match, piece->licence_purchased);
        else platform::Debug::LogWarning("No catalogue furniture is named " + piece->gameObject().name());
    }
}

void PCMonitor::ToggleActiveScreen(int activeScreenIndex) {
    // Screens 0 and 1 are shown together with the cart; from index 2 on the cart is hidden.
    if (CartScreen) CartScreen->SetActive(activeScreenIndex < 2);
    for (std::size_t i = 0; i < screens.size(); ++i) {
        if (screens[i]) screens[i]->SetActive(static_cast<int>(i) == activeScreenIndex);
    }
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        // The open screen's tab is locked, so it cannot be pressed again until another screen is
        // chosen.
        if (tabs[i]) tabs[i]->interactable = static_cast<int>(i) != activeScreenIndex;
    }
}

void PCMonitor::HandleCartChanged(const PC::Cart& cart) {
    if (cartItemsParent) {
        // Collects the lines first, so destroying them cannot disturb the loop.
        const std::vector<platform::Transform*> lines = cartItemsParent->transform().children();
        for (platform::Transform* line : lines) world().Destroy(&line->gameObject());
    }
    platform::Decimal total(0);
    int units = 0;
    for (const auto& [purchasable, amount] : cart) {
        // A missing prefab or parent skips the lines, while the total and count are still worked
        // out.
        if (cartItemPrefab && cartItemsParent) {
            platform::GameObject* line = world().Instantiate(cartItemPrefab->gameObject(), &cartItemsParent->transform());
            if (auto* item = line->GetComponent<CartItem>()) item->Initialize(*purchasable, amount);
        }
        // Uses the same unit price as the checkout: a product with 12 pieces at 1.50 costs 9.00 a
        // box, so 2 boxes add 18.00.
        total += OrderPrice(*purchasable) * platform::Decimal(amount);
        units += amount;
    }
    if (totalPriceText) totalPriceText->text = platform::Format("Total: ${0:N2}", total);
    // Counts units, not entries: 2 of one item and 3 of another show 5. An empty cart drops the
    // number.
    if (cartLabel) cartLabel->text = units > 0 ? platform::Format("Cart<color=#FFB414> ({0})", units) : std::string("Cart");
}

template <class T>
void PCMonitor::Describe(T& type) {
    type.Field("screens", &PCMonitor::screens)
        .Field("CartScreen", &PCMonitor::CartScreen)
        .Field("tabs", &PCMonitor::tabs)
        .Field("cartLabel", &PCMonitor::cartLabel)
        .Field("productListingParent", &PCMonitor::productListingParent)
        .Field("productListingPrefab", &PCMonitor::productListingPrefab)
        .Field("furnitureListingParent", &PCMonitor::furnitureListingParent)
        .Field("furnitureListingPrefab", &PCMonitor::furnitureListingPrefab)
        .Field("licenseListingParent", &PCMonitor::licenseListingParent)
        .Field("licenseListingPrefab", &PCMonitor::licenseListingPrefab)
        .Field("expansionListingParent", &PCMonitor::expansionListingParent)
        .Field("expansionListingPrefab", &PCMonitor::expansionListingPrefab)
        .Field("cashierPriceText", &PCMonitor::cashierPriceText)
        .Field("cashierLVLText", &PCMonitor::cashierLVLText)
        .Field("hireCashierButton", &PCMonitor::hireCashierButton)
        .Field("cleanerPriceText", &PCMonitor::cleanerPriceText)
        .Field("cleanerLVLText", &PCMonitor::cleanerLVLText)
        .Field("hireCleanerButton", &PCMonitor::hireCleanerButton)
        .Field("cartItemsParent", &PCMonitor::cartItemsParent)
        .Field("cartItemPrefab", &PCMonitor::cartItemPrefab)
        .Field("totalPriceText", &PCMonitor::totalPriceText)
        .Field("clearCartButton", &PCMonitor::clearCartButton)
        .Field("checkoutButton", &PCMonitor::checkoutButton)
        .Field("SkinsButton", &PCMonitor::SkinsButton)
        .Operation("SetButton_Transprancy", &PCMonitor::SetButton_Transprancy);
}

BRIM_REGISTER_TYPE(PCMonitor);

} // namespace Velmora::Brimstall
