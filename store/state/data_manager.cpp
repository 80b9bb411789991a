/*
 * Loads the catalogues, then the save, and rebuilds the store from it; the order matters because
 * saved ids are looked up in the catalogues. One GameData record holds the state while the game
 * runs, and changes to money, prices and experience go through methods that also raise events. A
 * save empties the record's furniture and box lists, lets the OnSave listeners refill them, and
 * adds the records that could not be restored. Two flags set while loading, mayOverwriteSave and
 * keepBackup, decide what later saves may write over.
 */
#include "store/state/data_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <stdexcept>

#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/data/data_library.h"
#include "store/audio/audio_manager.h"
#include "store/hud/message_line.h"
#include "store/catalog/license.h"
#include "store/catalog/product.h"
#include "store/day/time_manager.h"
#include "store/furniture/furniture.h"
#include "store/furniture/shelving_unit.h"
#include "store/hub/store_manager.h"
#include "store/state/developer_keys.h"
#include "store/state/game_config.h"
#include "store/state/level_curve.h"
#include "store/state/save_system.h"
#include "store/stock/box.h"

namespace Velmora::Brimstall {

namespace {
constexpr std::string_view kSaveName = "GameData";

std::string Where(const Product& product) { return product.path(); }
std::string Where(const Furniture& piece) { return piece.gameObject().name(); }

// Sorted by id, stably; of entries sharing an id the first loaded is kept.
template <class T, class Id>
std::vector<T*> FirstOfEachId(std::vector<T*> loaded, Id id, const std::string& kind) {
    // Sorting puts equal ids side by side, so comparing with the last kept entry is enough to find
    // duplicates: ids 3, 1, 3 become 1, 3, 3, and the second 3 is logged and left out. With an
    // unstable sort either of the two could be the one kept.
    std::stable_sort(loaded.begin(), loaded.end(), [&](const T* a, const T* b) { return id(a) < id(b); });
    std::vector<T*> kept;
    for (T* entry : loaded) {
        if (!kept.empty() && id(kept.back()) == id(entry)) {
            platform::Debug::LogWarning(kind + " id " + std::to_string(id(entry)) + " is taken by " + Where(*kept.back()) +
                                        "; " + Where(*entry) + " is left out");
            continue;
        }
        kept.push_back(entry);
    }
    return kept;
}

// Overflow wraps, as the game's int arithmetic does everywhere.
int WrappingAdd(int a, int b) {
    // Adding as unsigned keeps the overflow defined, which it is not for int: 2147483647 + 1
    // becomes 2147483648 and comes back as -2147483648.
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
} // namespace

void DataManager::Awake() {
    Instance = this;
    LoadDatabases();
    LoadGameData();
    // Set only after both loads, so a SaveGameData call made in the middle of them returns without
    // writing a half restored store.
    isLoaded = true;
    // Leaving the store for another scene would otherwise lose everything since the last pause.
    world().sceneUnloading().Subscribe(*this, [this](const platform::Scene& scene) {
        // Another scene may be the one unloading while this store stays; that is no reason to
        // save.
        if (&scene == gameObject().scene()) SaveGameData();
    });
}

// With isLoaded already set, this is what lets SaveGameData write; a pause or quit before this
// step leaves the save file as it is.
void DataManager::Start() { started = true; }

void DataManager::LoadDatabases() {
    const auto productId = [](const Product* p) { return p->ProductID(); };
    for (Product* product : FirstOfEachId(platform::Resources::LoadAll<Product>("Products"), productId, "Product")) {
        // Saved records read 0 as "no product": stock of it would vanish at the next load.
        if (product->ProductID() == 0) {
            platform::Debug::LogWarning("Product " + product->path() + " has id 0, which means no product; it is left out");
            continue;
        }
        // Added before the box check, so a saved box of a product that is not offered can still
        // find it through GetProductById.
        products.push_back(product);
        // Without units per box an order would cost nothing or less and deliver nothing.
        if (product->GetBoxQuantity() <= 0) {
            platform::Debug::LogWarning("Product " + product->path() + " has no box that holds it; it is not offered for ordering");
            continue;
        }
        productDB.push_back(product);
    }
    furnitureDB = FirstOfEachId(platform::Resources::LoadAllTemplates<Furniture>("Furnitures"),
                                [](const Furniture* f) { return f->FurnitureID(); }, "Furniture");
    licenseDB = platform::Resources::LoadAll<License>("Licenses");
}

// An unreadable save is moved aside before anything else, so that later saves find its name free.
// The backup is then tried for an unreadable and a missing save alike, and a new game is the last
// resort. When neither file exists nothing is logged here, since that is simply a first start.
void DataManager::LoadGameData() {
    LoadResult loaded = SaveSystem::LoadData(kSaveName);
    const bool unreadable = loaded.status == LoadResult::Status::Failed;
    if (unreadable) SetAsideUnreadableSave(loaded.error);
    // Without the Exists check a first start would go into LoadBackup and log an error about a
    // backup that was never there.
    if (loaded.status != LoadResult::Status::Loaded && SaveSystem::Exists(kSaveName, SaveCopy::Backup))
        loaded = LoadBackup(unreadable);
    if (loaded.status != LoadResult::Status::Loaded) {
        if (unreadable) platform::Debug::LogWarning("A new game starts.");
        StartNewGame();
        return;
    }
    // The record has to be in place first, because the restore steps read their lists from data.
    data = std::move(loaded.data);
    RestoreStore();
}

// The save is unreadable or gone: the copy of the one before it is the player's store now.
LoadResult DataManager::LoadBackup(bool mainUnreadable) {
    const std::string name = SaveSystem::NameOf(kSaveName, SaveCopy::Backup);
    LoadResult backup = SaveSystem::LoadData(kSaveName, SaveCopy::Backup);
    if (backup.status == LoadResult::Status::Loaded) {
        keepBackup = true;
        platform::Debug::LogWarning(std::string(mainUnreadable ? "In place of the unreadable save" : "The save is missing;") +
                                    " its last good copy, " + name +
                                    ", is loaded. The copy is kept as it is while this game is played.");
        return backup;
    }
    std::string moveError;
    // Once the unreadable backup is moved away its name is free, so keepBackup stays off and later
    // saves rotate as usual.
    if (const auto kept = SaveSystem::SetAside(kSaveName, moveError, SaveCopy::Backup)) {
        platform::Debug::LogError("The backup " + name + " cannot be read either (" + backup.error + "); it is kept as " +
                                  *kept + ".");
    } else {
        // The file still has its own name, so the flag that guards a good backup guards this one
        // too. mayOverwriteSave is not touched: the main save can still be written beside it.
        keepBackup = true;
        platform::Debug::LogError("The backup " + name + " cannot be read (" + backup.error + ") nor moved aside (" +
                                  moveError + "); it is not saved over.");
    }
    // The status is still not Loaded here, which sends LoadGameData on to a new game.
    return backup;
}

void DataManager::StartNewGame() {
    data = GameData();
    data.Initialize(Config());
    // The starting products come from licenseDB, so LoadDatabases must have run before. Licences
    // not owned by default add nothing, and an empty slot in a licence's product list is skipped.
    for (const License* license : licenseDB) {
        if (!license->IsOwnedByDefault()) continue;
        for (const Product* product : license->Products()) {
            if (product) data.LicensedProducts.Add(product->ProductID());
        }
    }
}

void DataManager::SetAsideUnreadableSave(const std::string& error) {
    std::string moveError;
    if (const auto kept = SaveSystem::SetAside(kSaveName, moveError)) {
        platform::Debug::LogError("The saved game cannot be read (" + error + "); it is kept as " + *kept + ".");
        return;
    }
    // Nothing sets this back to true. The game can still be played, but each save attempt from
    // here on ends at the first line of WriteGameData, and the player is told by SaveGameData.
    mayOverwriteSave = false;
    platform::Debug::LogError("The saved game cannot be read (" + error + ") nor moved aside (" + moveError +
                              "); this game will not be saved over it.");
}

void DataManager::RestoreStore() {
    // Has to run before the two restore steps, since it removes by type and scene and could not
    // tell a restored piece from one the scene placed.
    RemoveScenePieces();
    RestoreFurniture();
    RestoreBoxes();
    CreditBack();
    // Checked after CreditBack on purpose of order: with no summary, 100 in money and 20 pending,
    // the credit is not booked as revenue and the new summary starts from 120.
    if (!data.CurrentSummary) {
        platform::Debug::LogWarning("The saved game has no summary of the day; a new one starts.");
        data.CurrentSummary = SummaryData(data.PlayerMoney);
    }
}

// The save holds every piece and box the store had, those the scene places included: the
// scene's own would come back twice.
void DataManager::RemoveScenePieces() {
    // The search covers the whole world, so the scene is compared to leave pieces and boxes that
    // belong elsewhere alone.
    const platform::Scene* scene = gameObject().scene();
    for (Furniture* piece : world().FindObjectsOfType<Furniture>(true)) {
        if (piece->gameObject().scene() == scene) world().Destroy(&piece->gameObject());
    }
    for (Box* box : world().FindObjectsOfType<Box>(true)) {
        if (box->gameObject().scene() == scene) world().Destroy(&box->gameObject());
    }
}

void DataManager::RestoreFurniture() {
    for (const FurnitureData& saved : data.SavedFurnitures) {
        const Furniture* original = GetFurnitureById(saved.FurnitureID);
        if (!original) {
            platform::Debug::LogWarning("Saved furniture id " + std::to_string(saved.FurnitureID) +
                                        " is not in the catalogue; the piece is kept in the save until it is back");
            // WriteGameData clears SavedFurnitures, so without this second list the record would
            // be gone after the next save.
            keptFurniture.push_back(saved);
            continue;
        }
        // A piece below the floor is taken to the delivery point by its own start step: one that
        // was being moved, or one saved nowhere in the store.
        const platform::Vector3 belowFloor(0, -1, 0);
        const platform::Vector3 position = saved.WasMoving
                                               ? belowFloor
                                               : PlaceInStore(saved.Location, belowFloor, "Saved furniture id " +
                                                                                              std::to_string(saved.FurnitureID));
        // A piece that was being moved loses its saved turn along with its saved place and starts
        // unrotated.
        const platform::Quaternion rotation =
            saved.WasMoving ? platform::IdentityRotation() : saved.Orientation.ToQuaternion();
        platform::GameObject* piece = world().Instantiate(original->gameObject(), position, rotation);
        auto* unit = piece->GetComponent<ShelvingUnit>();
        // Needs both a template that is a shelving unit and shelf records in the save; other
        // furniture is complete once it is placed.
        if (unit && saved.SavedShelves) unit->RestoreProductsOnShelves(*saved.SavedShelves);
    }
}

void DataManager::RestoreBoxes() {
    std::map<std::string, const Box*, std::less<>> templates;
    for (const Box* box : platform::Resources::LoadAllTemplates<Box>("Boxes")) {
        // emplace leaves the existing entry alone when the name is taken, which is why the first
        // template wins.
        if (!templates.emplace(box->gameObject().name(), box).second)
            platform::Debug::LogWarning("Two box templates are named " + box->gameObject().name() + "; the first is used");
    }
    for (const BoxData& saved : data.SavedBoxes) {
        // A record without a name is treated like one whose template is missing, and is kept in
        // the same way.
        const auto found = saved.Name ? templates.find(*saved.Name) : templates.end();
        if (found == templates.end()) {
            platform::Debug::LogWarning("Saved box '" + saved.Name.value_or("") +
                                        "' is not among the box templates; it is kept in the save until it is back");
            keptBoxes.push_back(saved);
            continue;
        }
        Product* product = saved.IsEmpty() ? nullptr : GetProductById(saved.ProductID);
        // An empty box needs no product, so only a filled one with an unknown id is held back.
        // Placing it without its product would lose the contents at the next save.
        if (!saved.IsEmpty() && !product) {
            platform::Debug::LogWarning("Saved product id " + std::to_string(saved.ProductID) +
                                        " is not in the catalogue; its box is kept in the save until it is back");
            keptBoxes.push_back(saved);
            continue;
        }
        const platform::Vector3 position = PlaceInStore(saved.Location, DeliveryPosition(), "Saved box '" + found->first + "'");
        platform::GameObject* copy = world().Instantiate(found->second->gameObject(), position, saved.Orientation.ToQuaternion());
        // A later save writes the same name again.
        copy->setName(found->first);
        Box* box = copy->GetComponent<Box>();
        if (product) box->RestoreProducts(*product, saved.Quantity);
        if (saved.IsOpen) box->SetLidsOpen();
    }
}

// A position is taken or refused as a whole: (3, 0, 201) gives the fallback, while (3, 0, -200) is
// returned unchanged because the limit itself still counts as inside. The fallback is the caller's
// choice: a point below the floor for furniture, the delivery position for boxes.
platform::Vector3 DataManager::PlaceInStore(const Location& saved, const platform::Vector3& fallback,
                                            const std::string& what) const {
    // Far beyond any expansion of the store.
    constexpr float kStoreReach = 200;
    const platform::Vector3 position = saved.ToVector3();
    const bool inStore = std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z) &&
                         std::abs(position.x) <= kStoreReach && std::abs(position.y) <= kStoreReach &&
                         std::abs(position.z) <= kStoreReach;
    if (inStore) return position;
    platform::Debug::LogWarning(what + " lies nowhere in the store (" + std::to_string(position.x) + ", " +
                                std::to_string(position.y) + ", " + std::to_string(position.z) +
                                "); it is put at the delivery point");
    return fallback;
}

// Falls back to the origin when there is no store manager or it has no delivery point, so a box
// with an unusable position still gets a defined place.
platform::Vector3 DataManager::DeliveryPosition() const {
    const StoreManager* store = world().FindObjectOfType<StoreManager>(true);
    const platform::Transform* point = store ? store->DeliveryPoint() : nullptr;
    return point ? point->position() : platform::Vector3(0, 0, 0);
}

// What the player paid for and had not received comes back as money, counted as today's revenue.
void DataManager::CreditBack() {
    try {
        // Each amount is cleared right after its own credit. With 50 in money, 30 pending and 20
        // unpaid, the money goes to 80 and then to 100. If the second sum overflows, the first
        // amount is already cleared and cannot be credited again at the next load, while the
        // second stays in the record.
        SetPlayerMoney(PlayerMoney() + data.PendingOrdersValue);
        data.PendingOrdersValue = 0;
        SetPlayerMoney(PlayerMoney() + data.UnpaidProductsValue);
        data.UnpaidProductsValue = 0;
    } catch (const std::overflow_error&) {
        platform::Debug::LogError("The saved game's amounts of money are out of range; they are not credited back.");
    }
}

// Going from 100 to 70 adds 30 to TotalSpending, going from 70 to 100 adds 30 to TotalRevenues,
// and setting the same value raises the event but books nothing. Listeners are called before the
// booking, so one that reads the summary still sees the figures from before this change. Without a
// summary only the booking is skipped.
void DataManager::SetPlayerMoney(const platform::Decimal& value) {
    const platform::Decimal old = data.PlayerMoney;
    data.PlayerMoney = value;
    OnMoneyChanged.Raise(value);
    if (!data.CurrentSummary) return;
    if (value > old) data.CurrentSummary->TotalRevenues += value - old;
    else if (value < old) data.CurrentSummary->TotalSpending += old - value;
}

// Makes no check, so the money can go below zero: 5 less a price of 8 leaves -3. TrySpend is the
// one that refuses.
void DataManager::Spend(const platform::Decimal& price) { SetPlayerMoney(PlayerMoney() - price); }

bool DataManager::TrySpend(const platform::Decimal& price) {
    // A price equal to the money is accepted and leaves 0.
    if (PlayerMoney() < price) return false;
    Spend(price);
    return true;
}

void DataManager::SetPlayerPaidMoney(const platform::Decimal& value) {
    data.PlayerPaidMoney = value;
    OnPaidMoneyChanged.Raise(value);
}

// Gives null for an unknown id and also for 0, because LoadDatabases keeps no product with that
// id.
Product* DataManager::GetProductById(int id) const {
    const auto it = std::find_if(products.begin(), products.end(), [id](const Product* p) { return p->ProductID() == id; });
    return it == products.end() ? nullptr : *it;
}

Furniture* DataManager::GetFurnitureById(int id) const {
    const auto it =
        std::find_if(furnitureDB.begin(), furnitureDB.end(), [id](const Furniture* f) { return f->FurnitureID() == id; });
    return it == furnitureDB.end() ? nullptr : *it;
}

void DataManager::AddCustomProductPrice(const CustomPrice& price) {
    const auto it = std::find_if(data.CustomPrices.begin(), data.CustomPrices.end(),
                                 [&](const CustomPrice& p) { return p.ProductId == price.ProductId; });
    // Overwriting in place keeps one record for each product, which GetCustomProductPrice relies
    // on: it takes the first match. The event is raised either way, even if the price is the same
    // as before.
    if (it != data.CustomPrices.end()) it->PriceInCents = price.PriceInCents;
    else data.CustomPrices.Add(price);
    OnPriceChanged.Raise(price.ProductId);
}

platform::Decimal DataManager::GetCustomProductPrice(const Product& product) const {
    const auto it = std::find_if(data.CustomPrices.begin(), data.CustomPrices.end(),
                                 [&](const CustomPrice& p) { return p.ProductId == product.ProductID(); });
    if (it == data.CustomPrices.end()) return product.Price();
    // Both sides are Decimal so that the cents survive: 249 gives 2.49, where int division would
    // give 2.
    return platform::Decimal(it->PriceInCents) / platform::Decimal(100);
}

int DataManager::CalculateExperienceForNextLevel() const {
    const GameConfig& config = Config();
    return ExperienceForLevel(data.CurrentLevel, config.BaseExperience(), config.GrowthFactor());
}

void DataManager::AddExperience(int amount) {
    data.CurrentExperience = WrappingAdd(data.CurrentExperience, amount);
    int need = CalculateExperienceForNextLevel();
    // The need depends on CurrentLevel, so it is worked out again after each level. With needs of
    // 100 and then 150, 90 experience plus 200 makes 290: the first level leaves 190, the second
    // leaves 40, and the loop ends if the third need is above 40.
    while (data.CurrentExperience >= need) {
        data.CurrentLevel = WrappingAdd(data.CurrentLevel, 1);
        data.CurrentExperience -= need;
        // Raised after both fields are updated, so a listener sees the new level and the
        // experience left over. Several levels gained at once raise it once for each.
        OnLevelUp.Raise(data.CurrentLevel);
        ShowOnMessageLine("Level Up!", platform::Color{1, 0.92156863f, 0.015686275f, 1});
        PlaySoundEffect(AudioID::LevelUp);
        need = CalculateExperienceForNextLevel();
    }
    // need now belongs to the level just reached, so this is the share of the way to the next one:
    // 40 of 160 gives 0.25. Without the casts the int division would give 0.
    OnExperienceGain.Raise(static_cast<float>(data.CurrentExperience) / static_cast<float>(need));
}

void DataManager::Update() {
    if (!DeveloperKeys::On()) return;
    if (platform::Input::GetButtonDown("Debug Money")) {
        // Goes through SetPlayerMoney like other income, so it also counts as the day's revenue.
        SetPlayerMoney(PlayerMoney() + 1000);
        platform::Debug::Log("Added $1,000 to Player's money. REMOVE ON BUILD!");
    }
    if (platform::Input::GetButtonDown("Debug Experience")) {
        AddExperience(100);
        platform::Debug::Log("Added 100 experience points. REMOVE ON BUILD!");
    }
}

void DataManager::OnApplicationPause(bool paused) {
    // The result can be dropped, as SaveGameData has already logged a failure and shown it to the
    // player.
    if (paused) SaveGameData();
}

void DataManager::OnApplicationQuit() {
    // After a quit there is no later save point in this run, so the reason is also handed to the
    // world to report.
    if (const auto failure = SaveGameData()) world().ReportQuitFailure("the game could not be saved: " + *failure);
}

std::optional<std::string> DataManager::SaveGameData() {
    // Until the store stands whole, with its pieces listening, there is nothing to write over the
    // save, and nothing has happened since it was read.
    if (!isLoaded || !started) return std::nullopt;
    auto failure = WriteGameData();
    if (failure) {
        platform::Debug::LogError("The game could not be saved: " + *failure);
        ShowOnMessageLine("The game could not be saved!", platform::Color::Red(), 4);
    }
    return failure;
}

std::optional<std::string> DataManager::WriteGameData() {
    if (!mayOverwriteSave) return "the unreadable save could not be moved aside and is not written over";
    // The OnSave listeners add to these lists, so they have to start empty or the pieces of the
    // last save would be written again beside the new ones.
    data.SavedFurnitures.Clear();
    data.SavedBoxes.Clear();
    // Without a clock in the scene the record keeps the minutes it already has.
    if (const TimeManager* clock = TimeManager::Instance.get()) data.TotalMinutes = clock->TotalMinutes();
    try {
        OnSave.Raise();
    } catch (const std::exception& e) {
        // A half-refilled state would lose whatever the failed listener and those after it hold.
        return std::string("a save listener failed: ") + e.what();
    }
    // Comes after the clearing and the listeners, so the kept records go in once per save and only
    // when no listener failed.
    AppendKeptRecords();
    const SaveResult saved =
        SaveSystem::SaveData(data, kSaveName, {}, keepBackup ? BackupRule::Keep : BackupRule::Rotate);
    // Only a warning, because a missing copy does not mean that the save itself failed; that is
    // decided by the next check.
    if (!saved.backupError.empty())
        platform::Debug::LogWarning("The previous save could not be kept as a copy: " + saved.backupError);
    if (!saved.saved) return saved.error;
    return std::nullopt;
}

void DataManager::AppendKeptRecords() {
    // Copied and not moved, since the same records are needed again at the next save.
    for (const FurnitureData& kept : keptFurniture) data.SavedFurnitures.Add(kept);
    for (const BoxData& kept : keptBoxes) data.SavedBoxes.Add(kept);
}

// The level curve and a new game need the configuration; without one (an error already in the
// log) the record's own defaults keep the store playable.
const GameConfig& DataManager::Config() const {
    if (const GameConfig* config = GameConfig::Instance()) return *config;
    // Static because a reference is returned, which must outlive the call.
    static const GameConfig defaults;
    return defaults;
}

BRIM_REGISTER_TYPE(DataManager);

} // namespace Velmora::Brimstall
