/*
 * Holds the store together: it opens the store once the saved data is loaded, keeps the list of
 * shelving units customers can be sent to, sells licenses and expansions, hires staff and frees
 * boxes for the tutorial. One number in the saved data, the expansion level, decides which
 * expansions are owned, and through them the store's area and its customer cap. Purchases follow
 * one pattern: check that the deal is possible, take the money, change the store, then play the
 * sound. Managers are looked up at each use and may be absent, in which case most calls do
 * nothing.
 */
#include "store/hub/store_manager.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/render/sprite.h"
#include "platform/services/application.h"
#include "platform/services/preferences.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "store/audio/audio_manager.h"
#include "store/catalog/expansion.h"
#include "store/catalog/license.h"
#include "store/catalog/product.h"
#include "store/checkout/checkout_counter.h"
#include "store/customers/customer.h"
#include "store/day/time_manager.h"
#include "store/furniture/furniture.h"
#include "store/furniture/shelving_unit.h"
#include "store/hub/held_box.h"
#include "store/hud/message_line.h"
#include "store/hud/ui_manager.h"
#include "store/ordering/pc.h"
#include "store/state/data_manager.h"
#include "store/state/game_config.h"
#include "store/stock/box.h"

namespace Velmora::Brimstall {

namespace {
// Kept in the preferences and not in the game data. OpeningSequence looks for this exact spelling,
// so changing it would lose a manager hired earlier.
constexpr const char* kMannagerKey = "MannagerPurchased";
constexpr const char* kNotEnoughMoney = "You don't have enough money!";

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Compares addresses, so two expansions with equal contents stay distinct, and empty slots never
// match. Gives -1 for one that is not in the list.
int IndexOf(const std::vector<platform::Handle<Expansion>>& list, const Expansion& expansion) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == &expansion) return static_cast<int>(i);
    }
    return -1;
}
} // namespace

void StoreManager::Awake() {
    Instance = this;
    navMeshSurface = GetComponent<platform::NavMeshSurface>();
    platform::Application::SetVSyncCount(0);
    platform::Application::SetTargetFrameRate(60);
    // Without a config both values stay as they were declared.
    if (const GameConfig* config = GameConfig::Instance()) {
        backgroundMusic = config->BackgroundMusic();
        openTime = config->OpenTime();
    }
}

// The opening has to wait for the saved data, so it runs as a coroutine and does not hold up the
// frame.
void StoreManager::Start() { StartCoroutine(OpeningSequence()); }

platform::Routine StoreManager::OpeningSequence() {
    isOpen = true;
    // Everything below reads the saved data, so nothing may run before it is loaded. The pointer
    // taken next is also captured by the save handler.
    co_await platform::WaitUntil{[] { return DataManager::Instance && DataManager::Instance->IsLoaded(); }};
    DataManager* data = DataManager::Instance.get();
    data->OnSave.Subscribe(*this, [this, data] { HandleOnSave(data->Data()); });
    // The level is the number of expansions owned, counted from the front of the list: at level 2
    // the entries 0 and 1 are switched to purchased and entry 2 is not.
    const int level = data->Data().ExpansionLevel;
    for (std::size_t i = 0; i < expansions.size(); ++i) {
        if (expansions[i]) expansions[i]->SetPurchasedState(static_cast<int>(i) < level);
    }
    // The walkable area is built after the expansions have been switched and the frame has ended,
    // so that it reflects the wings owned.
    co_await platform::WaitForEndOfFrame{};
    UpdateNavMeshSurface();
    const TimeManager* clock = TimeManager::Instance.get();
    // A save resumed outside opening hours starts neither customers nor music here.
    if (clock && openTime.IsWithinRange(clock->TotalMinutes())) {
        StartSpawning();
        if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayBGM(backgroundMusic, true, true);
    }
    co_await platform::WaitForSeconds{0.25f};
    // Passing false brings back a manager already paid for without charging again.
    if (platform::Preferences::HasKey(kMannagerKey)) ActivateMannager(false);
}

// Adds up the player's own prices for the products customers are carrying at the moment of saving.
// The total is built from nothing each time and assigned, so repeated saves do not pile up.
void StoreManager::HandleOnSave(GameData& data) const {
    const DataManager* manager = DataManager::Instance.get();
    platform::Decimal unpaid;
    for (const auto& customer : customers) {
        if (!customer || !manager) continue;
        for (const Product* product : customer->Inventory()) {
            if (product) unpaid += manager->GetCustomProductPrice(*product);
        }
    }
    data.UnpaidProductsValue = unpaid;
}

platform::Transform* StoreManager::DeliveryPoint() const { return deliveryPoint ? &deliveryPoint->transform() : nullptr; }

platform::Transform* StoreManager::BettelPassPoint() const {
    return BattelPassDeliveryPoint ? &BattelPassDeliveryPoint->transform() : nullptr;
}

// Builds the walkable area within the call, so code after it can rely on the result; the
// background variant below is for callers who need not wait.
void StoreManager::UpdateNavMeshSurface() {
    if (navMeshSurface) navMeshSurface->BuildNavMesh();
}

void StoreManager::UpdateNavMeshSurfaceInBackground() {
    if (navMeshSurface) navMeshSurface->BuildNavMeshInBackground();
}

// Registering twice has no effect. A duplicate would double the unit's chance of being picked in
// GetShelvingUnit and be counted twice in TotalSheilfNumbers.
void StoreManager::RegisterShelvingUnit(ShelvingUnit& unit) {
    const bool known = std::any_of(shelvingUnits.begin(), shelvingUnits.end(), [&](const auto& u) { return u.get() == &unit; });
    if (!known) shelvingUnits.emplace_back(&unit);
}

void StoreManager::UnregisterShelvingUnit(ShelvingUnit& unit) {
    std::erase_if(shelvingUnits, [&](const auto& u) { return u.get() == &unit; });
}

// Brings the list into line with where the unit stands now. Positions are not tracked here, so it
// has to be called again after a unit is moved.
void StoreManager::ValidateShelvingUnit(ShelvingUnit& unit) {
    if (IsWithinStore(unit.transform().position())) RegisterShelvingUnit(unit);
    else UnregisterShelvingUnit(unit);
}

ShelvingUnit* StoreManager::GetShelvingUnit() {
    // A unit destroyed without unregistering must not be handed out.
    std::erase_if(shelvingUnits, [](const auto& u) { return !u; });
    // Also keeps the random pick below from being asked for an index into an empty list.
    if (shelvingUnits.empty()) return nullptr;
    // Relies on Range leaving out its upper end: with three units it gives 0, 1 or 2.
    return shelvingUnits[world().random().Range(0, static_cast<int>(shelvingUnits.size()))].get();
}

// Cannot drop dead handles as GetShelvingUnit does, being const, so it skips them while counting.
int StoreManager::TotalSheilfNumbers() const {
    return static_cast<int>(std::count_if(shelvingUnits.begin(), shelvingUnits.end(), [](const auto& u) { return bool(u); }));
}

// The area of an expansion counts as inside only once it is bought, so a unit placed there earlier
// is not registered.
bool StoreManager::IsWithinStore(const platform::Vector3& position) const {
    if (storeBounds.Contains(position)) return true;
    return std::any_of(expansions.begin(), expansions.end(), [&](const auto& expansion) {
        return expansion && expansion->Covers(position) && IsExpansionPurchased(*expansion);
    });
}

// Worked out anew at each call, so a purchase raises the cap at once: a base of 5 with wings
// adding 2 and 3 gives 5, 7, then 10. A negative addition counts as 0 and cannot shrink the store.
int StoreManager::maxCustomers() const {
    const GameConfig* config = GameConfig::Instance();
    int cap = config ? config->BaseMaxCustomers() : 0;
    for (const auto& expansion : expansions) {
        if (expansion && IsExpansionPurchased(*expansion)) cap += std::max(expansion->AdditionalCustomers(), 0);
    }
    return cap;
}

void StoreManager::Say(const std::string& text, const platform::Color& color) const { ShowOnMessageLine(text, color); }

bool StoreManager::PurchaseLicense(const License& license) {
    DataManager* data = DataManager::Instance.get();
    if (!data) return false;
    const platform::Decimal price(license.Price());
    // Nothing has changed yet, so a refusal leaves no trace. Having exactly the price is enough.
    if (data->PlayerMoney() < price) {
        Say(kNotEnoughMoney, platform::Color::Red());
        return false;
    }
    for (const Product* product : license.Products()) {
        if (product) data->Data().LicensedProducts.Add(product->ProductID());
    }
    data->Spend(price);
    for (const auto& furniture : license.furniture()) {
        if (furniture) furniture->licence_purchased = true;
    }
    // Raised after products, money and furniture are up to date, so listeners see the finished
    // purchase.
    OnLicensePurchased.Raise(license);
    PlaySoundEffect(AudioID::Kaching);
    return true;
}

// Expansions are bought in list order, so an index below the level means owned. At level 1, entry
// 0 is owned and entry 1 is the one IsCurrentExpansion reports as next.
bool StoreManager::IsExpansionPurchased(const Expansion& expansion) const {
    const DataManager* data = DataManager::Instance.get();
    return data && IndexOf(expansions, expansion) < data->Data().ExpansionLevel;
}

bool StoreManager::IsCurrentExpansion(const Expansion& expansion) const {
    const DataManager* data = DataManager::Instance.get();
    return data && IndexOf(expansions, expansion) == data->Data().ExpansionLevel;
}

bool StoreManager::PurchaseExpansion() {
    DataManager* data = DataManager::Instance.get();
    if (!data) return false;
    const int level = data->Data().ExpansionLevel;
    // The range has to be tested before the list is indexed. With two expansions, level 2 stops
    // here, as there is no entry 2.
    if (level < 0 || level >= static_cast<int>(expansions.size()) || !expansions[level]) {
        platform::Debug::LogWarning("Every expansion of the store is already bought");
        return false;
    }
    Expansion& next = *expansions[level];
    const platform::Decimal price(next.UnlockPrice());
    if (data->PlayerMoney() < price) {
        Say(kNotEnoughMoney, platform::Color::Red());
        return false;
    }
    // The wing is switched on before the walkable area is rebuilt further down; the other way
    // round the rebuild would still see the old store.
    next.SetPurchasedState(true);
    // From here on IsExpansionPurchased holds for this wing, so its area and its extra customers
    // count.
    data->Data().ExpansionLevel = level + 1;
    data->Spend(price);
    UpdateNavMeshSurface();
    // Passes the new level, so buying the first expansion raises 1.
    OnExpansionPurchased.Raise(data->Data().ExpansionLevel);
    PlaySoundEffect(AudioID::Kaching);
    PlaySoundEffect(AudioID::Construction);
    return true;
}

void StoreManager::HireCashier() {
    DataManager* data = DataManager::Instance.get();
    const GameConfig* config = GameConfig::Instance();
    if (!data || !config) return;
    if (!checkoutCounter) {
        platform::Debug::LogWarning("No checkout counter to hire a cashier for");
        return;
    }
    // Checked before any money moves, so a second hire costs nothing.
    if (checkoutCounter->HasCashier()) {
        Say("A cashier is already hired.", platform::Color::White());
        return;
    }
    const platform::Decimal cost(config->CashierCost());
    const int level = data->Data().CurrentLevel;
    // Both log lines print True when the requirement is not met: "PriceTrue" means too little
    // money, "LvlTrue" too low a level.
    platform::Debug::Log(std::string("Price") + TrueFalse(data->PlayerMoney() < cost));
    platform::Debug::Log(std::string("Lvl") + TrueFalse(level < config->CashierLVL()));
    // The level comes first because TrySpend takes the money as it answers: a player below the
    // level is not charged. Reaching the level exactly is enough.
    if (level >= config->CashierLVL() && data->TrySpend(cost)) {
        checkoutCounter->SetHasCashier(true);
        Say("Cashier hired successfully!", platform::Color::White());
        PlaySoundEffect(AudioID::Kaching);
    } else {
        Say("You don't have enough money! OR Dont Have Enough Level", platform::Color::Red());
    }
}

void StoreManager::HireCleaner() {
    DataManager* data = DataManager::Instance.get();
    const GameConfig* config = GameConfig::Instance();
    if (!data || !config) return;
    // Collected before payment and destroyed after it, so an already clean store costs nothing and
    // a failed payment removes nothing.
    std::vector<Box*> rubbish;
    for (Box* box : world().FindObjectsOfType<Box>()) {
        // A box in someone's hands is in use, empty or not.
        if (box->Quantity() == 0 && !IsHeld(*box)) rubbish.push_back(box);
    }
    if (rubbish.empty()) {
        Say("Your store is already clean.", platform::Color::White());
        return;
    }
    const platform::Decimal cost(config->CleanerCost());
    if (data->Data().CurrentLevel >= config->CleanerLVL() && data->TrySpend(cost)) {
        for (Box* box : rubbish) world().Destroy(&box->gameObject());
        Say("Cleaner hired successfully!", platform::Color::White());
        PlaySoundEffect(AudioID::Kaching);
    } else {
        Say(kNotEnoughMoney, platform::Color::Red());
    }
}

// Serves both the hire, with true, which charges the price, and the restart of a saved game, with
// false, which does not.
void StoreManager::ActivateMannager(bool isPurchased) {
    if (!Mannager) {
        platform::Debug::LogWarning("The store has no manager character to switch on");
        return;
    }
    // Stops a second hire before it reaches the payment.
    if (Mannager->activeInHierarchy()) return;
    if (isPurchased) {
        DataManager* data = DataManager::Instance.get();
        const UIManager* hud = UIManager::Instance.get();
        if (!data || !hud) return;
        const platform::Decimal price = platform::Decimal::FromFloat(hud->MannagerPrice);
        if (!data->TrySpend(price)) {
            Say(kNotEnoughMoney, platform::Color::Red());
            return;
        }
        // Written after the payment has gone through, so a refused hire does not come back at the
        // next start.
        platform::Preferences::SetInt(kMannagerKey, 1);
    }
    Mannager->SetActive(true);
    // Applies on both paths, so the button is also off after a restart that restores the manager.
    if (const UIManager* hud = UIManager::Instance.get(); hud && hud->hireMannagerButton) hud->hireMannagerButton->interactable = false;
    Say("Mannager Activated", platform::Color::Green());
}

// Closing also sends customers away, while opening just sets the flag and starts no spawning
// itself.
void StoreManager::ToggleOpenState(bool open) {
    isOpen = open;
    if (!open) AskCustomersToLeave();
}

// Either value starts the search; the argument goes no further than the log.
void StoreManager::CheckBox(bool istrue) {
    platform::Debug::Log(std::string("CheckBox: ") + TrueFalse(istrue));
    StartCoroutine(FindBoxForTutorial());
}

// Touches frozen boxes and leaves the others alone.
void StoreManager::ReleaseBoxes() {
    for (Box* box : world().FindObjectsOfType<Box>())
        if (box->IsFrozen()) box->toggleInteraction(true);
}

void StoreManager::CheckPc(bool istrue) {
    if (PC* pc = PC::Instance().get()) pc->toggleInteraction(istrue);
    else platform::Debug::LogWarning("The store has no ordering computer to switch");
}

// Waits without limit for a box to exist, then makes it usable and ends. The box may be known
// already, be found by its tag, or be set in CurrentBox by other code between two frames.
platform::Routine StoreManager::FindBoxForTutorial() {
    if (CurrentBox) {
        platform::Debug::Log(CurrentBox->gameObject().name());
        CurrentBox->toggleInteraction(true);
        co_return;
    }
    // Said once: the wait can last as long as the delivery takes.
    platform::Debug::Log("CheckBox");
    for (;;) {
        // A tagged object without a Box component leaves CurrentBox empty, and the search goes on.
        if (platform::GameObject* tagged = world().FindWithTag("Box")) CurrentBox = tagged->GetComponent<Box>();
        // Freed the moment it is there: the player's first try at it must work.
        if (CurrentBox) {
            platform::Debug::Log(CurrentBox->gameObject().name());
            CurrentBox->toggleInteraction(true);
            co_return;
        }
        // Gives the frame back on each round; without it the loop would never let a box appear.
        co_await platform::NextFrame{};
        // A box that started in the meantime is the one the tutorial waits for: free it too.
        if (CurrentBox) {
            CurrentBox->toggleInteraction(true);
            co_return;
        }
    }
}

// The strings are the names the members are registered under, separate from the C++ names, so they
// must stay when a member is renamed. The opening hours and the music are not listed, since Awake
// takes them from the config.
template <class T>
void StoreManager::Describe(T& type) {
    type.Field("storeBounds", &StoreManager::storeBounds)
        .Field("checkoutCounter", &StoreManager::checkoutCounter)
        .Field("deliveryPoint", &StoreManager::deliveryPoint)
        .Field("BattelPassDeliveryPoint", &StoreManager::BattelPassDeliveryPoint)
        .Field("spawnPoints", &StoreManager::spawnPoints)
        .Field("customerPrefabs", &StoreManager::customerPrefabs)
        .Field("expansions", &StoreManager::expansions)
        .Field("DayNightIcon", &StoreManager::DayNightIcon)
        .Field("DayImage", &StoreManager::DayImage)
        .Field("NightImage", &StoreManager::NightImage)
        .Field("DayNightIconBar", &StoreManager::DayNightIconBar)
        .Field("Mannager", &StoreManager::Mannager)
        .Operation("HireCashier", &StoreManager::HireCashier)
        .Operation("HireCleaner", &StoreManager::HireCleaner)
        .Operation("ActivateMannager", &StoreManager::ActivateMannager)
        .Operation("CheckBox", &StoreManager::CheckBox)
        .Operation("CheckPc", &StoreManager::CheckPc)
        .Operation("ReleaseBoxes", &StoreManager::ReleaseBoxes)
        .Operation("ToggleOpenState", &StoreManager::ToggleOpenState);
}

BRIM_REGISTER_TYPE(StoreManager);

} // namespace Velmora::Brimstall
